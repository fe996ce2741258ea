/*
 * Checks the hang-up rules as plain functions: which pieces are decomposed, which buff items a
 * drop-down offers and shows, which of them are used before a run, and how the run count moves.
 * Each test passes in literal values or a small table of cases, so no window, player or data store
 * has to be set up. The held coin list built in the second test is reused there for the shown row
 * and for the way back from a row to an item.
 */
#include "features/stages/HangUpRules.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/CsvCells.h"
#include "data/records/BuffSvrData.h"
#include "data/tables/BuffCsvData.h"

namespace {

using HangUpRules::BuffKind;
using HangUpRules::Piece;

TEST(HangUpRulesTest, OnlyLooseCheapUnstrengthenedUnlockedCommonPiecesAreDecomposed) {
  struct Case {
    const char* name;
    Piece piece;
    bool taken;
  };
  const Case cases[] = {
      {"quality 3, common, loose", {1, 1, false, 0, 3}, true},
      {"quality 1 deify piece", {2, 5, false, 0, 1}, true},
      {"quality 4", {3, 1, false, 0, 4}, false},
      {"strengthened once", {4, 1, false, 1, 3}, false},
      {"locked", {5, 1, true, 0, 2}, false},
      {"worn in a loadout", {6, 1, false, 0, 2}, false},
      {"quality-3 wing", {7, 4, false, 0, 3}, false},
      {"magic treasure", {8, 2, false, 0, 1}, false},
      {"medal", {9, 3, false, 0, 1}, false},
      {"no table row", {10, std::nullopt, false, 0, 1}, false},
  };
  // Piece 6 passes on kind, lock, strength and quality, so the loadout list alone refuses it. The
  // id 99 matches no piece and must change nothing.
  const std::vector<int32_t> loadouts{6, 99};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Piece> one{c.piece};
    EXPECT_EQ(HangUpRules::DecomposeIds(one, loadouts).size(), c.taken ? 1u : 0u);
  }
  // All of them together: the eligible ones, in store order.
  std::vector<Piece> all;
  for (const Case& c : cases) all.push_back(c.piece);
  // With piece 2 now ahead of piece 1, the expected {2, 1} proves that the result keeps the input
  // order and is not sorted by id.
  std::swap(all[0], all[1]);
  EXPECT_EQ(HangUpRules::DecomposeIds(all, loadouts), (std::vector<int32_t>{2, 1}));
}

TEST(HangUpRulesTest, EachKindOffersTheHeldGradesAndShowsTheSavedOrTheFirstHeld) {
  EXPECT_EQ(HangUpRules::ItemIds(BuffKind::Speed),
            (std::array<int32_t, 6>{100228, 100232, 100236, 100240, 100244, 100248}));
  EXPECT_EQ(HangUpRules::ItemIds(BuffKind::Exp).back(), 100251);
  // 100246 has an entry with a count of zero and 100242 has no entry. Neither may be offered, so
  // an item is held only with a count above zero.
  const std::map<int32_t, int64_t> bag{{100230, 2}, {100238, 1}, {100246, 0}, {100234, 5}};
  const auto held = HangUpRules::HeldItems(BuffKind::Coin, [&](int32_t id) {
    const auto found = bag.find(id);
    return found == bag.end() ? 0 : found->second;
  });
  EXPECT_EQ(held, (std::vector<int32_t>{100230, 100234, 100238}));

  struct Case {
    const char* name;
    std::vector<int32_t> held;
    int32_t saved;
    int32_t row;
    int32_t choice;
  };
  // Row 0 stands for no item, so index i of the held list shows at row i + 1: 100234 is at index 1
  // and gives row 2. A saved id that is not held falls back to row 1, or to row 0 when the list is
  // empty.
  const Case cases[] = {
      {"saved and held", held, 100234, 2, 100234},
      {"saved coin item no longer held", held, 100242, 1, 100230},
      {"nothing saved", held, 0, 1, 100230},
      {"nothing held", {}, 100234, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shown = HangUpRules::Shown(c.held, c.saved);
    EXPECT_EQ(shown.row, c.row);
    EXPECT_EQ(shown.itemId, c.choice);
  }
  // The way back takes off the same one: row 3 is index 2, which is 100238. Row 0 and a row past
  // the end both give 0.
  EXPECT_EQ(HangUpRules::ChoiceAt(held, 0), 0);
  EXPECT_EQ(HangUpRules::ChoiceAt(held, 3), 100238);
  EXPECT_EQ(HangUpRules::ChoiceAt(held, 4), 0);
}

TEST(HangUpRulesTest, BuffItemsGoCoinDropSpeedExperienceSkippingAKindWhoseBuffRuns) {
  const BuffCsvData speedType(CsvCells::Split("21,一阶加速符,44,1,1,icon,src,0,desc"));
  const BuffCsvData dropType(CsvCells::Split("22,一阶掉落符,9,1,1,icon,src,0,desc"));
  const auto buff = [](const BuffCsvData* row, int32_t times, int64_t expire) {
    BuffSvrData held;
    held.BuffCsv = row;
    held.Times = times;
    held.Expire = expire;
    return held;
  };
  // The order is coin, drop, speed, experience. That is why a running speed buff below removes
  // 100228 and a running drop buff removes 100229.
  const HangUpRules::BuffChoices all{100230, 100229, 100228, 100231};
  struct Case {
    const char* name;
    std::vector<BuffSvrData> buffs;
    HangUpRules::BuffChoices choices;
    std::vector<int32_t> used;
  };
  // A buff blocks its kind when it has uses left or an expiry above zero; with both at zero it
  // counts as spent. A choice of 0 is skipped and never reaches the used list.
  const Case cases[] = {
      {"no buff runs", {}, all, {100230, 100229, 100228, 100231}},
      {"speed runs on uses", {buff(&speedType, 1, 0)}, all, {100230, 100229, 100231}},
      {"drop runs on time", {buff(&dropType, 0, 1)}, all, {100230, 100228, 100231}},
      {"a spent speed buff", {buff(&speedType, 0, 0)}, all, {100230, 100229, 100228, 100231}},
      {"no choice for coin and experience", {}, {0, 100229, 100228, 0}, {100229, 100228}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HangUpRules::ItemsToUse(c.choices, c.buffs), c.used);
  }
}

TEST(HangUpRulesTest, TheCountTakesTheSliderIntegerPartAndStopsAtOneAndTheMaximum) {
  // The fraction is cut off, not rounded, so 7.9 gives 7.
  EXPECT_EQ(HangUpRules::CountAt(7.9f), 7);
  EXPECT_EQ(HangUpRules::CountAt(1.0f), 1);
  EXPECT_EQ(HangUpRules::Add(199, 200), 200);
  EXPECT_EQ(HangUpRules::Add(200, 200), 200);
  EXPECT_EQ(HangUpRules::Reduce(2), 1);
  EXPECT_EQ(HangUpRules::Reduce(1), 1);
}

}  // namespace

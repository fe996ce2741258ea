/*
 * Checks the rules behind the equipment information window: which buttons and lock show, how high
 * a panel gets, how suit progress and the main value are worked out, and how candidates for a slot
 * are ordered and marked better. The first tests pass plain values in and set up no stored data.
 * The candidate tests share a fixture that fills DataManager with table rows, builds pieces on
 * them and empties the store around each test.
 */
#include "features/equipment/EquipInfoRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/tables/EquipCsvData.h"
#include "support/StoreRows.h"

namespace {

using namespace EquipInfoRules;

// The shown buttons as their template numbers ("1 3 4"), so a failing row
// names what differs.
std::string ShownButtons(const ButtonSet& buttons) {
  std::string text;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Index i stands for template number i + 1, so a set with only indexes 2 and 8 true reads "3
    // 9". The space goes in only once text holds something, which keeps an empty set equal to "".
    if (buttons[i]) text += (text.empty() ? "" : " ") + std::to_string(i + 1);
  }
  return text;
}

// ShownButtons walks the set from low to high, so shown must list its numbers in rising order with
// one space between them, or a right result would fail the string comparison.
struct ButtonCase {
  const char* what;
  ButtonFacts facts;
  // 1 Artifact, 2 LevelUp, 3 Strength, 4 Recast, 5 Enchant, 6 Change, 7 Wear,
  // 8 Take off, 9 Decompose, 10 Refine, 11 Unlock.
  const char* shown;
};

// For an own common piece 3, 4 and 5 stay throughout; quality 6 adds 1 and 10, and being worn
// swaps 9 for 6 and 8. A worn piece of quality 5 thus gives "3 4 5 6 8".
TEST(EquipInfoRulesTest, ButtonsFollowModeTypeQualityAndWornState) {
  // The sixth value tells of a medal's next level, the seventh of a wing's. Where the two differ,
  // as in "medal at its last level" (false, true), reading the wrong one would bring up button 2.
  const ButtonCase cases[] = {
      {"worn common below top quality", {kModeOwn, kTypeCommon, 5, true, true}, "3 4 5 6 8"},
      {"unworn common below top quality", {kModeOwn, kTypeCommon, 5, false, true}, "3 4 5 9"},
      {"worn common at top quality", {kModeOwn, kTypeCommon, 6, true, true}, "1 3 4 5 6 8 10"},
      {"unworn deify at top quality", {kModeOwn, kTypeDeify, 6, false, true}, "1 3 4 5 9 10"},
      {"magic treasure at low quality", {kModeOwn, kTypeMagic, 2, false, true}, "5 9 10"},
      {"worn magic treasure", {kModeOwn, kTypeMagic, 6, true, true}, "5 6 8 10"},
      {"medal with a next level", {kModeOwn, kTypeMedal, 6, false, false, true, false}, "2 9"},
      {"medal at its last level", {kModeOwn, kTypeMedal, 6, true, true, false, true}, "6 8"},
      {"wing got with a next level", {kModeOwn, kTypeWing, 6, false, true, false, true}, "2"},
      {"wing not got", {kModeOwn, kTypeWing, 6, false, false, false, true}, ""},
      {"worn wing at its last level", {kModeOwn, kTypeWing, 6, true, true, false, false}, "6 8"},
      {"a missing mode acts as the own piece", {0, kTypeCommon, 5, false, true}, "3 4 5 9"},
      {"change list, the worn piece", {kModeChange, kTypeCommon, 6, true, true}, "8"},
      {"change list, a candidate", {kModeChange, kTypeCommon, 6, false, true}, "7"},
      {"change list, a candidate not got", {kModeChange, kTypeCommon, 6, false, false}, ""},
      {"preview of a table row", {kModeTemplate, kTypeCommon, 6, false, true}, ""},
      {"view-only of a worn piece", {kModeViewOnly, kTypeCommon, 6, true, true}, ""},
      {"a piece without its row", {kModeOwn, 0, 3, false, true}, "9"},
  };
  for (const ButtonCase& c : cases) EXPECT_EQ(ShownButtons(VisibleButtons(c.facts)), c.shown) << c.what;
}

TEST(EquipInfoRulesTest, TheLockShowsForOwnedPiecesButWings) {
  EXPECT_TRUE(ShowsLock(kModeOwn, kTypeMedal));
  EXPECT_TRUE(ShowsLock(kModeChange, kTypeCommon));
  EXPECT_FALSE(ShowsLock(kModeOwn, kTypeWing));
  EXPECT_FALSE(ShowsLock(kModeTemplate, kTypeCommon));
  EXPECT_FALSE(ShowsLock(kModeViewOnly, kTypeCommon));
}

// buttons and sections go into Layout; the other four fields are what it should return.
struct LayoutCase {
  int32_t buttons;
  float sections;
  int32_t rows;
  float block;
  float panel;
  float decompose;
};

// Rows are the button count divided by three, rounded up. The block is 60 per row less 10, the
// panel 260 plus sections plus block, the decompose offset the block plus 40. Seven buttons over
// sections of 570 give 3 rows, 170, 1000 and 210.
TEST(EquipInfoRulesTest, ThePanelGrowsByButtonRowsOfThreeAndItsSections) {
  const LayoutCase cases[] = {
      // No button: the block counts -10.
      {0, 0, 0, -10, 250, 30},
      {0, 340, 0, -10, 590, 30},
      {1, 100, 1, 50, 410, 90},
      {3, 100, 1, 50, 410, 90},
      {4, 100, 2, 110, 470, 150},
      {7, 570, 3, 170, 1000, 210},
  };
  for (const LayoutCase& c : cases) {
    const PanelLayout layout = Layout(c.buttons, c.sections);
    EXPECT_EQ(layout.buttonRows, c.rows) << c.buttons << " buttons";
    EXPECT_FLOAT_EQ(layout.buttonBlockHeight, c.block) << c.buttons << " buttons";
    EXPECT_FLOAT_EQ(layout.panelHeight, c.panel) << c.buttons << " buttons";
    EXPECT_FLOAT_EQ(layout.decomposeOffset, c.decompose) << c.buttons << " buttons";
  }
  // Both values fit 40 plus 30 per entry, so an empty list still takes up 40.
  EXPECT_FLOAT_EQ(ListHeight(0), 40);
  EXPECT_FLOAT_EQ(ListHeight(3), 130);
}

// The bonus is got from equality on, and the text shows the smaller of the two counts, so 5 pieces
// against 4 read "4/4".
TEST(EquipInfoRulesTest, SuitProgressIsCappedAtWhatTheBonusNeeds) {
  EXPECT_FALSE(Suit(2, 4).get);
  EXPECT_EQ(Suit(2, 4).active, "2/4");
  EXPECT_TRUE(Suit(5, 4).get);
  EXPECT_EQ(Suit(5, 4).active, "4/4");
  EXPECT_TRUE(Suit(4, 4).get);
  EXPECT_EQ(Suit(0, 6).active, "0/6");
}

TEST(EquipInfoRulesTest, TheMainValueScalesByTheStrengthenRatioWithHalvesToEven) {
  EXPECT_EQ(MainValue(125, 0), 125);
  // 1.5 x 5 is 7.5 and 1.5 x 3 is 4.5, both exact: halves go to the even neighbour.
  EXPECT_EQ(MainValue(5, 5), 8);
  // This case tells the rounding modes apart: 7.5 becomes 8 under half-up as well, but 4.5 would
  // become 5 there.
  EXPECT_EQ(MainValue(3, 5), 4);
  EXPECT_EQ(MainValue(100, 18), 550);
  // Levels 19 and -1 yield no value at all instead of being clamped to the nearest level, so a
  // caller has to handle the empty optional.
  EXPECT_EQ(MainValue(100, 19), std::nullopt);
  EXPECT_EQ(MainValue(100, -1), std::nullopt);
}

class CandidateOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::ReleaseStore();
    anyLevel_ = testsupport::AddRow<EquipCsvData>("200001,any,i,20,1,1,3,,,,,,,,1,,0");
    plain_ = testsupport::AddRow<EquipCsvData>("200002,plain,i,20,1,1,5,,,,,,,,0,,0");
    // Differs from plain_ only in table id and name, so a tie between their pieces falls to the
    // table id.
    later_ = testsupport::AddRow<EquipCsvData>("200003,later,i,20,1,1,5,,,,,,,,0,,0");
  }
  void TearDown() override { DataManager::ReleaseStore(); }

  // The row must not be null, since its Id is copied so that EquipCsv and CsvId agree. Level is
  // the piece's own and need not match the row.
  static EquipSvrData Piece(int32_t id, const EquipCsvData* row, int32_t level, int32_t quality, int32_t score = 0,
                            int32_t recast = 1) {
    EquipSvrData piece;
    piece.Id = id;
    piece.EquipCsv = row;
    piece.CsvId = row->Id;
    piece.Level = level;
    piece.quality = quality;
    piece.Score = score;
    piece.recastLv = recast;
    piece.isGet = true;
    return piece;
  }

  // std::sort is not stable and needs a strict weak ordering, so the result is repeatable only
  // because CandidateBefore settles ties down to the record id.
  static std::vector<int32_t> Sorted(std::vector<EquipSvrData> pieces, int32_t playerLevel) {
    std::sort(pieces.begin(), pieces.end(), [playerLevel](const EquipSvrData& a, const EquipSvrData& b) {
      return CandidateBefore(a, b, playerLevel);
    });
    std::vector<int32_t> ids;
    for (const EquipSvrData& piece : pieces) ids.push_back(piece.Id);
    return ids;
  }

  const EquipCsvData* anyLevel_ = nullptr;
  const EquipCsvData* plain_ = nullptr;
  const EquipCsvData* later_ = nullptr;
};

TEST_F(CandidateOrderTest, WearablePiecesComeFirstThenLevelQualityScoreRecastTableIdAndRecordId) {
  const std::vector<EquipSvrData> pieces = {
      Piece(1, plain_, 30, 6),           // above the player's level
      Piece(2, plain_, 10, 2),           // wearable, low
      Piece(3, plain_, 15, 2, 50),       // wearable, higher level
      Piece(4, plain_, 15, 4, 10),       // same level, higher quality
      Piece(5, plain_, 15, 4, 20),       // same quality, higher score
      Piece(6, plain_, 15, 4, 20, 3),    // same score, higher recast grade
      Piece(7, later_, 15, 4, 20, 3),    // same grade, higher table id
      Piece(8, later_, 15, 4, 20, 3),    // all equal: the lower record id first
      Piece(9, anyLevel_, 40, 1),        // any level may wear it
  };
  // At player level 15, piece 1 is last despite its quality of 6, because level 30 is out of
  // reach, while level 15 itself still counts as wearable. Piece 9 leads with level 40, as its row
  // lifts the limit.
  EXPECT_EQ(Sorted(pieces, 15), (std::vector<int32_t>{9, 7, 8, 6, 5, 4, 3, 2, 1}));
}

TEST_F(CandidateOrderTest, WearabilityOrdersPiecesOfOneLevelToo) {
  // Ordered only by level where levels differ, these three would form a cycle
  // (A before C, C before B, B before A): no order a sort could find.
  const EquipSvrData a = Piece(1, anyLevel_, 20, 3);
  const EquipSvrData b = Piece(2, plain_, 20, 5);
  const EquipSvrData c = Piece(3, plain_, 10, 1);
  EXPECT_EQ(Sorted({b, c, a}, 15), (std::vector<int32_t>{1, 3, 2}));
  // The same pieces in another starting order must come out alike, which a cyclic comparison could
  // not promise.
  EXPECT_EQ(Sorted({c, a, b}, 15), (std::vector<int32_t>{1, 3, 2}));
  // A piece never comes before itself; std::sort relies on that.
  EXPECT_FALSE(CandidateBefore(a, a, 15));
}

TEST_F(CandidateOrderTest, TheChangeListHoldsTheSlotsPiecesInNoLoadoutBestFirst) {
  const EquipCsvData* armour = testsupport::AddRow<EquipCsvData>("200201,armour,i,1,1,2,1,,,,,,,,1,,0");
  for (const EquipSvrData& piece : {Piece(1, plain_, 10, 2), Piece(2, plain_, 15, 3), Piece(3, armour, 20, 5),
                                    Piece(4, plain_, 12, 2), Piece(5, anyLevel_, 1, 1)}) {
    DataManager::AddOrUpdateSvrData(std::make_shared<EquipSvrData>(piece));
  }
  // This loadout holds piece 4 at position 0, which alone takes it off the list. Piece 3 drops out
  // because its row belongs to another slot.
  auto spare = std::make_shared<EquipTeamData>();
  spare->Id = 1;
  spare->dicEquipPos = {{0, 4}};
  DataManager::AddOrUpdateSvrData(spare);
  std::vector<int32_t> ids;
  for (const EquipSvrData* piece : ChangeCandidates(1, 15)) ids.push_back(piece->Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 1, 5})) << "a piece in a loadout not in use is out too";
  EXPECT_TRUE(ChangeCandidates(5, 15).empty());
}

TEST_F(CandidateOrderTest, TheBetterMarkNeedsAGotWearablePieceAheadOfTheOpenedOne) {
  const EquipSvrData opened = Piece(1, plain_, 15, 4, 100);
  struct BetterCase {
    const char* what;
    EquipSvrData candidate;
    bool better;
  };
  // Carries the same values as the "higher level" case, so isGet alone turns the answer to false.
  EquipSvrData notGot = Piece(2, plain_, 16, 1);
  notGot.isGet = false;
  const BetterCase cases[] = {
      {"higher level", Piece(2, plain_, 16, 1), true},
      {"same level, higher quality", Piece(2, plain_, 15, 5, 0), true},
      {"same level and quality, higher score", Piece(2, plain_, 15, 4, 101), true},
      {"equal", Piece(2, plain_, 15, 4, 100), false},
      {"lower level, higher quality", Piece(2, plain_, 14, 6, 900), false},
      {"above the player's level", Piece(2, plain_, 30, 6), false},
      {"above the player's level, any level allowed", Piece(2, anyLevel_, 30, 6), true},
      {"not got", notGot, false},
  };
  for (const BetterCase& c : cases) EXPECT_EQ(IsBetter(c.candidate, &opened, 20), c.better) << c.what;
  EXPECT_TRUE(IsBetter(Piece(2, plain_, 1, 1), nullptr, 20)) << "no opened piece counts as zeros";
}

}  // namespace

/*
 * Checks the dialog that tells where an item drops, from the parsing of the item's source column
 * to the window each Go button opens. The rules are tested on single rows, and the dialog is
 * opened over sample tables, with the player's progress set through one adventure record. Tests
 * compare the visible rows as small values and read the recorded openings of the chapter and boss
 * windows. Progress has to be stored before the dialog opens, since it decides which rows show Go
 * and which a lock.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagClasses.h"
#include "features/bag/DropSourceRules.h"
#include "features/bag/MonsterSourceElement.h"
#include "features/bag/MonsterSourceWindow.h"
#include "features/stages/StageTables.h"
#include "support/FeatureWindowTest.h"
#include "support/RequestsByType.h"
#include "support/ObjectCentre.h"
#include "support/StoreRows.h"
#include "support/WindowPaths.h"

namespace bagtest {
namespace {

using DropSourceRules::DropSource;

// An item with three sources in three chapters' stages, one with two, one with none.
constexpr int32_t kThreeSources = 190001;
// This item and the next come from the sample table; the one with three sources is added by the
// fixture.
constexpr int32_t kTwoSources = 100010;
constexpr int32_t kNoSources = 100001;

// Semicolons split the groups and a bar splits stage from monster. The lone 1011 has no monster
// and is dropped without disturbing the 1004 group after it, and a cell of just 0 gives an empty
// list. The store is released by hand, since no fixture does it here.
TEST(DropSourceRulesTest, EachGroupIsAStageAndItsMonsterAndZeroMeansNone) {
  const auto* three = testsupport::AddRow<ItemCsvData>(
      "190002,石,3,3,0,item_100010,2,0,,99,,,,d,1001|10101;1011;1004|10103");
  EXPECT_EQ(DropSourceRules::SourcesOf(*three), (std::vector<DropSource>{{1001, 10101}, {1004, 10103}}))
      << "a group without its monster is left out";
  const auto* zero = testsupport::AddRow<ItemCsvData>("190003,石,3,3,0,item_100010,2,0,,99,,,,d,0");
  EXPECT_TRUE(DropSourceRules::SourcesOf(*zero).empty());
  DataManager::ReleaseStore();
}

// The drop-source dialog from its template over the sample item, monster and
// stage tables, with the chapter window replaced by a recorder.
class MonsterSourceWindowTest : public testsupport::FeatureWindowTest {
 protected:
  MonsterSourceWindowTest() : FeatureWindowTest(requests_) {
    RegisterBagClasses(engine_->Components());
    // The boss window is recorded as well, because some stages lead there instead of to a chapter.
    StandIn({WindowID::CharpterWindow, WindowID::BossWindow});
    stagetest::LoadSampleTables({"item", "monster", "monster1", "stage"});
    testsupport::AddRow<ItemCsvData>(
        "190001,三源石,3,3,0,item_100010,2,0,,2000000000,,,,d,1001|10101;1004|10103;1011|10201");
  }

  // Hands back the result of the cast, null included, instead of throwing, because one test opens
  // the dialog with no item and expects it to be closed again.
  MonsterSourceWindow* Open(WindowArgs args) {
    auto* window =
        dynamic_cast<MonsterSourceWindow*>(Manager().OpenWindow(WindowID::MonsterSourceWindow, std::move(args)));
    StepFrames();
    return window;
  }
  // The record id is always the adventure one, so a second call moves the same progress on and
  // does not add another record.
  static void Reached(int32_t stageId) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Adventure;
    record->StageId = stageId;
    DataManager::AddOrUpdateSvrData(std::move(record));
  }
  // The comparison lets whole lists be checked at once, and the stream operator lets gtest print
  // readable rows when they differ.
  struct Row {
    std::string name;
    std::string level;
    bool go;
    bool locked;
    friend bool operator==(const Row&, const Row&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
      return out << row.name << " " << row.level << (row.go ? " go" : "") << (row.locked ? " locked" : "");
    }
  };
  // Leaves out rows that are kept for reuse but hidden, so the result is what a player would see,
  // in order.
  static std::vector<Row> Rows(const MonsterSourceWindow& window) {
    std::vector<Row> rows;
    for (const auto& handle : window.listSource) {
      const MonsterSourceElement* row = handle.Get();
      if (!row || !row->GetGameObject().ActiveSelf()) continue;
      rows.push_back({row->Name->GetText(), row->Level->GetText(), row->btnGo->GetGameObject().ActiveSelf(),
                      row->Lock->ActiveSelf()});
    }
    return rows;
  }
  [[nodiscard]] static bool IsOpen() { return testsupport::IsWindowOpen(WindowID::MonsterSourceWindow); }

  testsupport::RequestsByType requests_;
};

TEST_F(MonsterSourceWindowTest, ARowPerSourceOpenByTheStageReachedAndThePoolHidesTheRest) {
  // Reached 1003: 1001 is open as the first stage, 1004 as the next one, and
  // 1011 (chapter 2) is further on.
  Reached(1003);
  MonsterSourceWindow* window = Open({kThreeSources});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Rows(*window), (std::vector<Row>{{"森林狼", "1级", true, false},
                                              {"毒蛛", "3级", true, false},
                                              {"沙蝎", "11级", false, true}}));
  window->Close();
  // With 1011 reached, stages 1001 and 1002 are both open. This item needs two rows where the last
  // one used three, so the third must be hidden while the list still holds 3.
  Reached(1011);
  Open({kTwoSources});
  EXPECT_EQ(Rows(*window), (std::vector<Row>{{"森林狼", "1级", true, false}, {"野猪", "2级", true, false}}));
  EXPECT_EQ(window->listSource.size(), 3u) << "rows are kept and hidden";
}

// Stage 1004, which was open with 1003 reached, is locked here: with no record, just 1001 counts
// as open.
TEST_F(MonsterSourceWindowTest, WithoutARecordOnlyTheFirstStageIsOpen) {
  MonsterSourceWindow* window = Open({kThreeSources});
  EXPECT_EQ(Rows(*window), (std::vector<Row>{{"森林狼", "1级", true, false},
                                              {"毒蛛", "3级", false, true},
                                              {"沙蝎", "11级", false, true}}));
}

TEST_F(MonsterSourceWindowTest, GoOpensTheStagesChapterToJumpToAndLeavesTheDialogOpen) {
  Reached(1003);
  Open({kThreeSources});
  StepFrames();
  // The path carries no row index; the expected stage 1001 shows that the first row is the one
  // tapped.
  ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(
      WindowID::MonsterSourceWindow, "Center/Window/Scroll_CharpterElement/Viewport/Content/c_MonsterSourceElement(Clone)/offset/btnGo")));
  StepFrames();
  const auto opens = OpensOf(WindowID::CharpterWindow);
  ASSERT_EQ(opens.size(), 1u);
  // Checked before indexing, as a missing second argument would be read out of bounds. The casts
  // below need the exact stored types, or any_cast throws.
  ASSERT_EQ(opens[0].size(), 2u);
  const auto* stage = std::any_cast<const StageCsvData*>(opens[0][0]);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->Id, 1001);
  EXPECT_EQ(std::any_cast<int32_t>(opens[0][1]), 2);
  EXPECT_TRUE(IsOpen());
}

// Three openings differ in their argument: an item without sources and an unknown id both leave an
// empty dialog open, while no argument at all closes it. The dialog then has two ways out, its
// close button and a tap beside it, and neither may open a chapter.
TEST_F(MonsterSourceWindowTest, EmptyDialogsAndTheWaysOut) {
  MonsterSourceWindow* window = Open({kNoSources});
  EXPECT_TRUE(IsOpen());
  EXPECT_TRUE(Rows(*window).empty());
  Open({999999});
  EXPECT_TRUE(IsOpen()) << "an id without a row shows an empty dialog";
  EXPECT_TRUE(Rows(*window).empty());
  Open({});
  EXPECT_FALSE(IsOpen()) << "no item: closed at once";

  Open({kTwoSources});
  ASSERT_TRUE(input_->Tap(testsupport::WindowObjectPath(WindowID::MonsterSourceWindow, "Center/Window/Panel/btnClose")));
  StepFrames();
  EXPECT_FALSE(IsOpen());
  Open({kTwoSources});
  // A point near the screen's corner, outside the dialog's panel, so the tap lands on the mask.
  input_->TapAt({20, 20});
  StepFrames(2);
  EXPECT_FALSE(IsOpen()) << "the mask closes it";
  EXPECT_TRUE(OpensOf(WindowID::CharpterWindow).empty());
}

TEST_F(MonsterSourceWindowTest, BossStagesLeadToTheirBossTabAndEveryOtherStageToItsChapter) {
  struct Case {
    int32_t stageId;
    DropSourceRules::Destination to;
  };
  // Stage 9001 leads to the demon tab and 5001 to the spread tab. The other three lead to the
  // chapter window, whose destination carries tab 0.
  const Case cases[] = {
      {1001, {WindowID::CharpterWindow, 0}},
      {7101, {WindowID::CharpterWindow, 0}},
      {9001, {WindowID::BossWindow, DropSourceRules::kDemonTab}},
      {5001, {WindowID::BossWindow, DropSourceRules::kSpreadTab}},
      {10001, {WindowID::CharpterWindow, 0}},
  };
  for (const Case& c : cases) {
    const auto* stage = DataManager::Get<StageCsvData>(RecordKey::Int(c.stageId));
    // Stops before the row is dereferenced if the sample table lacks the stage.
    ASSERT_NE(stage, nullptr) << c.stageId;
    EXPECT_EQ(DropSourceRules::DestinationOf(*stage), c.to) << c.stageId;
  }
}

// Every source row of the sample item table, each Go tapped in turn: the
// adventure stages' chapters, the demon boss's tab of the boss window, and
// the dialog stays over what its Go opened.
TEST_F(MonsterSourceWindowTest, EveryGoOfTheSampleTablesOpensWhatItsRowNames) {
  // Item -> the rows' monsters, and per row the stage whose chapter opens (0
  // for the boss window's demon tab).
  struct Row {
    std::string monster;
    int32_t chapterOf;
  };
  // Two rows, one and one: the total of 4 is checked at the end.
  const std::map<int32_t, std::vector<Row>> expected = {
      {100010, {{"森林狼", 1001}, {"野猪", 1002}}},
      {100016, {{"毒蛛", 1003}}},
      {100020, {{"魔王", 0}}},
  };
  // Opens stages 1001 to 1003, the adventure stages named above, so that their rows have a Go
  // button to tap.
  Reached(1003);
  const auto items = DataManager::GetList<ItemCsvData>();
  ASSERT_TRUE(items.has_value());
  int32_t walked = 0;
  for (const ItemCsvData* item : *items) {
    // Skips the fixture's own item, which is not part of the sample table, and items that have no
    // sources.
    if (item->Id == kThreeSources || DropSourceRules::SourcesOf(*item).empty()) continue;
    SCOPED_TRACE(item->Name);
    // Catches a sourced item that was added to the table but not to the map, and keeps at() below
    // from throwing.
    ASSERT_TRUE(expected.contains(item->Id)) << "a sourced item the test does not know";
    MonsterSourceWindow* window = Open({item->Id});
    const std::vector<Row>& rows = expected.at(item->Id);
    // Must hold before the loop, which indexes listSource by the same i; the rows in use come
    // first, in source order.
    ASSERT_EQ(Rows(*window).size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].monster);
      const MonsterSourceElement* row = window->listSource[i].Get();
      EXPECT_EQ(row->Name->GetText(), rows[i].monster);
      // Forgets earlier openings so that the counts below belong to this tap alone.
      opens_.clear();
      input_->TapAt(testsupport::CentreOf(row->btnGo->GetGameObject()));
      StepFrames();
      // Each branch also checks that the other window stayed shut, so a Go that opened both would
      // fail.
      if (rows[i].chapterOf != 0) {
        const auto opens = OpensOf(WindowID::CharpterWindow);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(std::any_cast<const StageCsvData*>(opens[0].at(0))->Id, rows[i].chapterOf);
        EXPECT_EQ(std::any_cast<int32_t>(opens[0].at(1)), MonsterSourceElement::kJumpToStage);
        EXPECT_TRUE(OpensOf(WindowID::BossWindow).empty());
      } else {
        const auto opens = OpensOf(WindowID::BossWindow);
        ASSERT_EQ(opens.size(), 1u);
        EXPECT_EQ(std::any_cast<int32_t>(opens[0].at(0)), DropSourceRules::kDemonTab);
        EXPECT_TRUE(OpensOf(WindowID::CharpterWindow).empty());
      }
      EXPECT_TRUE(IsOpen()) << "Go leaves the dialog open";
      ++walked;
    }
    window->Close();
  }
  // Catches the opposite gap: if an expected item vanished from the table, the loop would pass
  // over it silently and the count would fall below 4.
  EXPECT_EQ(walked, 4);
}

}  // namespace
}  // namespace bagtest

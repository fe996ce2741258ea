/*
 * Drives the practice window through its manager and checks which stage, score and buttons it
 * shows and which requests leave it. A test puts a StageSvrData record under the EST_Practice key,
 * opens the window, taps tabs or buttons or raises a stage event, then reads the window's fields,
 * the store, requests_ and opens_. The record has to be stored before Open, because the window
 * picks its tab and stage from it while opening. requests_ and opens_ keep growing within a test,
 * so tests that go through several rounds clear them in between.
 */
#include "features/stages/ExperimentWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StagePlayWindowFixture.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"

namespace stagetest {
namespace {

namespace pb = com::halcyon::protomsg;

class ExperimentWindowTest : public StagePlayWindowTest {
 protected:
  // Done in the constructor so that it holds before a test body runs; the settle test needs the
  // result window only for the arguments it is opened with.
  ExperimentWindowTest() { StandIn({WindowID::FightResultWindow}); }

  // The cast gives null for a missing window as well as for one of another class, and the throw
  // ends the test there, since a reference cannot stand for no window. Frames are stepped before
  // returning so that callers read the window after that work.
  ExperimentWindow& Open(const WindowArgs& args = {}) {
    auto* window = dynamic_cast<ExperimentWindow*>(Manager().OpenWindow(WindowID::ExperimentWindow, args));
    if (!window) throw std::runtime_error("no practice window");
    StepFrames();
    return *window;
  }
  // Puts a whole new record under the practice key, so fields not passed are at their defaults. In
  // these tests status 0 means no run is open, 1 an open run and 2 no run left today. scores maps
  // a difficulty to its score: {{1, 340}} is 340 on difficulty 1.
  static void Practice(int32_t status, int32_t diff, int32_t stageId, int32_t curStageId,
                       std::map<int32_t, int32_t> scores = {}) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = StageSvrData::EST_Practice;
    record->Status = status;
    record->Diff = diff;
    record->StageId = stageId;
    record->curStageId = curStageId;
    record->dicScore = std::move(scores);
    DataManager::AddOrUpdateSvrData(record);
  }
  // Which of Start, Continue and Settle show, as "SCE" letters.
  static std::string Buttons(const ExperimentWindow& window) {
    std::string shown;
    if (Shown(window.btnStart.Get())) shown += "S";
    if (Shown(window.btnContinue.Get())) shown += "C";
    if (Shown(window.btnEnd.Get())) shown += "E";
    return shown;
  }
  // Picks the practice begins out of the sent requests, in sending order, as pairs of stage id and
  // difficulty. A body that does not parse fails the test but does not stop the loop.
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Begins() const {
    std::vector<std::pair<int32_t, int32_t>> begins;
    for (const auto& [id, body] : requests_.sent) {
      if (id != pb::CS_STAGE_PRACTICE_BEGIN) continue;
      pb::CSStagePracticeBegin begin;
      EXPECT_TRUE(begin.ParseFromString(body));
      begins.emplace_back(begin.stageid(), begin.diff());
    }
    return begins;
  }
  // The tab number is also the difficulty: tab 3 leads to stage 11301 and a begin with difficulty
  // 3.
  void TapTab(int32_t tab) { TapIn(WindowID::ExperimentWindow, "Center/Tabs/Tab" + std::to_string(tab)); }
  void TapButton(const std::string& name) { TapIn(WindowID::ExperimentWindow, "Center/Btns/" + name); }
  // Counts by visibility and not by the number of cells, so a cell that exists but is hidden does
  // not count as a drop.
  static int32_t ShownDrops(const ExperimentWindow& window) {
    int32_t shown = 0;
    for (const auto& cell : window.listDrop.Cells()) shown += Shown(&cell->GetGameObject()) ? 1 : 0;
    return shown;
  }
  // The first stage of difficulty 1 with that many drops.
  static void FirstStageDrops(int32_t count) {
    std::string drops;
    // The separator goes before each id but the first: a count of 3 gives 100001;100002;100003.
    for (int32_t i = 0; i < count; ++i) drops += (i ? ";" : "") + std::to_string(100001 + i);
    // The 11 commas after 200 leave ten empty cells, which puts the drops in column 22, counted
    // from 0, of a row of 28 cells.
    testsupport::AddRow<StageCsvData>("11101,map_practice,stage_11,11,1,1,11102,第{0}波,10941,10,0,200" +
                                      std::string(11, ',') + drops + ",,,0,,0");
  }
};

TEST_F(ExperimentWindowTest, APlayerWithoutARecordSeesTheFirstStageOfDifficultyOneAndOnlyStart) {
  ExperimentWindow& window = Open();
  EXPECT_EQ(window.winType, 1);
  ASSERT_NE(window.shownStage, nullptr);
  EXPECT_EQ(window.shownStage->Id, 11101);
  EXPECT_EQ(TextOf(window.Score), "0");
  EXPECT_EQ(Buttons(window), "S");
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice)), nullptr)
      << "the fresh record is not stored by drawing";

  TapTab(3);
  EXPECT_EQ(window.shownStage->Id, 11301);
  TapButton("btnStart");
  EXPECT_EQ(Begins(), (std::vector<std::pair<int32_t, int32_t>>{{11301, 3}}));
  // Starting stores the record that drawing left out, already naming the stage of the tab in view.
  const auto* stored = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->curStageId, 11301);
}

TEST_F(ExperimentWindowTest, AnOpenRunForcesItsTabAndTheOtherTabsShowNoButton) {
  // The last reported stage is 11201 and curStageId is 0, so the window has to work out the stage
  // to go on with.
  Practice(1, 2, 11201, 0, {{1, 340}});
  // Asks for tab 3, but the open run is on difficulty 2 and wins over the argument.
  ExperimentWindow& window = Open({int32_t{3}});
  EXPECT_EQ(window.winType, 2);
  EXPECT_EQ(window.shownStage->Id, 11202) << "the stage after the last one reported";
  EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice))->curStageId, 11202);
  EXPECT_EQ(TextOf(window.Score), "0");
  EXPECT_EQ(Buttons(window), "CE");

  // Scores are looked up per difficulty: 340 is stored for 1 only, which is why tab 2 showed 0
  // above.
  TapTab(1);
  EXPECT_EQ(TextOf(window.Score), "340");
  EXPECT_EQ(Buttons(window), "");
  TapTab(3);
  EXPECT_EQ(Buttons(window), "");

  TapTab(2);
  TapButton("btnContinue");
  EXPECT_EQ(Begins(), (std::vector<std::pair<int32_t, int32_t>>{{11202, 2}}));
  TapButton("btnEnd");
  EXPECT_EQ(requests_.sent.back().first, pb::CS_STAGE_PRACTICE_FINISH);
}

// What a settled run leaves in the record (its last stage, after the settle
// reply or a fresh snapshot) names no stage to start from: every tab starts
// its own first stage, and the record's stage follows, for the battle.
TEST_F(ExperimentWindowTest, WithNoRunOpenEveryTabStartsItsOwnFirstStage) {
  struct Case {
    const char* left;
    int32_t stageId;
    int32_t curStageId;
  };
  // Both cases carry 11102 as curStageId and differ in StageId. A window that took its stage from
  // curStageId would offer 11102 on tab 1 and not 11101.
  for (const Case& c : {Case{"settle reply", 11102, 11102}, Case{"snapshot", 11101, 11102}}) {
    SCOPED_TRACE(c.left);
    // Without this the second round would also find the two begins of the first and the exact
    // comparison below would fail.
    requests_.sent.clear();
    Practice(0, 1, c.stageId, c.curStageId, {{1, 600}});
    ExperimentWindow& window = Open();
    EXPECT_EQ(window.shownStage->Id, 11101);
    EXPECT_EQ(Buttons(window), "S");
    TapTab(2);
    EXPECT_EQ(window.shownStage->Id, 11201);
    TapButton("btnStart");
    TapTab(1);
    TapButton("btnStart");
    EXPECT_EQ(Begins(), (std::vector<std::pair<int32_t, int32_t>>{{11201, 2}, {11101, 1}}));
    // Tab 2 was started first and tab 1 last, so the record has to follow the later start and not
    // keep 11201.
    EXPECT_EQ(DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Practice))->curStageId, 11101);
    window.Close();
  }
}

// The result screen opens this window with the top bar in its feature mode.
TEST_F(ExperimentWindowTest, ClosingGivesTheTopBarBackToTheMainScreen) {
  Open();
  // Forgets what opening the window itself opened, so that the bar counted below comes from the
  // close.
  opens_.clear();
  TapIn(WindowID::ExperimentWindow, "Center/btnClose");
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::ExperimentWindow));
  const auto bars = OpensOf(WindowID::MainTitleWindow);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(bars[0].at(0)), 1);
}

TEST_F(ExperimentWindowTest, NoRunLeftAndAPassedChainAreRefusedWithTheirTips) {
  Practice(2, 1, 0, 0);
  Open();
  TapButton("btnStart");
  EXPECT_EQ(Tips(), std::vector<std::string>{"今日已无挑战次数"});
  EXPECT_TRUE(Begins().empty());

  // The next check expects exactly one tip, so the first refusal must not linger in the list.
  Manager().CloseWindow(WindowID::ExperimentWindow);
  opens_.clear();
  // Stage 11102 ends its chain: there is no stage to move on to, so the window stays on it and
  // sets passed.
  Practice(1, 1, 11102, 0);
  ExperimentWindow& window = Open();
  EXPECT_TRUE(window.passed);
  EXPECT_EQ(window.shownStage->Id, 11102);
  TapButton("btnContinue");
  EXPECT_EQ(Tips(), std::vector<std::string>{"已通关"});
  EXPECT_TRUE(Begins().empty());
}

TEST_F(ExperimentWindowTest, TheDropGridKeepsItsHeightForTwoRowsAndGrowsForThree) {
  struct Case {
    int32_t drops;
    float height;
  };
  // Two rows and fewer share the height 249; the third row adds 132 and makes 381. The case with
  // two drops comes after the one with nine to show that neither the height nor the extra cells
  // carry over.
  for (const Case& c : {Case{5, 249}, Case{9, 381}, Case{2, 249}}) {
    SCOPED_TRACE(c.drops);
    FirstStageDrops(c.drops);
    ExperimentWindow& window = Open();
    EXPECT_EQ(ShownDrops(window), c.drops);
    EXPECT_EQ(window.dropGrid->SizeDelta().y, c.height);
    window.Close();
  }
}

TEST_F(ExperimentWindowTest, TheBeginReplyOpensThePracticeFightAndTheSettleReplyTheResult) {
  Practice(1, 1, 11101, 11102);
  Open();
  // Set to another kind of fight on purpose: the manager is a singleton, so a practice fight that
  // did not set its own type would inherit this one.
  FightManager::GetSingleton()->pVEType = ePVEType::Demon;
  NotifierManager::Notify<int32_t>(GameStageEvents::StagePracticeBegin, 11102);
  ASSERT_EQ(OpensOf(WindowID::FightWindow).size(), 1u);
  EXPECT_EQ(std::any_cast<std::shared_ptr<const StageSvrData>>(OpensOf(WindowID::FightWindow)[0].at(0))->Id,
            StageSvrData::EST_Practice);
  EXPECT_EQ(FightManager::GetSingleton()->pVEType, ePVEType::Adventure) << "no demon bonus leaks in";

  Open();
  // The finish event carries no arguments, so the settled record has to be in the store before it
  // is raised; the result window is expected with that record's stage, 11102, first.
  Practice(0, 1, 11102, 11102);
  NotifierManager::Notify(GameStageEvents::StagePracticeFinish);
  const auto results = OpensOf(WindowID::FightResultWindow);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(results[0].at(0)), 11102);
  EXPECT_EQ(std::any_cast<int32_t>(results[0].at(1)), 1);
}

}  // namespace
}  // namespace stagetest

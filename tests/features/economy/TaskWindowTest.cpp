/*
 * Checks the task rules on their own and then the task window that draws from them. The helpers
 * fill the shared data store with table rows, task records and held items; the window reads these
 * when it opens, so they must be in place first. A row has to be added before the task that refers
 * to it, because the task looks its row up once, when it is made. The window tests then read the
 * listed tasks and their cells, or tap buttons and compare the requests recorded.
 */
#include "features/economy/TaskWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "data/GlobalData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/TaskCsvData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/economy/EconomyClasses.h"
#include "features/economy/TaskElement.h"
#include "features/economy/TaskRules.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/FeatureWindowTest.h"
#include "support/ListCells.h"
#include "support/RequestsByType.h"
#include "support/SampleTables.h"
#include "support/StoreRows.h"

namespace {

namespace pb = com::halcyon::protomsg;
// The item that the hand-in rows below ask for; they name it as the text 100010, which has to stay
// equal to this number.
constexpr int32_t kTaskStone = 100010;

// A task row: kind, goal kind, goal parameters, amount and reward.
const TaskCsvData& Row(int32_t id, int32_t taskType, int32_t require, const std::string& target, int32_t total,
                       const std::string& items = "100002|5") {
  // The cells must follow the column order of the table. Row(1, 1, 1, "100010", 10) gives
  // "1,1,1,1,100010,10,0,100002|5,任务1,n,0,,": a daily hand-in of ten.
  return *testsupport::AddRow<TaskCsvData>(std::to_string(id) + "," + std::to_string(taskType) + ",1," +
                                            std::to_string(require) + "," + target + "," + std::to_string(total) +
                                            ",0," + items + ",任务" + std::to_string(id) + ",n,0,,");
}
TaskSvrData* Task(int32_t id, int32_t status, int32_t progress = 0) {
  auto task = std::make_shared<TaskSvrData>();
  task->Id = id;
  task->TaskCsv = DataManager::Get<TaskCsvData>(RecordKey::Int(id));
  task->Status = status;
  task->progress = progress;
  // The raw pointer is taken before the move empties the shared one. The store owns the record
  // from then on, and the caller can use the pointer to see what the window changes in it.
  TaskSvrData* held = task.get();
  DataManager::AddOrUpdateSvrData(std::move(task));
  return held;
}
// The item id doubles as the record id, so different items get different records.
void Hold(int32_t csvId, int32_t count) {
  auto stack = std::make_shared<ItemSvrData>();
  stack->Id = csvId;
  stack->CsvId = csvId;
  stack->Count = count;
  DataManager::AddOrUpdateSvrData(std::move(stack));
}

TEST(TaskRulesTest, ARowShowsItsProgressClaimAndJumpByItsKindAndTheItemsHeld) {
  // Three kinds of row: a daily hand-in of 10, a daily monster task of 20 and the same monster
  // task as a weekly one, which differs in its second cell.
  const TaskCsvData handIn(CsvCells::Split("1,1,1,1,100010,10,0,100002|5,d,n,0,,"));
  const TaskCsvData monster(CsvCells::Split("2,1,1,2,10101,20,0,100002|5,d,n,0,,"));
  const TaskCsvData weeklyMonster(CsvCells::Split("3,2,1,2,10101,20,0,100002|5,d,n,0,,"));
  struct Case {
    const char* what;
    const TaskCsvData* row;
    int32_t status;
    int32_t progress;
    int32_t held;
    bool eggshell;
    bool claimable;
    bool done;
    std::string text;
    float bar;
    std::string fill;
    std::string label;
    bool jump;
  };
  // A hand-in goes by the items held, not by its reported status or progress: 12 of 10 can be
  // claimed while still in progress, 9 of 10 cannot. A monster task goes by its status, so 25 of
  // 20 is cut to 20/20 with a full bar but cannot be claimed until it is finished. The jump needs
  // all of these at once: developer mode, a daily task and one still in progress.
  const Case cases[] = {
      {"hand-in of 10 with 12 held, reported in progress", &handIn, 2, 0, 12, false, true, false, "完成", 1,
       TaskRules::kFillClaimable, "提交", false},
      {"hand-in of 10 with 7 held", &handIn, 2, 0, 7, false, false, false, "7/10", 0.7f, TaskRules::kFillInProgress,
       "提交", false},
      {"hand-in of 10 with exactly 10 held", &handIn, 2, 0, 10, false, true, false, "完成", 1,
       TaskRules::kFillClaimable, "提交", false},
      {"hand-in of 10 with 9 held", &handIn, 2, 0, 9, false, false, false, "9/10", 0.9f, TaskRules::kFillInProgress,
       "提交", false},
      {"hand-in taken", &handIn, 3, 0, 12, false, false, true, "完成", 1, TaskRules::kFillClaimable, "提交", false},
      {"progress 25 of 20 in progress", &monster, 2, 25, 0, false, false, false, "20/20", 1,
       TaskRules::kFillInProgress, "领取", false},
      {"finished monster task", &monster, 1, 20, 0, true, true, false, "完成", 1, TaskRules::kFillClaimable, "领取",
       false},
      {"daily monster task in the developer mode", &monster, 2, 3, 0, true, false, false, "3/20", 0.15f,
       TaskRules::kFillInProgress, "领取", true},
      {"daily monster task outside it", &monster, 2, 3, 0, false, false, false, "3/20", 0.15f,
       TaskRules::kFillInProgress, "领取", false},
      {"weekly monster task in the developer mode", &weeklyMonster, 2, 3, 0, true, false, false, "3/20", 0.15f,
       TaskRules::kFillInProgress, "领取", false},
  };
  for (const Case& c : cases) {
    TaskSvrData task;
    task.Id = c.row->Id;
    task.Status = c.status;
    task.progress = c.progress;
    // The task, the row and the number held are passed in directly, so the view is computed
    // without a window or the data store.
    const TaskRules::RowView view = TaskRules::ViewOf(task, *c.row, c.held, c.eggshell);
    EXPECT_EQ(view.claimable, c.claimable) << c.what;
    EXPECT_EQ(view.done, c.done) << c.what;
    EXPECT_EQ(view.progressText, c.text) << c.what;
    EXPECT_FLOAT_EQ(view.bar, c.bar) << c.what;
    EXPECT_EQ(std::string(view.fill), c.fill) << c.what;
    EXPECT_EQ(view.claimLabel, c.label) << c.what;
    EXPECT_EQ(view.jump, c.jump) << c.what;
  }
  // The order re-evaluates a hand-in from what is held, the whole amount counting.
  TaskSvrData running;
  running.Status = TaskSvrData::kStatusInProgress;
  EXPECT_EQ(TaskRules::EvaluatedStatus(running, handIn, 10), TaskSvrData::kStatusFinished);
  EXPECT_EQ(TaskRules::EvaluatedStatus(running, handIn, 9), TaskSvrData::kStatusInProgress);
  // Runs are rounded up so that the last part of the goal is covered too: 10 at 3 a run needs 4
  // runs, while 9 needs exactly 3.
  EXPECT_EQ(TaskRules::JumpRuns(10, 3), 4);
  EXPECT_EQ(TaskRules::JumpRuns(9, 3), 3);
  EXPECT_EQ(TaskRules::JumpStageId(1, 1), 1001);
}

// The task window from its template over a few task rows, with the tips,
// help, exchange and top bar replaced by recorders and the requests kept.
class TaskWindowTest : public testsupport::FeatureWindowTest {
 protected:
  TaskWindowTest() : FeatureWindowTest(requests_) {
    RegisterEconomyClasses(engine_->Components());
    StandIn({WindowID::TipWindow, WindowID::HelpWindow, WindowID::ExchangeWindow, WindowID::MainTitleWindow});
    testsupport::LoadSampleTables({"textConfig", "constant", "item", "monster"});
  }
  // The developer mode is a static setting, so it is switched off here for the tests that follow.
  ~TaskWindowTest() override { GameSettings::SetEggshell(false); }

  TaskWindow& Open() {
    auto* window = dynamic_cast<TaskWindow*>(Manager().OpenWindow(WindowID::TaskWindow));
    if (!window) throw std::runtime_error("the task window did not open");
    StepFrames();
    return *window;
  }
  // The tasks listed, in list order.
  static std::vector<int32_t> ListedIds(const TaskWindow& window) {
    std::vector<int32_t> ids;
    for (const TaskSvrData* task : window.listTaskData) ids.push_back(task->Id);
    return ids;
  }
  // The row of the index-th task, scrolled into view.
  TaskElement& RowOf(const TaskWindow& window, int index) {
    // Scrolling first matters because the list makes cells for the rows in view; the frames then
    // bind the cell to its task. The check below makes sure the cell found shows the task at this
    // index. Finish reading one row before asking for the next, as scrolling may hand its cell to
    // another task.
    testsupport::ScrollToItem(*window.taskList, index);
    StepFrames();
    TaskElement* row = testsupport::CellOfItem<TaskElement>(*window.taskList, index);
    if (!row) throw std::runtime_error("task row " + std::to_string(index) + " is not shown");
    EXPECT_EQ(row->TaskSvr, window.listTaskData.at(static_cast<std::size_t>(index)));
    return *row;
  }
  // Paths start above the window layers, so the same helper reaches the task window under Normal
  // and the popup under Dialog.
  void Tap(const std::string& path) {
    StepFrames();
    ASSERT_TRUE(input_->Tap("UIRoot/UIWin/" + path)) << path;
  }

  testsupport::RequestsByType requests_;
};

TEST_F(TaskWindowTest, TheDailyTabListsClaimableThenInProgressThenTakenEachByIdWithItemTasksEvaluatedFirst) {
  Row(1, 1, 1, "100010", 10);
  Row(2, 1, 2, "10101", 5);
  Row(3, 1, 1, "100010", 5);
  Row(4, 1, 2, "10101", 5);
  Row(5, 1, 2, "10101", 5);
  Row(6, 2, 2, "10101", 5);
  // Seven stones are enough for task 3, which needs 5, but not for task 1, which needs 10. So 3
  // joins 2 among the claimable, 1 joins 5 in progress, and 4 was already taken.
  Hold(kTaskStone, 7);
  // The records are added out of id order, so the order expected below has to come from the
  // window's sorting. Task 6 belongs to the weekly tab, and task 99 has no table row and is listed
  // on neither tab.
  Task(5, 2);
  TaskSvrData* enough = Task(3, 2);
  Task(4, 3);
  Task(2, 1);
  Task(1, 2);
  Task(6, 1);
  Task(99, 1);
  TaskWindow& window = Open();
  EXPECT_EQ(ListedIds(window), (std::vector<int32_t>{2, 3, 1, 5, 4}));
  // Evaluation has to come before sorting: with its reported status, task 3 would stand among
  // those in progress, after task 1.
  EXPECT_EQ(enough->Status, TaskSvrData::kStatusFinished) << "the evaluation is kept in the store";
  const TaskElement& second = RowOf(window, 1);
  EXPECT_TRUE(second.btnGet->GetGameObject().ActiveSelf());
  EXPECT_EQ(second.btnGetText->GetText(), "提交");
  const TaskElement& third = RowOf(window, 2);
  EXPECT_EQ(third.sliderText->GetText(), "7/10");
  EXPECT_FLOAT_EQ(third.slider->Value(), 0.7f);
  EXPECT_FALSE(third.btnGet->GetGameObject().ActiveSelf());
  EXPECT_TRUE(RowOf(window, 4).hadGet->ActiveSelf());
  EXPECT_FALSE(RowOf(window, 3).btnJump->GetGameObject().ActiveSelf()) << "no jump outside the mode";

  Tap("Normal/p_TaskWindow/Center/List/grid_Label/Tab2");
  EXPECT_EQ(ListedIds(window), (std::vector<int32_t>{6}));
  EXPECT_FALSE(window.btnReset->GetGameObject().ActiveSelf()) << "the reset is the daily tab's";
}

TEST_F(TaskWindowTest, AResetIsRefusedAfterOneTodayAndOtherwiseConfirmedInThePopup) {
  user_->DailyTaskReset = 1;
  Open();
  Tap("Normal/p_TaskWindow/Bottom/btn_Reset");
  EXPECT_EQ(Tips(), std::vector<std::string>{"今日已重置过"});
  EXPECT_TRUE(requests_.Types().empty());

  // Changed while the window is open and without an event, so the button has to read the count
  // when it is tapped. This time it leads to the popup, and the request follows its OK.
  user_->DailyTaskReset = 0;
  Tap("Normal/p_TaskWindow/Bottom/btn_Reset");
  Tap("Dialog/p_PopupWindow/Center/Reborn/btnGrid/btnOk");
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSQuestReset"});
}

TEST_F(TaskWindowTest, TheJumpRoutineMakesEnoughRunsEachReportedWonAfterItsWait) {
  // The jump button is drawn in the developer mode alone, so the mode is set before the window
  // opens.
  GameSettings::SetEggshell(true);
  GlobalData::SetFightTimes(3);
  Row(2, 1, 2, "10101", 10);
  Task(2, 2);
  // The stage record gives the routine its wait and the random code, which each report of a won
  // run has to send back.
  auto adventure = std::make_shared<StageSvrData>();
  adventure->Id = StageSvrData::EST_Adventure;
  adventure->randomEventType = 2;
  adventure->continuNums = 3;
  adventure->randomCode = 4242;
  DataManager::AddOrUpdateSvrData(std::move(adventure));
  TaskWindow& window = Open();
  ASSERT_TRUE(RowOf(window, 0).btnJump->GetGameObject().ActiveSelf());
  Tap("Normal/p_TaskWindow/Center/List/scroll_TaskElement/Viewport/Content/0/quill0/offset/btnJump");
  // Drops whatever was sent up to and including the tap, so the list starts with the first begin
  // of the routine, which goes out in a later frame.
  requests_.sent.clear();
  // Each run waits 3 × 2 + 3 = 9 seconds between its begin and its report.
  std::vector<std::string> seen;
  int lastBegin = 0;
  // At 30 frames a second this covers 40 seconds. Four runs of 9 seconds take 36, so all of them
  // fit and a fifth begin would still be noticed.
  for (int frame = 0; frame < 30 * 40; ++frame) {
    StepFrames();
    // A grown list means that something was sent in this frame. A begin stores the frame number,
    // and an end is measured against it: 270 frames, with two of tolerance for where the wait
    // falls between frames.
    if (requests_.sent.size() != seen.size()) {
      seen = requests_.Types();
      if (seen.back() == "CSStageAdventureEnd") {
        EXPECT_NEAR(frame - lastBegin, 9 * 30, 2);
      } else {
        lastBegin = frame;
      }
    }
  }
  // The goal of 10 at 3 a run gives four pairs, as JumpRuns(10, 3) does. The strict alternation
  // shows that a run is reported before the next one begins.
  EXPECT_EQ(seen, (std::vector<std::string>{"CSStageAdventureBegin", "CSStageAdventureEnd", "CSStageAdventureBegin",
                                            "CSStageAdventureEnd", "CSStageAdventureBegin", "CSStageAdventureEnd",
                                            "CSStageAdventureBegin", "CSStageAdventureEnd"}));
  const auto begin = requests_.Body<pb::CSStageAdventureBegin>("CSStageAdventureBegin");
  EXPECT_EQ(begin.stageid(), 1001);
  // The index counts from 0 among the requests of this type, so 3 is the report of the fourth and
  // last run.
  const auto end = requests_.Body<pb::CSStageAdventureEnd>("CSStageAdventureEnd", 3);
  EXPECT_TRUE(end.result());
  EXPECT_EQ(end.randomcode(), 4242);
}

}  // namespace

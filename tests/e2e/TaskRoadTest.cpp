#include <string>

#include "ClientFixture.h"
#include "GameHandlerAreas.h"
#include "RandomDraws.h"
#include "StagePlayRoad.h"
#include "engine/ui/RectUtility.h"
#include "proto/client/MessageType.pb.h"
#include "data/records/ItemSvrData.h"
#include "data/records/TaskSvrData.h"
#include "features/economy/SigninWindow.h"
#include "features/economy/TaskElement.h"
#include "features/economy/TaskWindow.h"
#include "support/ListCells.h"
#include "ui/icon/PropElement.h"
#include "ui/dialogs/PopupWindow.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

// The sample hand-in task: 5 strengthening stones for 20 exchange points.
constexpr int32_t kHandInTask = 3;
using testsupport::kStone;

class TaskRoadTest : public BootedClientTest {
 protected:
  void EnterMainScreen() {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
    if (Popup() && Popup()->State().popupType == ePopupType::OneBtnText) Windows().CloseWindow(WindowID::PopupWindow);
  }
  // A tap on the first row's control: the rows are listed claimable first.
  void TapFirstRow(TaskWindow& window, const std::string& control) {
    ASSERT_FALSE(window.listTaskData.empty());
    Tap(WindowID::TaskWindow, "Center/List/scroll_TaskElement/Viewport/Content/0/quill0/offset/" + control);
  }
  // The row of the index-th task, scrolled into view.
  TaskElement* RowOf(TaskWindow& window, int index) {
    testsupport::ScrollToItem(*window.taskList, index);
    Settle();
    return testsupport::CellOfItem<TaskElement>(*window.taskList, index);
  }
  void PutAwayPopup() {
    Windows().CloseWindow(WindowID::PopupWindow);
    Settle();
  }
};

// From the main screen's task button: the hand-in task is claimed (the
// stones go, the points come), then the daily tasks are reset once through
// the reset popup, and a second reset is refused on the client.
TEST_F(TaskRoadTest, ADailyTaskIsClaimedAndTheDailyTasksResetOnce) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "grid_Btns/btn_Task");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::TaskWindow); }));
  auto* window = dynamic_cast<TaskWindow*>(Windows().GetWindow(WindowID::TaskWindow));
  ASSERT_NE(window, nullptr);
  Settle();
  Shot("task-window");
  ASSERT_EQ(window->listTaskData.front()->Id, kHandInTask);
  const int64_t stones = Held(kStone);
  const int32_t score = DataManager::Get<UserInfoData>()->score;

  TapFirstRow(*window, "btnGet");
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
      << "no got-items popup";
  Settle();
  Shot("task-claimed");
  EXPECT_EQ(DataManager::Get<TaskSvrData>(RecordKey::Int(kHandInTask))->Status, TaskSvrData::kStatusDone);
  EXPECT_EQ(Held(kStone), stones - 5);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->score, score + 20);
  PutAwayPopup();
  const int last = static_cast<int>(window->listTaskData.size()) - 1;
  ASSERT_NE(RowOf(*window, last), nullptr);
  EXPECT_EQ(RowOf(*window, last)->TaskSvr->Id, kHandInTask);
  EXPECT_TRUE(RowOf(*window, last)->hadGet->ActiveSelf()) << "the taken task is listed last, marked";

  Tap(WindowID::TaskWindow, "Bottom/btn_Reset");
  ASSERT_TRUE(FramesUntil([] { return Popup() != nullptr; })) << "no reset popup";
  Settle();
  Shot("task-reset-popup");
  Tap(WindowID::PopupWindow, "Center/Reborn/btnGrid/btnOk");
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->DailyTaskReset == 1; })) << "no reset";
  Settle();
  // Taken no more: with the stones still held it can be handed in again.
  EXPECT_EQ(DataManager::Get<TaskSvrData>(RecordKey::Int(kHandInTask))->Status, TaskSvrData::kStatusFinished);
  ASSERT_NE(RowOf(*window, 0), nullptr);
  EXPECT_TRUE(RowOf(*window, 0)->btnGet->GetGameObject().ActiveSelf());
  Shot("task-after-reset");

  Tap(WindowID::TaskWindow, "Bottom/btn_Reset");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::TipWindow); })) << "no refusal tip";
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

// From the main screen's sign-in button: a new player signs day 1, which
// then shows as got, and no cell is selected for the rest of the game day.
TEST_F(TaskRoadTest, ANewPlayerSignsInDayOne) {
  EnterMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "grid_Btns/btn_Signin");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::SigninWindow); }));
  Settle();
  Shot("signin-window");
  const int64_t coins = DataManager::Get<UserInfoData>()->coin;

  Tap(WindowID::SigninWindow, "Sign/Line1/Day1/c_PropElement");
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
      << "no got-items popup";
  EXPECT_EQ(DataManager::Get<UserInfoData>()->signDay, 1);
  PutAwayPopup();
  Shot("signin-signed");
  const auto* window = dynamic_cast<SigninWindow*>(Windows().GetWindow(WindowID::SigninWindow));
  ASSERT_NE(window, nullptr);
  for (const auto& cell : window->listDayReward) {
    const engine::Transform* select = cell->GetGameObject().GetTransform().Find("offset/img_Select");
    EXPECT_FALSE(select && select->GetGameObject().ActiveSelf()) << "a day selected after signing today";
  }
  EXPECT_EQ(DataManager::Get<UserInfoData>()->coin, coins + 5000);
}

// The day's tasks of adventure fights on the new player's road: the first
// two stages, each won once (one forest wolf in each).
using testsupport::kFiveFights;
using testsupport::kTenWolves;
using testsupport::kTwoFights;

class AdventureTaskRoadTest : public StagePlayRoadTest {
 protected:
  void WinTheNextStage(size_t fights) {
    ASSERT_NE(Windows().OpenWindow(WindowID::CharpterWindow), nullptr);
    Tap(WindowID::CharpterWindow, "Center/btnChallenge");
    FightUntilReported(com::halcyon::protomsg::CS_STAGE_ADVENTURE_END, fights);
    ASSERT_FALSE(HasFatalFailure());
    LeaveResult(true);
  }
  static TaskElement* RowOf(TaskWindow& window, int32_t taskId) {
    for (TaskElement* row : testsupport::ListCells<TaskElement>(window.taskList.Get())) {
      if (row->TaskSvr && row->TaskSvr->Id == taskId) return row;
    }
    return nullptr;
  }
  static std::string ProgressOf(TaskWindow& window, int32_t taskId) {
    const TaskElement* row = RowOf(window, taskId);
    return row && row->sliderText ? row->sliderText->GetText() : "<no row>";
  }
};

// Two won adventure fights count towards the day's tasks of fights and of
// forest wolves, as the task window shows; the two-fight task is claimed.
TEST_F(AdventureTaskRoadTest, TwoAdventureFightsAreCountedAndTheirTaskClaimed) {
  const MiddleDraws draws;
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  for (size_t fight = 1; fight <= 2; ++fight) {
    WinTheNextStage(fight);
    ASSERT_FALSE(HasFatalFailure());
  }
  ASSERT_TRUE(FramesUntil([] {
    const TaskSvrData* task = DataManager::Get<TaskSvrData>(RecordKey::Int(kTwoFights));
    return task && task->Status == TaskSvrData::kStatusFinished;
  })) << "the two-fight task never finished";

  OpenMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  if (Popup()) Windows().CloseWindow(WindowID::PopupWindow);
  Tap(WindowID::MainWindow, "grid_Btns/btn_Task");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::TaskWindow); }));
  auto* window = dynamic_cast<TaskWindow*>(Windows().GetWindow(WindowID::TaskWindow));
  ASSERT_NE(window, nullptr);
  Settle();
  EXPECT_EQ(ProgressOf(*window, kFiveFights), "2/5");
  EXPECT_EQ(ProgressOf(*window, kTenWolves), "2/10");
  EXPECT_EQ(ProgressOf(*window, kTwoFights), "完成");
  Shot("task-fights-counted");
  const int64_t coins = Held(100001);

  TaskElement* row = RowOf(*window, kTwoFights);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->btnGet && row->btnGet->GetGameObject().ActiveSelf()) << "no claim button";
  // The rows share one name, so the button is tapped where it shows.
  const engine::RectTransform* button = row->btnGet->GetGameObject().GetRectTransform();
  ASSERT_NE(button, nullptr);
  UntilNothingWaits();
  input_->TapAt(engine::ui::RectUtility::ScreenCenter(*button));
  ASSERT_TRUE(FramesUntil([] { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }))
      << "no got-items popup";
  Settle();
  Shot("task-fights-claimed");
  EXPECT_EQ(DataManager::Get<TaskSvrData>(RecordKey::Int(kTwoFights))->Status, TaskSvrData::kStatusDone);
  EXPECT_EQ(Held(100001), coins + 2000);
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e

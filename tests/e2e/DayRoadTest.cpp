#include <chrono>
#include <string>

#include "GameDays.h"
#include "PetRoad.h"
#include "data/records/PetTeamData.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "features/economy/TaskWindow.h"
#include "proto/client/Quest.pb.h"
#include "support/SampleIds.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;
// The sample hand-in task, which the role has claimed today.
constexpr int32_t kDayRoadHandIn = 3;
// The day's start is seen at the client's next heartbeat: well within this
// much game time.
constexpr int kDayRoadHeartbeatWait = 40 * 1000;

// A role that used its day (no catch left, the hand-in task claimed, the
// day's reset of the tasks used), in the game with its pet window open
// while the servers' clock passes 05:00.
class DayRoadTest : public PetRoad {
 protected:
  static const TaskSvrData* HandIn() { return DataManager::Get<TaskSvrData>(RecordKey::Int(kDayRoadHandIn)); }
};

TEST_F(DayRoadTest, CatchesAreRefilledAndTheDailyTasksStartOverAtFiveWithTheClientInTheGame) {
  EnterThePetWindow([](sandbox::Role& role) {
    role.pets.catchesLeft = 0;
    role.quests.status[kDayRoadHandIn] = pb::EQS_Reward;
    role.quests.resets = 1;
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(DataManager::Get<PetTeamData>()->CatchCount, 0);
  ASSERT_EQ(HandIn()->Status, TaskSvrData::kStatusDone);
  ASSERT_EQ(DataManager::Get<UserInfoData>()->DailyTaskReset, 1);
  Tap(WindowID::PetWindow, "Bottom/grid_Btns/btn_Catch");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Catch/Cost/Times/Value"), "0");
  Shot("day_catch_before_five");
  Tap(WindowID::PetDevelopWindow, "Center/Catch/Panel/btn_Close");
  input_->StepFrames();

  PassServerTime(std::chrono::seconds(sandbox::NextGameDayStart(ServerNow()) - ServerNow()));
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<PetTeamData>()->CatchCount == testsupport::kDailyCatches; },
                          kDayRoadHeartbeatWait))
      << "no daily refresh";
  Settle();
  EXPECT_NE(HandIn()->Status, TaskSvrData::kStatusDone) << "the daily task starts over";
  EXPECT_EQ(DataManager::Get<UserInfoData>()->DailyTaskReset, 0);
  Tap(WindowID::PetWindow, "Bottom/grid_Btns/btn_Catch");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::PetDevelopWindow));
  EXPECT_EQ(TextAt(WindowID::PetDevelopWindow, "Center/Catch/Cost/Times/Value"),
            std::to_string(testsupport::kDailyCatches));
  Shot("day_catch_after_five");
  Tap(WindowID::PetDevelopWindow, "Center/Catch/Panel/btn_Close");
  input_->StepFrames();
  Tap(WindowID::PetWindow, "Bottom/btn_Back");
  input_->StepFrames();

  ASSERT_NE(Windows().OpenWindow(WindowID::TaskWindow), nullptr);
  Settle();
  auto* tasks = dynamic_cast<TaskWindow*>(Windows().GetWindow(WindowID::TaskWindow));
  ASSERT_NE(tasks, nullptr);
  ASSERT_FALSE(tasks->listTaskData.empty());
  EXPECT_EQ(tasks->listTaskData.front()->Id, kDayRoadHandIn) << "claimable again, listed first";
  EXPECT_TRUE(Shown(PathIn(WindowID::TaskWindow,
                           "Center/List/scroll_TaskElement/Viewport/Content/0/quill0/offset/btnGet")));
  Shot("day_tasks_after_five");
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "no error popup on the road";
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e

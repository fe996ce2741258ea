/*
 * Delivers server messages for quests, titles and sign-in to the registered handlers and checks
 * what they leave behind. Results show in three places: task records in DataManager, the player's
 * UserInfoData reached through user_, and a journal that lists popups and events in the order they
 * happened. A test builds a protobuf message, passes it to Deliver and then reads the journal
 * through TakeCalls, which also empties it so that the next check starts clean. Order matters
 * inside a test, because later deliveries act on the records and titles that earlier ones stored.
 */
#include "features/economy/GameTaskProxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "data/DataManager.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/SignIn.pb.h"
#include "proto/client/Title.pb.h"
#include "support/ScriptedMessages.h"

namespace {

namespace pb = com::halcyon::protomsg;
using Calls = std::vector<std::string>;
using Rows = std::vector<std::vector<int32_t>>;

// Sample quest rows: 1 to 3 daily, 101 and 102 weekly, 201 an achievement
// with a reward, 203 one without.
constexpr int32_t kDaily = 1;
constexpr int32_t kOtherDaily = 2;
constexpr int32_t kWeekly = 101;
constexpr int32_t kRewardedAchievement = 201;
constexpr int32_t kBareAchievement = 203;

// Fills a message in place, so the same code serves an element of a repeated field and the single
// quest inside a reward reply.
void FillQuest(pb::QuestPB& quest, int32_t id, pb::EQuestStatus status, int32_t progress = 0, int32_t exp = 0) {
  quest.set_id(id);
  quest.set_status(status);
  quest.set_progress(progress);
  quest.set_exp(exp);
  quest.set_finishtime(1700000000000);
}
void AddQuest(google::protobuf::RepeatedPtrField<pb::QuestPB>& quests, int32_t id, pb::EQuestStatus status,
              int32_t progress = 0, int32_t exp = 0) {
  FillQuest(*quests.Add(), id, status, progress, exp);
}

// Looks the record up afresh on each call and gives null when none is stored, which is how the
// tests see that a task was removed or never added.
const TaskSvrData* Task(int32_t id) { return DataManager::Get<TaskSvrData>(RecordKey::Int(id)); }

// The listener behind the connection with the sample quest table and a
// player record, its popups, cards and events in one journal.
class GameTaskProxyTest : public ::testing::Test {
 protected:
  GameTaskProxyTest() {
    testsupport::ScriptedMessages::LoadSampleTable("quest");
    auto user = std::make_shared<UserInfoData>();
    // The raw pointer is taken before the move below empties the shared pointer. The tests write
    // and read through it, so they rely on DataManager keeping this same object.
    user_ = user.get();
    DataManager::AddOrUpdateSvrData(std::move(user));
    for (const char* code : {GameEmailEvents::GetTaskUpdate, GameEmailEvents::GetTaskReward,
                             UserInfoEvents::ChangeTitle, UserInfoEvents::SignIn}) {
      messages_.Watch(code);
    }
  }

  // Puts all the given quests into one message, each with progress 3 and experience 40. Later
  // checks rely on these two numbers to tell stored values from those of a newer reply.
  void Update(const std::vector<std::pair<int32_t, pb::EQuestStatus>>& quests) {
    pb::SCQuestUpdate update;
    for (const auto& [id, status] : quests) AddQuest(*update.mutable_quests(), id, status, 3, 40);
    messages_.Deliver(pb::SC_QUEST_UPDATE, update);
  }
  Calls TakeCalls() {
    // The journal is copied before it is cleared; a reference would be emptied along with it.
    Calls calls = messages_.Calls();
    messages_.Calls().clear();
    return calls;
  }

  testsupport::ScriptedMessages messages_{[](NetListenerRegistry& registry) { return GameTaskProxy::AddTo(registry); }};
  UserInfoData* user_ = nullptr;
};

TEST_F(GameTaskProxyTest, AnUpdateMapsTheQuestStatusAndKeepsTheStoredRecord) {
  struct Case {
    int status;
    int32_t stored;
  };
  // Stored numbers do not follow the course of a quest: in progress becomes 2, finished becomes 1
  // and rewarded becomes 3. The raw value 7 is stored as 3 as well.
  for (const Case& c : {Case{pb::EQS_InProgress, 2}, Case{pb::EQS_Finish, 1}, Case{pb::EQS_Reward, 3}, Case{7, 3}}) {
    Update({{kDaily, static_cast<pb::EQuestStatus>(c.status)}});
    ASSERT_NE(Task(kDaily), nullptr);
    EXPECT_EQ(Task(kDaily)->Status, c.stored) << "quest status " << c.status;
  }
  const TaskSvrData* held = Task(kDaily);
  Update({{kDaily, pb::EQS_Finish}});
  EXPECT_EQ(Task(kDaily), held) << "an update changes the stored record in place";
  EXPECT_EQ(held->progress, 3);
  EXPECT_EQ(held->Exp, 40);
  ASSERT_NE(held->TaskCsv, nullptr);
  // The journal was not taken since the start, so it holds one event for each of the four cases in
  // the loop and one for the update after it.
  EXPECT_EQ(TakeCalls(), Calls(5, "event GetTaskUpdate"));
}

TEST_F(GameTaskProxyTest, AFinishedAchievementWithoutRewardsIsAnnouncedAndTakenOnUpdateButSilentlyOnReset) {
  // Both quests arrive as finished. The one without a reward has nothing to claim and is stored as
  // done at once, after its announcement; the other stays finished until its reward is taken. One
  // event covers the whole message.
  Update({{kBareAchievement, pb::EQS_Finish}, {kRewardedAchievement, pb::EQS_Finish}});
  EXPECT_EQ(TakeCalls(), (Calls{"achieve 203", "event GetTaskUpdate"}));
  EXPECT_EQ(Task(kBareAchievement)->Status, TaskSvrData::kStatusDone);
  EXPECT_EQ(Task(kRewardedAchievement)->Status, TaskSvrData::kStatusFinished);

  // Without this removal the record would still be done from the update above, and the last check
  // would prove nothing about the reset.
  DataManager::Remove<TaskSvrData>(RecordKey::Int(kBareAchievement));
  pb::SCQuestReset reset;
  AddQuest(*reset.mutable_quests(), kBareAchievement, pb::EQS_Finish);
  messages_.Deliver(pb::SC_QUEST_RESET, reset);
  EXPECT_EQ(TakeCalls(), (Calls{"event GetTaskUpdate"}));
  EXPECT_EQ(Task(kBareAchievement)->Status, TaskSvrData::kStatusDone);
}

TEST_F(GameTaskProxyTest, AResetReplacesTheDailyTasksAndLeavesTheOthers) {
  // One task for each way a reset can go: a daily one the reply lists, a daily one it leaves out,
  // a weekly one, and id 999, for which the table has no row to say what kind it is.
  Update({{kDaily, pb::EQS_Finish}, {kOtherDaily, pb::EQS_InProgress}, {kWeekly, pb::EQS_InProgress}, {999, pb::EQS_Finish}});
  TakeCalls();
  pb::SCQuestReset reset;
  // The stored status is finished, so finding it in progress afterwards shows that the reset's
  // version took its place.
  AddQuest(*reset.mutable_quests(), kDaily, pb::EQS_InProgress, 0);
  messages_.Deliver(pb::SC_QUEST_RESET, reset);
  EXPECT_EQ(TakeCalls(), (Calls{"event GetTaskUpdate"}));
  ASSERT_NE(Task(kDaily), nullptr);
  EXPECT_EQ(Task(kDaily)->Status, TaskSvrData::kStatusInProgress);
  EXPECT_EQ(Task(kOtherDaily), nullptr) << "a daily task the reply does not list is gone";
  EXPECT_NE(Task(kWeekly), nullptr);
  EXPECT_NE(Task(999), nullptr) << "a task without a table row stays";
}

TEST_F(GameTaskProxyTest, ARewardReplyUpdatesAStoredTaskAndIgnoresAnUnknownOne) {
  pb::SCQuestReward reward;
  // Progress 5 and experience 99 differ from the 3 and 40 that Update stores. After the reply
  // progress reads 5 but experience still reads 40, so the reply's experience is not taken over.
  FillQuest(*reward.mutable_quest(), kDaily, pb::EQS_Reward, 5, 99);
  pb::ItemView* view = reward.add_items();
  view->set_csvid(100001);
  view->set_count(5000);
  messages_.Deliver(pb::SC_QUEST_REWARD, reward);
  EXPECT_TRUE(TakeCalls().empty()) << "no popup and no event for a task not stored";
  EXPECT_EQ(Task(kDaily), nullptr);

  Update({{kDaily, pb::EQS_Finish}});
  TakeCalls();
  // The same message as before, now with the task stored, so the stored task alone accounts for
  // the popup and the event.
  messages_.Deliver(pb::SC_QUEST_REWARD, reward);
  EXPECT_EQ(TakeCalls(), (Calls{"getProp", "event GetTaskReward"}));
  EXPECT_EQ(messages_.Windows().rewardRows.back(), (Rows{{100001, 5000, 0}}));
  EXPECT_EQ(Task(kDaily)->Status, TaskSvrData::kStatusDone);
  EXPECT_EQ(Task(kDaily)->progress, 5);
  EXPECT_EQ(Task(kDaily)->Exp, 40) << "the experience stays";
}

TEST_F(GameTaskProxyTest, TitlesAreAddedNotWornChangedDownThenUpAndRemoved) {
  // The pair holds whether the title is worn and its time. Title 7 starts worn so that the update
  // can be seen to take it off, and its new time is 20, from the time field and not the expiry of
  // 30.
  user_->dicTitle.insert_or_assign(7, UserInfoData::TitleEntry{true, 10});
  pb::SCTitleUpdate update;
  update.mutable_title()->set_id(7);
  update.mutable_title()->set_time(20);
  update.mutable_title()->set_expiretime(30);
  messages_.Deliver(pb::SC_HUMAN_TITLE_UPDATE, update);
  update.mutable_title()->set_id(8);
  messages_.Deliver(pb::SC_HUMAN_TITLE_UPDATE, update);
  EXPECT_EQ(user_->dicTitle.at(7), (UserInfoData::TitleEntry{false, 20}));
  EXPECT_EQ(user_->dicTitle.at(8), (UserInfoData::TitleEntry{false, 20}));
  EXPECT_TRUE(TakeCalls().empty()) << "a title update raises nothing";

  struct Change {
    int32_t down;
    int32_t up;
    bool sevenWorn;
    bool eightWorn;
  };
  // The cases run in sequence on the same player, each starting from the state the last one left.
  // With 7 both down and up, the title ends worn because taking off comes before putting on. The
  // unknown pair 55 and 66 changes no title, yet the event is still raised.
  for (const Change& c : {Change{0, 7, true, false}, Change{7, 7, true, false}, Change{7, 8, false, true},
                          Change{55, 66, false, true}}) {
    pb::SCHumanChangeTitle change;
    change.set_downtitleid(c.down);
    change.set_uptitleid(c.up);
    messages_.Deliver(pb::SC_HUMAN_CHANGE_TITLE, change);
    EXPECT_EQ(user_->dicTitle.at(7).first, c.sevenWorn) << c.down << " down, " << c.up << " up";
    EXPECT_EQ(user_->dicTitle.at(8).first, c.eightWorn) << c.down << " down, " << c.up << " up";
    EXPECT_EQ(TakeCalls(), (Calls{"event ChangeTitle"}));
  }
  EXPECT_EQ(user_->dicTitle.size(), 2u) << "unknown ids are never added";

  pb::SCTitleDel removal;
  removal.add_titleid(7);
  // Id 66 is not among the player's titles; it is passed over, and the one event still follows.
  removal.add_titleid(66);
  messages_.Deliver(pb::SC_HUMAN_TITLE_DEL, removal);
  EXPECT_FALSE(user_->dicTitle.contains(7));
  EXPECT_TRUE(user_->dicTitle.contains(8));
  EXPECT_EQ(TakeCalls(), (Calls{"event ChangeTitle"}));
}

TEST_F(GameTaskProxyTest, ASignInStoresTheDayAndShowsTheRewardsAndOneWithoutItsDayIsIgnored) {
  // A default message has no sign-in part set, and the handler must drop it whole: no popup, no
  // event, and the day stays 0.
  messages_.Deliver(pb::SC_HUMAN_SIGN_IN, pb::SCSignIn());
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(user_->signDay, 0);

  pb::SCSignIn reply;
  reply.mutable_signin()->set_day(3);
  reply.mutable_signin()->set_time(1700000000000);
  messages_.Deliver(pb::SC_HUMAN_SIGN_IN, reply);
  EXPECT_EQ(TakeCalls(), (Calls{"getProp", "event SignIn"}));
  EXPECT_EQ(messages_.Windows().rewardRows.back(), Rows{}) << "the popup opens also without items";
  EXPECT_EQ(user_->signDay, 3);
  EXPECT_EQ(user_->signTime, 1700000000000);
}

}  // namespace

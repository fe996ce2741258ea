#include <chrono>
#include <ctime>
#include <functional>
#include <map>

#include "GameDays.h"
#include "GameHandlerAreas.h"
#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/SignIn.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using std::chrono::seconds;
using testsupport::kDailyCatches;
constexpr int32_t kTowerWeek = 101;
constexpr int32_t kMonthCard = 1001;

// The game server's days, played by a bare client on the servers' clock,
// moved on by the tests: the day's start at 05:00 with the client in the
// game and away, Monday's, the sign-in's day and a card's last calendar
// day.
class SandboxDaysTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }

  void ChangeRole(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, change));
  }
  // To the first second of the next game day, or of the next game week.
  void PassToTheNextDay() { PassServerTime(seconds(sandbox::NextGameDayStart(ServerNow()) - ServerNow())); }
  void PassToTheNextWeek() {
    int64_t at = ServerNow();
    const int64_t week = sandbox::GameWeek(at);
    while (sandbox::GameWeek(at) == week) at = sandbox::NextGameDayStart(at);
    PassServerTime(seconds(at - ServerNow()));
  }

  // One catch that finds nothing; the catches left after it.
  int32_t CatchNothing() {
    ChangeRole([](sandbox::Role& role) { role.dice.Fix({100}); });
    probe_->Send(pb::CS_PET_CATCH, pb::CSPetCatch());
    const auto caught = probe_->Expect<pb::SCPetCatch>(pb::SC_PET_CATCH);
    EXPECT_TRUE(caught);
    return caught ? caught->ishengyucount() : -1;
  }
  // A paid reset of the daily tasks; false when the server refused it with
  // the text of a reset already used today.
  bool ResetTasks() {
    probe_->Send(pb::CS_QUEST_RESET, pb::CSQuestReset());
    const auto reply = probe_->Next();
    if (reply && reply->id == pb::SC_HUMAN_TEXT_CODE) {
      pb::SCHumanTextCode code;
      EXPECT_TRUE(code.ParseFromString(reply->body));
      EXPECT_EQ(code.id(), sandbox::kTaskResetUsed);
      return false;
    }
    EXPECT_TRUE(reply && reply->id == pb::SC_ITEM_UPDATE) << "the gold paid first";
    ExpectProps();
    EXPECT_EQ(ExpectProps()[pb::DAILY_QUEST_RESET_NUM], 1);
    EXPECT_TRUE(probe_->Expect<pb::SCQuestReset>(pb::SC_QUEST_RESET));
    return true;
  }
  void ExpectDailyRefresh() {
    const auto refresh = probe_->Expect<pb::SCHumanDailyRefresh>(pb::SC_HUMAN_DAILY_REFRESH);
    ASSERT_TRUE(refresh);
    EXPECT_EQ(refresh->petshengyucatchcount(), kDailyCatches);
    EXPECT_EQ(refresh->quests_size(), 4) << "the sample daily tasks";
    for (const pb::QuestPB& quest : refresh->quests()) EXPECT_EQ(quest.status(), pb::EQS_InProgress) << quest.id();
    EXPECT_TRUE(refresh->has_stage());
    EXPECT_EQ(refresh->shop().buynum(), 0);
  }
  void ExpectDayCountersAtZero() {
    const std::map<int, int64_t> counters = ExpectProps();
    EXPECT_EQ(counters.size(), 7u);
    for (const auto& [type, value] : counters) EXPECT_EQ(value, 0) << type;
  }
  void Heartbeat() { ASSERT_TRUE(probe_->Send(pb::CS_HEART_BEAT, pb::CSHeartbeat())); }
};

// With the client in the game, the first request after 05:00 comes after
// the day's refresh: the catches are back at the day's number, the daily
// tasks new, the day's reset of them open again; before it a second reset
// in the day is refused.
TEST_F(SandboxDaysTest, AConnectedRoleGetsTheDaysRefreshAtFive) {
  EXPECT_EQ(detail_.pets().ishengyucatchcount(), kDailyCatches);
  EXPECT_EQ(CatchNothing(), kDailyCatches - 1);
  ASSERT_TRUE(ResetTasks());
  EXPECT_FALSE(ResetTasks()) << "one reset a day";

  PassToTheNextDay();
  Heartbeat();
  ExpectDailyRefresh();
  ExpectDayCountersAtZero();
  EXPECT_TRUE(probe_->Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT));
  EXPECT_TRUE(ResetTasks()) << "a new day's reset";
  EXPECT_EQ(CatchNothing(), kDailyCatches - 1);
}

// The server's loop turns a player in the game at the day's start, before
// the client asks for anything.
TEST_F(SandboxDaysTest, TheLoopTurnsAPlayerInTheGameWithoutARequest) {
  EXPECT_EQ(CatchNothing(), kDailyCatches - 1);
  PassToTheNextDay();
  // Anything that wakes the loop; the clock it waits on is the system's.
  server_.Push(kUserId + 1, pb::SC_HEART_BEAT, pb::SCHeartbeat());
  ExpectDailyRefresh();
  ExpectDayCountersAtZero();
}

// A role away over Monday's 05:00 finds the new day and the new week in
// the snapshot when it enters, and gets no refresh after it.
TEST_F(SandboxDaysTest, ARoleAwayOverMondayFindsTheNewDayAndWeekOnEntry) {
  ChangeRole([](sandbox::Role& role) {
    role.pets.catchesLeft = 0;
    role.quests.resets = 1;
    role.quests.counted[kTowerWeek] = 5;
    role.arena.used = 3;
  });
  probe_.reset();
  PassToTheNextWeek();
  probe_ = std::make_unique<GameClientProbe>(server_->GamePort(), config_.bodyKey);
  ASSERT_TRUE(probe_->Connected());
  Enter();
  EXPECT_EQ(detail_.pets().ishengyucatchcount(), kDailyCatches);
  for (const pb::QuestPB& quest : detail_.quests()) {
    if (quest.id() == kTowerWeek) {
      EXPECT_EQ(quest.progress(), 0) << "the week's tasks start over";
    }
  }
  for (const pb::HumanPropLongPB& prop : detail_.longprops()) {
    if (prop.type() == pb::DAILY_QUEST_RESET_NUM || prop.type() == pb::ARENA_NUM) {
      EXPECT_EQ(prop.value(), 0);
    }
  }
  Heartbeat();
  EXPECT_TRUE(probe_->Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT)) << "nothing more to tell";
}

// With the client in the game at Monday's 05:00 the week's refresh follows
// the day's.
TEST_F(SandboxDaysTest, AConnectedRoleGetsTheWeeksRefreshOnMonday) {
  ChangeRole([](sandbox::Role& role) { role.quests.counted[kTowerWeek] = 5; });
  PassToTheNextWeek();
  Heartbeat();
  ExpectDailyRefresh();
  const auto weekly = probe_->Expect<pb::SCHumanWeeklyRefresh>(pb::SC_HUMAN_WEEKLY_REFRESH);
  ASSERT_TRUE(weekly);
  EXPECT_EQ(weekly->quests_size(), 2) << "the sample weekly tasks";
  for (const pb::QuestPB& quest : weekly->quests()) EXPECT_EQ(quest.progress(), 0) << quest.id();
  ExpectDayCountersAtZero();
  EXPECT_TRUE(probe_->Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT));
}

// The days are signed one a game day: the next day's sign-in opens at
// 05:00, not at midnight.
TEST_F(SandboxDaysTest, TheNextDayIsSignedFromFive) {
  const auto signIn = [this](int32_t day) {
    pb::CSSignIn sign;
    sign.set_day(day);
    probe_->Send(pb::CS_HUMAN_SIGN_IN, sign);
    const auto reply = probe_->Next();
    return reply ? reply->id : 0;
  };
  ASSERT_EQ(signIn(1), pb::SC_HUMAN_SIGN_IN);
  ExpectStacks();
  ExpectProps();
  // Past midnight, before five.
  PassServerTime(seconds(sandbox::NextGameDayStart(ServerNow()) - ServerNow() - 60));
  EXPECT_EQ(signIn(2), pb::SC_HUMAN_TEXT_CODE) << "still the day of the first";
  PassServerTime(seconds(60));
  Heartbeat();
  ExpectDailyRefresh();
  ExpectDayCountersAtZero();
  ASSERT_TRUE(probe_->Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT));
  EXPECT_EQ(signIn(2), pb::SC_HUMAN_SIGN_IN);
}

// A 30-day month card bought 28 calendar days ago: its reward is taken once
// a calendar day, midnight to midnight as the card window counts it (so
// again just past midnight, before the game day turns at 05:00), through
// its last day; past that day's midnight it has run out.
TEST_F(SandboxDaysTest, ACardGivesItsRewardOnceACalendarDayThroughItsLastDay) {
  const int64_t now = ServerNow();
  ChangeRole([now](sandbox::Role& role) { role.charge.cards[kMonthCard] = {now - 28 * 86'400, 0}; });
  pb::CSChargeCardReceive receive;
  receive.set_shopid(kMonthCard);
  const auto claimed = [&] {
    // Whatever a day's turn on the way told is read first.
    Heartbeat();
    EXPECT_TRUE(probe_->Expect<pb::SCHeartbeat>(pb::SC_HEART_BEAT));
    probe_->Send(pb::CS_CHARGE_CARD_RECEIVE, receive);
    const auto reply = probe_->Next();
    if (!reply || reply->id != pb::SC_ITEM_UPDATE) return false;
    ExpectProps();
    return probe_->Expect<pb::SCChargeCardReceive>(pb::SC_CHARGE_CARD_RECEIVE).has_value();
  };
  const auto passToMidnight = [this] {
    const std::time_t at = ServerNow();
    std::tm local {};
    ::localtime_r(&at, &local);
    ++local.tm_mday;
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    local.tm_isdst = -1;
    PassServerTime(seconds(std::mktime(&local) - ServerNow()));
  };
  EXPECT_TRUE(claimed()) << "its 29th day";
  EXPECT_FALSE(claimed()) << "once a day";
  passToMidnight();
  EXPECT_TRUE(claimed()) << "its last day, before five";
  passToMidnight();
  EXPECT_FALSE(claimed()) << "run out";
}

}  // namespace
}  // namespace e2e

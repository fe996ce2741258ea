/*
 * Feeds server messages to GameServerProxy: login, heartbeat and reconnect replies, error codes,
 * notices, property updates and the daily and weekly refreshes. Most tests hand the message over
 * with ToServer and then look at the store, the recorded calls, the messages sent and the state of
 * the socket. Popups are only recorded, so a test plays the player's OK by calling the stored
 * confirm function. The purchase tests also rely on the queue in PurchaseReports, which is shared
 * state and has to be cleared between tests. One login test takes the longer way, through
 * encrypted frames on a fake connection.
 */
#include "net/GameServerProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TimeManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/PendingPurchase.h"
#include "data/records/PetTeamData.h"
#include "data/records/RecordFixtures.h"
#include "data/records/ServerNoticeSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/ActivityBuffCsvData.h"
#include "data/tables/ErrorCodeCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "net/GameRoleProxy.h"
#include "net/NetAPI.h"
#include "net/PurchaseReports.h"
#include "net/listeners/ListenerFixture.h"
#include "net/support/ScriptedGameServer.h"
#include "proto/client/ActivitiesBuff.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"
#include "support/ArchiveFolder.h"

namespace listenertest {
namespace {

namespace pb = com::halcyon::protomsg;

void AddText(int32_t id, const std::string& text) { AddRow<SysZhCNCsvData>(4, {{0, std::to_string(id)}, {1, text}}); }

// A code leads to its words in two steps: its own row names a text id, and the text table holds
// the text under that id. Both rows are added here, since leaving out the code's row is how other
// cases reach the plain number popup.
void AddErrorCode(int32_t code, int32_t textId, const std::string& text) {
  AddRow<ErrorCodeCsvData>(3, {{0, std::to_string(code)}, {1, std::to_string(textId)}});
  AddText(textId, text);
}

pb::SCHumanTextCode TextCode(int32_t code) {
  pb::SCHumanTextCode message;
  message.set_id(code);
  return message;
}

pb::SCEnterGameFail EnterFail(int32_t code) {
  pb::SCEnterGameFail message;
  message.set_id(code);
  return message;
}

// Adds the quest to the reply, not to the store; it becomes a task only once the proxy has handled
// the message.
void AddQuest(google::protobuf::RepeatedPtrField<pb::QuestPB>& quests, int32_t id) {
  auto* quest = quests.Add();
  quest->set_id(id);
  quest->set_status(pb::EQS_InProgress);
}

// Builds the record from a QuestPB through ApplyQuest, then stores it. The result of ApplyQuest is
// dropped, so the task is stored whatever it returns. Tests add the task's table row before
// calling this.
void StoreTask(int32_t id) {
  auto task = std::make_shared<TaskSvrData>();
  pb::QuestPB quest;
  quest.set_id(id);
  static_cast<void>(task->ApplyQuest(quest));
  DataManager::AddOrUpdateSvrData(task);
}

using GameServerProxyTest = ListenerFixture;

// Both proxies are registered before the counts are taken. A count of 1 for each id therefore also
// shows that the two lists share no id and that the refused second AddTo added nothing.
TEST_F(GameServerProxyTest, ListensToItsThirteenIdsInOrderAndRegistersThroughTheRegistry) {
  EXPECT_EQ(server_->ListNetMessageInterests(),
            (std::vector<int32_t>{4, 2, 202, 203, 204, 207, 205, 101, 208, 211, 232, 234, 103}));
  ASSERT_TRUE(GameServerProxy::AddTo(registry_));
  ASSERT_TRUE(GameRoleProxy::AddTo(registry_));
  EXPECT_FALSE(GameServerProxy::AddTo(registry_));
  manager_->RegistAllListener();
  for (int32_t id : server_->ListNetMessageInterests()) EXPECT_EQ(manager_->ListenerCount(id), 1u) << id;
  for (int32_t id : role_.ListNetMessageInterests()) EXPECT_EQ(manager_->ListenerCount(id), 1u) << id;
}

TEST_F(GameServerProxyTest, TheLoginRoadThroughTheConnectionRaisesBothLoginEvents) {
  // The listeners have to be in place before the first frame arrives, as the messages below reach
  // the proxy only through the manager.
  ASSERT_TRUE(GameServerProxy::AddTo(registry_));
  manager_->RegistAllListener();
  LogIn();
  ConnectFake();
  auto cipher = platform::DesCipher::FromText(nettest::kTestKey).Value();
  // Builds a frame the way the server sends it: serialize, encrypt, then put a header in front.
  // The header carries the length of the encrypted body, which can differ from the plain length
  // because DES works in blocks of 8 bytes.
  auto deliver = [&](int32_t id, const google::protobuf::MessageLite& message) {
    const std::string body = message.SerializeAsString();
    const auto encrypted = cipher.Encrypt(std::vector<uint8_t>(body.begin(), body.end()));
    fakes_.at(0)->Deliver(
        nettest::GameServerConnection::RawFrame(static_cast<int32_t>(encrypted.size()), id, 5, encrypted));
  };
  pb::SCEnterGameSuccess success;
  success.set_userid(4711);
  deliver(pb::SC_ENTER_GAME_SUCCESS, success);
  pb::SCHumanDetailInfo detail;
  detail.mutable_human()->set_userid(4711);
  detail.mutable_human()->set_name("勇者");
  deliver(pb::SC_HUMAN_DETAIL_INFO, detail);
  // Both messages are delivered before any frame runs, and their effects are checked only after
  // two frames.
  Frames(2);

  EXPECT_EQ(Events(), (std::vector<std::string>{"EnterGameSuccess", "GetUserInfoSuccess"}));
  EXPECT_TRUE(Logged("202  SC_ENTER_GAME_SUCCESS"));
  EXPECT_TRUE(Logged("进入游戏服成功  UserId = 4711"));
  EXPECT_EQ(Player()->Name, "勇者");
  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);
}

TEST_F(GameServerProxyTest, AHeartbeatReplyAllowsHeartbeatsAgainAfterADisconnect) {
  ConnectFake();
  // Set to true first, so that the false below is known to come from the disconnect, and the true
  // after it from the reply.
  TimeManager::GetSingleton()->getHeartBeatBack = true;
  manager_->DisConnect();
  ASSERT_FALSE(TimeManager::GetSingleton()->getHeartBeatBack);
  ToServer(pb::SC_HEART_BEAT, pb::SCHeartbeat());
  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);
  EXPECT_TRUE(Logged("2  SC_HEART_BEAT"));
}

// The one message sent is the request for the server time. Anything else the proxy sent after a
// reconnect would raise the count above 1.
TEST_F(GameServerProxyTest, AReconnectReplyAsksForTheServerTimeAndSendsNothingElse) {
  pb::SCReconnect reply;
  reply.set_userid(1);
  ToServer(pb::SC_RECONNECT, reply);
  ASSERT_EQ(sender_.sent.size(), 1u);
  EXPECT_EQ(sender_.sent[0].msgID, pb::CS_GAME_TIME_UPDATE);
}

// A forced-logout code disconnects at once only when the client has its
// text; confirming the popup always resets the store and returns to login.
TEST_F(GameServerProxyTest, ForcedLogoutCodesDisconnectWithTheirRowAndAlwaysReturnToLogin) {
  // Seven codes, each with and without its text, make fourteen rounds on the same manager. Each
  // round therefore has to restore the store, the socket and the recorded calls itself.
  for (const int32_t code : {19, 20, 21, 54, 55, 1011, 1012}) {
    for (const bool withRow : {true, false}) {
      SCOPED_TRACE(std::to_string(code) + (withRow ? " with row" : " without row"));
      // Also drops the error row of the round before, so a round without a row really finds none.
      DataManager::ReleaseStore();
      LogIn();
      if (withRow) AddErrorCode(code, 5000 + code, "你已被迫下线");
      // A round with a row ends without a socket and one without a row leaves it open, so a new
      // connection is made only when it is needed.
      if (!manager_->HasSocket()) ConnectFake();
      calls_.clear();
      popups_.clear();

      ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(code));

      EXPECT_EQ(manager_->HasSocket(), !withRow);
      // Without a row the popup falls back to the bare code, for example 错误码 19. The log line
      // checked below names the code in both kinds of round.
      const std::string text = withRow ? "你已被迫下线" : "错误码 " + std::to_string(code);
      ASSERT_EQ(calls_, std::vector<std::string>{"popup " + text});
      EXPECT_NE(Player(), nullptr) << "nothing is reset before the player confirms";
      // Checked before the call because calling an empty function would throw.
      ASSERT_TRUE(popups_[0].confirm);
      popups_[0].confirm();
      EXPECT_EQ(calls_, (std::vector<std::string>{"popup " + text, "loadScene0", "returnLogin"}));
      EXPECT_EQ(Player(), nullptr);
      EXPECT_TRUE(Logged("错误码 " + std::to_string(code)));
    }
  }
}

// Code 1370 has a text and code 33 has none, but both behave alike otherwise: the socket stays
// open and the popup carries no confirm function, so OK has nothing to run.
TEST_F(GameServerProxyTest, OtherTextCodesShowTheirTextAndOkOnlyCloses) {
  LogIn();
  ConnectFake();
  calls_.clear();
  AddErrorCode(1370, 7001, "购买失败");

  ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(1370));
  ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(33));

  EXPECT_TRUE(manager_->HasSocket());
  EXPECT_EQ(calls_, (std::vector<std::string>{"popup 购买失败", "popup 错误码 33"}));
  ASSERT_EQ(popups_.size(), 2u);
  EXPECT_FALSE(popups_[0].confirm);
  EXPECT_FALSE(popups_[1].confirm);
}

// The pending purchases of an account in its own archive folder.
class PurchaseCodeTest : public GameServerProxyTest {
 protected:
  // The account is logged in before any purchase is kept, and the queue of reports is emptied
  // because it is static and may hold reports from an earlier test.
  void SetUp() override {
    GameServerProxyTest::SetUp();
    LogIn(4711, "buyer");
    PurchaseReports::Clear();
  }
  void TearDown() override {
    PurchaseReports::Clear();
    GameServerProxyTest::TearDown();
  }
  // A purchase kept and reported, as the SDK's callbacks leave it.
  static void Report(const std::string& orderId) {
    // Order id and receipt are the second and last of the five fields. For order-a the record ends
    // in order-a-receipt, the same receipt the report below passes on.
    ASSERT_TRUE(PendingPurchase::Keep("p," + orderId + ",x,tx," + orderId + "-receipt"));
    // The report joins the queue of those waiting for an answer. The record is kept first, so a
    // code that answers the report finds something to remove.
    NetAPI::ChargeSuccess(orderId + "-receipt", orderId, "tx");
  }
  // Reads the stored purchases again on each call, so the result is what is on record now and not
  // what the queue of reports still expects.
  [[nodiscard]] static std::vector<std::string> Kept() {
    std::vector<std::string> orders;
    for (const PendingPurchase& purchase : PendingPurchase::ReadStored()) orders.push_back(purchase.orderId);
    return orders;
  }
  // As a member it is made before SetUp and destroyed after TearDown, so the folder exists for as
  // long as purchases are kept or read.
  testsupport::ArchiveFolder archive_{"listener-archive"};
};

TEST_F(PurchaseCodeTest, OnlyTheSettlingCodesRemoveTheReportedPurchase) {
  // The codes come in pairs on either side of an edge: 1360 keeps the record and 1361 removes it,
  // 1367 removes and 1368 keeps, and likewise for 1375 with 1376 and 1378 with 1379.
  const std::pair<int32_t, bool> cases[] = {{1360, false}, {1361, true}, {1367, true}, {1368, false},
                                            {1375, false}, {1376, true}, {1378, true}, {1379, false}};
  for (const auto& [code, removes] : cases) {
    PurchaseReports::Clear();
    // The same order is kept again in each round. A record left by a round that removed nothing
    // must not survive beside it, or the next settling code would not leave the list empty.
    Report("order");
    ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(code));
    EXPECT_EQ(Kept().empty(), removes) << code;
  }
  EXPECT_EQ(popups_.size(), std::size(cases)) << "the popup is shown as well";
}

// Reports are answered in the order they were sent: each code removes the
// record of the oldest report still waiting and leaves the others; a code
// with none waiting (the report went out on an older connection) removes
// nothing, and a new connection forgets what the old one left waiting.
TEST_F(PurchaseCodeTest, ACodeRemovesOnlyThePurchaseOfTheReportItAnswers) {
  Report("order-a");
  Report("order-b");
  Report("order-c");
  // Three reports are waiting, so this code answers the oldest, order-a, although the message
  // itself names no order.
  ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(1363));
  EXPECT_EQ(Kept(), (std::vector<std::string>{"order-b", "order-c"}));
  // Takes order-b out of the queue but leaves its record, so the next code falls to order-c.
  PurchaseReports::Answered("order-b");
  ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(1361));
  EXPECT_EQ(Kept(), (std::vector<std::string>{"order-b"})) << "order-b's report was answered already";
  // Nothing is waiting any more. The record of order-b is still there, but the code must not be
  // matched to it.
  ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(1361));
  EXPECT_EQ(Kept(), (std::vector<std::string>{"order-b"}));

  Report("order-d");
  ASSERT_EQ(PurchaseReports::Waiting(), 1u);
  // Opening a connection empties the queue, so a code that arrives on it cannot remove order-d by
  // mistake.
  ConnectFake();
  EXPECT_EQ(PurchaseReports::Waiting(), 0u);
}

TEST_F(GameServerProxyTest, WildBossCodesAskForThePanelAndCode57OpensTheNoticesWithoutPopup) {
  // Each of the four codes shows its popup, but only two of them also ask for the panel. The test
  // fixes that number and not which codes they are.
  for (const int32_t code : {2000, 2001, 2004, 2005}) ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(code));
  ASSERT_EQ(sender_.sent.size(), 2u);
  EXPECT_EQ(sender_.sent[0].msgID, pb::CS_WILD_BOSS_PANEL);
  EXPECT_EQ(sender_.sent[1].msgID, pb::CS_WILD_BOSS_PANEL);
  EXPECT_EQ(popups_.size(), 4u);

  calls_.clear();
  ToServer(pb::SC_HUMAN_TEXT_CODE, TextCode(57));
  EXPECT_EQ(calls_, std::vector<std::string>{"open 9"});
  ASSERT_EQ(windowArgs_.back().size(), 1u);
  // The notices window is opened with the single argument 1.
  EXPECT_EQ(std::any_cast<int32_t>(windowArgs_.back()[0]), 1);
}

TEST_F(GameServerProxyTest, EnterGameFailuresShowTheirPopupOrTheNotices) {
  LogIn();
  ConnectFake();
  calls_.clear();
  // Failure 61 takes its words straight from the text table under this id and needs no error row,
  // unlike failure 13 below. Failure 12 has neither, so its popup shows the number.
  AddText(GameServerProxy::kEnterFailLogoutText, "登录已失效");
  AddErrorCode(13, 7013, "服务器维护中");

  ToServer(pb::SC_ENTER_GAME_FAIL, EnterFail(12));
  ToServer(pb::SC_ENTER_GAME_FAIL, EnterFail(13));
  ToServer(pb::SC_ENTER_GAME_FAIL, EnterFail(57));
  ToServer(pb::SC_ENTER_GAME_FAIL, EnterFail(61));

  EXPECT_EQ(calls_,
            (std::vector<std::string>{"popup 错误码 = 12", "popup 服务器维护中", "open 9", "popup 登录已失效"}));
  EXPECT_TRUE(Logged("进入游戏服失败  错误码 = 61"));
  EXPECT_FALSE(popups_[0].confirm);
  EXPECT_TRUE(manager_->HasSocket());
  // Index 2 belongs to failure 61, since failure 57 opened the notices and added no popup. Here
  // the socket is closed only once the player confirms, while a forced-logout code with a row
  // closes it at once.
  ASSERT_TRUE(popups_[2].confirm);
  popups_[2].confirm();
  EXPECT_FALSE(manager_->HasSocket());
  EXPECT_EQ(calls_.back(), "returnLogin");
  EXPECT_NE(Player(), nullptr) << "failure 61 returns to login without resetting the store";
  EXPECT_TRUE(Events().empty());
}

TEST_F(GameServerProxyTest, NoticesReplaceTheTableOnlyWhenTheReplyParses) {
  LogIn();
  // The read mark is saved before the reply comes, so IsRead has to be worked out from it while
  // the notices are stored: true for id 2 and false for id 1.
  GlobalData::SaveServerNoticeRead(2);
  pb::SCNoticeGet reply;
  for (const int32_t id : {1, 2}) {
    auto* notice = reply.add_notices();
    notice->set_id(id);
    notice->set_title("标题" + std::to_string(id));
    notice->set_content("内容");
    notice->set_createtime(100 + id);
    notice->set_effecttime(200 + id);
  }
  ToServer(pb::SC_NOTICE_GET, reply);
  ASSERT_EQ(DataManager::GetTable<ServerNoticeSvrData>()->Size(), 2u);
  const ServerNoticeSvrData* first = DataManager::Get<ServerNoticeSvrData>(1);
  EXPECT_EQ(first->Title, "标题1");
  EXPECT_EQ(first->Content, "内容");
  EXPECT_EQ(first->CreateTime, 101);
  EXPECT_EQ(first->EffectTime, 201);
  EXPECT_FALSE(first->IsRead);
  EXPECT_TRUE(DataManager::Get<ServerNoticeSvrData>(2)->IsRead);

  // A body that cannot be parsed must leave the old table alone, so the table may be cleared only
  // after parsing. No event is raised either: the two checked at the end belong to the full reply
  // and the empty one.
  DeliverBytes(*server_, pb::SC_NOTICE_GET, {0x0a, 0x09, 0x08});
  EXPECT_EQ(DataManager::GetTable<ServerNoticeSvrData>()->Size(), 2u) << "a broken reply keeps the notices";

  // An empty reply does parse and replaces the notices with none, which leaves no table at all.
  ToServer(pb::SC_NOTICE_GET, pb::SCNoticeGet());
  EXPECT_EQ(DataManager::GetTable<ServerNoticeSvrData>(), nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"GetServerAnnounce", "GetServerAnnounce"}));
}

// Keeps the properties in the order given, so a test can put several changes into one update.
pb::SCHumanPropLongUpdate Props(std::initializer_list<std::pair<pb::EHumanPropLong, int64_t>> props) {
  pb::SCHumanPropLongUpdate update;
  for (const auto& [type, value] : props) {
    auto* prop = update.add_props();
    prop->set_type(type);
    prop->set_value(value);
  }
  return update;
}

TEST_F(GameServerProxyTest, APropertyUpdateLeavesTheShownLevelSoTheLevelUpCanPlay) {
  auto user = LogIn();
  // Level and shown level start out equal. The update then raises only the level to 11, and the
  // gap to lastLv is what tells the display that a level-up is still to be played.
  user->level = 10;
  user->lastLv = 10;

  // The gold value 2^31 is one more than an int32 can hold and wraps to INT32_MIN. It is not held
  // at the upper limit.
  ToServer(pb::SC_HUMAN_PROP_LONG_UPDATE, Props({{pb::LEVEL, 11}, {pb::GOLD, (int64_t{1} << 31)}}));
  EXPECT_EQ(Player()->level, 11);
  EXPECT_EQ(Player()->lastLv, 10);
  EXPECT_EQ(Player()->gold, INT32_MIN);

  // The level is not part of this update, yet lastLv moves from 10 to 11, because a deify level
  // above 0 makes the shown level follow the real one.
  ToServer(pb::SC_HUMAN_PROP_LONG_UPDATE, Props({{pb::DEIFY_LEVEL, 2}}));
  EXPECT_EQ(Player()->deifylevel, 2);
  EXPECT_EQ(Player()->lastLv, 11) << "a deified player has no level-up to show";
  EXPECT_EQ(Events(), (std::vector<std::string>{"UserBasePropUpdate", "UserBasePropUpdate"}));
}

// With no player stored, the update creates one with user id 1 so that the coins have somewhere to
// go. Other messages, such as the treasure notice, do nothing in that state.
TEST_F(GameServerProxyTest, APropertyUpdateBeforeAnyLoginMakesAPlaceholderPlayer) {
  ToServer(pb::SC_HUMAN_PROP_LONG_UPDATE, Props({{pb::COIN, 5}}));
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->userId, 1);
  EXPECT_EQ(Player()->coin, 5);
}

TEST_F(GameServerProxyTest, TheDailyRefreshReplacesTheDaysRecordsAndKeepsTheAdventure) {
  // The second number is the kind of task: 1 for the daily tasks that this refresh replaces, 2 for
  // the weekly ones. Task 801 gets no row, so its kind cannot be known and it must stay.
  record_fixtures::AddTaskRow(601, 1, "");
  record_fixtures::AddTaskRow(602, 1, "");
  record_fixtures::AddTaskRow(701, 2, "");
  for (const int32_t id : {601, 602, 701, 801}) StoreTask(id);
  auto user = LogIn();
  user->buyNumType2 = 6;
  user->dicChargePack = {{1, 2}};
  auto pets = std::make_shared<PetTeamData>();
  pets->CatchCount = 1;
  DataManager::AddOrUpdateSvrData(pets);

  pb::SCHumanDailyRefresh refresh;
  auto* adventure = refresh.mutable_stage()->mutable_adventure();
  adventure->set_id(1234);
  // Of the three kinds only the daily dungeon may be stored. The entry of kind none must leave no
  // record under 0, and the adventure entry must not replace stage 1234, which came from its own
  // block.
  for (const pb::EStageType type : {pb::EST_None, pb::EST_Adventure, pb::EST_DungeonDaily}) {
    auto* dungeon = refresh.mutable_stage()->add_dungeon();
    dungeon->set_type(type);
    dungeon->set_num(3);
  }
  // Only the score is sent, so the difficulty reads 0 and has to be stored as that 0.
  refresh.mutable_stage()->mutable_practice()->set_score(9);
  auto* spread = refresh.mutable_stage()->add_spread();
  // Spread boss 7 would be stored under 1000 + 7 = 1007, which is the key checked below.
  spread->set_id(7);
  AddQuest(*refresh.mutable_quests(), 603);
  refresh.set_petshengyucatchcount(5);
  refresh.mutable_signin()->set_day(2);
  refresh.mutable_signin()->set_time(77);

  ToServer(pb::SC_HUMAN_DAILY_REFRESH, refresh);

  const StageSvrData* adventureRecord = DataManager::Get<StageSvrData>(StageSvrData::EST_Adventure);
  ASSERT_NE(adventureRecord, nullptr);
  EXPECT_EQ(adventureRecord->StageId, 1234) << "a dungeon entry of kind 1 must not overwrite the adventure";
  EXPECT_EQ(DataManager::Get<StageSvrData>(0), nullptr);
  ASSERT_NE(DataManager::Get<StageSvrData>(StageSvrData::EST_DungeonDaily), nullptr);
  EXPECT_EQ(DataManager::Get<StageSvrData>(StageSvrData::EST_DungeonDaily)->ChallNum, 3);
  const StageSvrData* practice = DataManager::Get<StageSvrData>(StageSvrData::EST_Practice);
  ASSERT_NE(practice, nullptr);
  EXPECT_EQ(practice->Diff, 0) << "the daily refresh keeps the difficulty as sent";
  EXPECT_EQ(DataManager::Get<StageSvrData>(1007), nullptr) << "no spread bosses at the daily refresh";

  EXPECT_EQ(DataManager::Get<TaskSvrData>(601), nullptr);
  EXPECT_EQ(DataManager::Get<TaskSvrData>(602), nullptr);
  EXPECT_NE(DataManager::Get<TaskSvrData>(603), nullptr);
  EXPECT_NE(DataManager::Get<TaskSvrData>(701), nullptr) << "weekly tasks stay";
  EXPECT_NE(DataManager::Get<TaskSvrData>(801), nullptr) << "tasks without a row stay";
  EXPECT_EQ(DataManager::Get<PetTeamData>(1)->CatchCount, 5);
  EXPECT_EQ(Player()->signDay, 2);
  EXPECT_EQ(Player()->signTime, 77);
  EXPECT_EQ(Player()->buyNumType2, 6) << "without a shop block the purchases stay";
  EXPECT_TRUE(Player()->dicChargePack.empty());
  EXPECT_EQ(Events(), std::vector<std::string>{"UserDailyRefresh"});
}

// Without a player and a pet team the shop count and the catch count have no record to go to. They
// are skipped and no record is made for them, but the tasks are still replaced and the event is
// still raised.
TEST_F(GameServerProxyTest, TheDailyRefreshWithoutPlayerOrPetTeamStillRefreshesTheRest) {
  record_fixtures::AddTaskRow(601, 1, "");
  StoreTask(601);
  pb::SCHumanDailyRefresh refresh;
  refresh.mutable_shop()->set_buynum(2);
  refresh.set_petshengyucatchcount(5);

  ToServer(pb::SC_HUMAN_DAILY_REFRESH, refresh);

  EXPECT_EQ(DataManager::Get<TaskSvrData>(601), nullptr) << "an empty quest list still removes the daily tasks";
  EXPECT_EQ(DataManager::GetTable<PetTeamData>(), nullptr);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(Events(), std::vector<std::string>{"UserDailyRefresh"});

  // The same refresh is sent again, now with a player whose count is 0, which shows that only the
  // missing player kept the 2 from being stored before.
  LogIn()->buyNumType2 = 0;
  ToServer(pb::SC_HUMAN_DAILY_REFRESH, refresh);
  EXPECT_EQ(Player()->buyNumType2, 2);
}

// The handler works in a fixed order: tasks, then the player's data and the activity buff, then
// the event. Daily task 601 must outlast it, the reverse of the daily refresh. The event raised is
// UserDailyRefresh here too.
TEST_F(GameServerProxyTest, TheWeeklyRefreshReplacesWeeklyTasksAndTheActivityBuff) {
  record_fixtures::AddTaskRow(601, 1, "");
  record_fixtures::AddTaskRow(701, 2, "");
  AddRow<ActivityBuffCsvData>(5, {{0, "7"}, {1, "feast"}});
  StoreTask(601);
  StoreTask(701);
  LogIn()->dicChargePack = {{1, 2}};

  pb::SCHumanWeeklyRefresh plain;
  AddQuest(*plain.mutable_quests(), 702);
  ToServer(pb::SC_HUMAN_WEEKLY_REFRESH, plain);
  EXPECT_EQ(DataManager::Get<TaskSvrData>(701), nullptr);
  EXPECT_NE(DataManager::Get<TaskSvrData>(702), nullptr);
  EXPECT_NE(DataManager::Get<TaskSvrData>(601), nullptr);
  EXPECT_TRUE(Player()->dicChargePack.empty());
  EXPECT_FALSE(Player()->ActivityBuff.has_value());
  EXPECT_EQ(Events(), std::vector<std::string>{"UserDailyRefresh"});

  calls_.clear();
  // Adds an activity block. Its buff must be stored and announced before the refresh event, so a
  // listener to the refresh already finds it.
  pb::SCHumanWeeklyRefresh withBuff;
  withBuff.mutable_activities()->set_iactivitiesid(7);
  withBuff.mutable_activities()->set_bopenstate(true);
  ToServer(pb::SC_HUMAN_WEEKLY_REFRESH, withBuff);
  ASSERT_TRUE(Player()->ActivityBuff.has_value());
  EXPECT_EQ(Player()->ActivityBuff->Id, 7);
  EXPECT_EQ(Events(), (std::vector<std::string>{"BuffUpdate", "UserDailyRefresh"}));

  // Removes only the player and keeps the tasks. The message still carries its activity block, but
  // without a player neither of the two events may follow.
  DataManager::RemoveTable<UserInfoData>();
  calls_.clear();
  AddQuest(*withBuff.mutable_quests(), 703);
  ToServer(pb::SC_HUMAN_WEEKLY_REFRESH, withBuff);
  EXPECT_NE(DataManager::Get<TaskSvrData>(703), nullptr);
  EXPECT_TRUE(Events().empty()) << "without a player the weekly refresh ends after the tasks";
}

TEST_F(GameServerProxyTest, TreasureAndActivityBuffNoticesNeedThePlayer) {
  pb::SCActivitiesBuffUpdate buff;
  buff.mutable_activities()->set_iactivitiesid(7);
  ToServer(pb::SC_HUMAN_NEW_TREASURE, pb::SCHumanNewTreasure());
  ToServer(pb::SC_HUMAN_ACTIVITIES_BUFF_UPDATE, buff);
  EXPECT_TRUE(Events().empty());

  LogIn();
  // A message without an activity block changes nothing and raises no event, even with a player
  // stored: the BuffUpdate in the list at the end comes from the later message with id 7.
  ToServer(pb::SC_HUMAN_ACTIVITIES_BUFF_UPDATE, pb::SCActivitiesBuffUpdate());
  EXPECT_FALSE(Player()->ActivityBuff.has_value());
  ToServer(pb::SC_HUMAN_NEW_TREASURE, pb::SCHumanNewTreasure());
  ToServer(pb::SC_HUMAN_ACTIVITIES_BUFF_UPDATE, buff);
  ASSERT_TRUE(Player()->ActivityBuff.has_value());
  EXPECT_EQ(Player()->ActivityBuff->Id, 7);
  EXPECT_TRUE(Player()->ActivityBuff->activityBuff.empty()) << "no activity row, no buff rows";
  EXPECT_EQ(Events(), (std::vector<std::string>{"UseTreasureItem", "BuffUpdate"}));
}

}  // namespace
}  // namespace listenertest

/*
 * Feeds JSON replies straight to the account reply handlers, without a server, and checks what
 * each leaves in the data tables, the connection address, the popups and the events. SetUp
 * registers two observers that write events into lists, and the Counter callbacks count successes
 * and failures. Tests that call several handlers in a row therefore read running totals. A
 * non-zero ret makes the login, server list and delete handlers show a popup and call neither
 * callback, whereas the version handler reports it as a failure.
 */
#include "net/account/AccountReplyHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ObserverToken.h"
#include "assets/QLDataHost.h"
#include "engine/Application.h"
#include "net/account/AccountFixture.h"

namespace accounttest {
namespace {

// Uses the real decoder, so the handlers see members in the form a live reply has. Text that does
// not decode marks the test as failed and yields an empty reply, so the empty optional is never
// read.
HttpReply Reply(std::string_view json) {
  std::optional<HttpReply> reply = AccountHttp::DecodeReply(json);
  EXPECT_TRUE(reply.has_value()) << json;
  return reply.value_or(HttpReply{});
}

class AccountReplyTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    NotifierManager::Reg<std::string, std::string>(
        GameServerEvents::GetVersionInfo, token_,
        [this](const std::string&, const std::string& app, const std::string& url) {
          versionEvents_.push_back(app + " " + url);
          return true;
        });
    NotifierManager::Reg<const NotifierManager::Args&>(AnnounceEvents::GetGameAnnounce, token_, [this](const std::string&, const NotifierManager::Args&) {
      order_.push_back("GetGameAnnounce");
      return true;
    });
  }

  // The callback holds a reference, so the counter has to live as long as the handler may call it.
  // The fixture's own counters do.
  AccountReplyHandlers::Done Counter(int& count) {
    return [&count] { ++count; };
  }

  ObserverToken token_;
  std::vector<std::string> versionEvents_;
  // Shared by the announce observer and the notice callback, so one list shows which of them ran
  // first.
  std::vector<std::string> order_;
  int done_ = 0;
  int failed_ = 0;
};

TEST_F(AccountReplyTest, EachMemberBecomesItsJsonTextAndTheFirstOfTwoNamesStays) {
  // Values stay JSON text and are not unpacked, so "abc" keeps its quotes and has 5 characters.
  // Six members go in and five remain, because the second ret is dropped and the first value, 0,
  // is kept.
  const HttpReply reply = Reply(R"({"ret":0,"user":{"userId":7,"token":"t"},"s":"abc","ok":true,"n":null,"ret":5})");
  EXPECT_EQ(reply.at("ret"), "0");
  EXPECT_EQ(reply.at("user"), R"({"userId":7,"token":"t"})");
  EXPECT_EQ(reply.at("s"), "\"abc\"");
  EXPECT_EQ(reply.at("s").size(), 5u);
  EXPECT_EQ(reply.at("ok"), "true");
  EXPECT_EQ(reply.at("n"), "null");
  EXPECT_EQ(reply.size(), 5u);

  // An empty body is a valid reply without members, while an array or text that is not JSON gives
  // no reply at all.
  EXPECT_TRUE(AccountHttp::DecodeReply("")->empty());
  EXPECT_FALSE(AccountHttp::DecodeReply("[1,2]").has_value());
  EXPECT_FALSE(AccountHttp::DecodeReply("<html>busy</html>").has_value());
}

// The device reports app. The reply carries min as resVersion and client as clientVersion, and
// these two are the bounds of the window. The flags say which of the two notices is expected, and
// both are false when the versions simply match.
struct VersionCase {
  const char* app;
  const char* min;
  const char* client;
  bool forcedUpdate;
  bool tip;
};

TEST_F(AccountReplyTest, TheVersionWindowDecidesBetweenGoingOnTheTipAndTheForcedUpdate) {
  // Versions compare as numbers with their dots removed: 1.0.9 reads 109, below 110, and 1.3.0
  // reads 130, above 120, so both force an update. Inside the window the tip appears when the
  // app's text differs from the client version, as 1.2.0 does from 1.3.0.
  const VersionCase cases[] = {
      {"1.2.0", "1.1.0", "1.2.0", false, false},
      {"1.2.0", "1.1.0", "1.3.0", false, true},
      {"1.0.9", "1.1.0", "1.2.0", true, false},
      {"1.3.0", "1.1.0", "1.2.0", true, false},
      // Dots removed, 1.10 reads 110 and lies above 1.9 (19).
      {"1.10", "1.9", "1.10", false, false},
      {"1.9", "1.10", "1.20", true, false},
      // An empty bound skips the window; the texts still differ.
      {"1.2.0", "", "1.3.0", false, true},
  };
  // The flag has to be clear at the start, or the check after the first confirmed popup would
  // prove nothing.
  ASSERT_FALSE(engine::Application::IsQuitting());
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " in [" + c.min + ", " + c.client + "]");
    // Each case starts with fresh hooks, empty windows and no recorded events, so one popup in a
    // case is that case's own. The new hooks are installed before the app version is set on the
    // device.
    hooks_ = {};
    AccountHttp::Hooks() = hooks_.Hooks();
    windows_.popups.clear();
    windows_.tips.clear();
    hooks_.device.appVersion = c.app;
    versionEvents_.clear();
    AccountReplyHandlers::OnVersion(
        Reply(std::string(R"({"ret":0,"version":{"clientVersion":")") + c.client + R"(","resVersion":")" + c.min +
              R"(","gateUrl":"","resUrl":"http://res/","clientUrl":"c","mark":"m","type":0}})"),
        Counter(failed_));
    EXPECT_EQ(failed_, 0);
    if (c.forcedUpdate) {
      ASSERT_EQ(windows_.popups.size(), 1u);
      EXPECT_EQ(windows_.popups[0].text, "已有新版本\n请前往应用商店更新");
      // A forced update holds back the version event, so whatever waits for that event does not go
      // on.
      EXPECT_TRUE(versionEvents_.empty());
      windows_.popups[0].confirm();
      // The first forced update asks the engine to quit; the request stays.
      EXPECT_TRUE(engine::Application::IsQuitting());
    } else {
      EXPECT_TRUE(windows_.popups.empty());
      EXPECT_EQ(versionEvents_, std::vector<std::string>{std::string(c.app) + " http://res/Android/" + c.app + "/"});
    }
    EXPECT_EQ(windows_.tips, c.tip ? std::vector<std::string>{"发现新版本，可前往应用商店更新"} : std::vector<std::string>{});
  }
}

TEST_F(AccountReplyTest, TheVersionReplyStoresTheVersionRecordTheResourceUrlAndTheGateAddress) {
  manager_->SetConnetAddress("start.host", 17302);
  AccountReplyHandlers::OnVersion(Reply(R"({"ret":0,"version":{"clientVersion":"1.2.0","resVersion":"1.0.0",
      "gateUrl":"gate.example:9001","resUrl":"http://res/","clientUrl":"http://c/","mark":"mk","type":1}})"),
                                  Counter(failed_));
  const LoginInfoData* info = DataManager::Get<LoginInfoData>(RecordKey::Long(1));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->clientVersion, "1.2.0");
  // The record's lowest version is filled from the reply's resVersion.
  EXPECT_EQ(info->minVersion, "1.0.0");
  EXPECT_EQ(info->gateUrl, "gate.example:9001");
  EXPECT_EQ(info->clientUrl, "http://c/");
  EXPECT_EQ(info->mark, "mk");
  EXPECT_EQ(info->type, 1);
  EXPECT_EQ(QLDataHost::Url, "http://res") << "the resource host keeps the base without its last slash";
  EXPECT_EQ(manager_->ConnetIP, "gate.example");
  EXPECT_EQ(manager_->ConnetPort, 9001);

  // A gate that is empty or has no colon keeps the address already set and is no failure. A colon
  // with an unreadable port after it does fail, as the next test shows.
  for (const char* gate : {"", "gate-without-port"}) {
    AccountReplyHandlers::OnVersion(Reply(std::string(R"({"ret":0,"version":{"gateUrl":")") + gate + "\"}}"),
                                    Counter(failed_));
    EXPECT_EQ(manager_->ConnetIP, "gate.example") << gate;
    EXPECT_EQ(manager_->ConnetPort, 9001) << gate;
  }
  EXPECT_EQ(failed_, 0);
}

TEST_F(AccountReplyTest, UnreadableNumbersFailTheVersionReplyAndChangeNothing) {
  manager_->SetConnetAddress("start.host", 17302);
  // Each text breaks one rule: ret must be a number, be present and be 0, a port must be all
  // digits, not empty and at most 65535, a version may hold nothing but digits and dots, and
  // version must be an object.
  const std::string cases[] = {
      R"({"ret":"0","version":{"gateUrl":"g:9001"}})",
      R"({"ret":7})",
      R"({"version":{"gateUrl":"g:9001"}})",
      R"({"ret":0,"version":{"gateUrl":"g:90a1"}})",
      R"({"ret":0,"version":{"gateUrl":"g:70000"}})",
      R"({"ret":0,"version":{"gateUrl":"g:"}})",
      R"({"ret":0,"version":{"clientVersion":"1.2.0-rc","resVersion":"1.0.0"}})",
      R"({"ret":0,"version":"not an object"})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    failed_ = 0;
    AccountReplyHandlers::OnVersion(Reply(text), Counter(failed_));
    EXPECT_EQ(failed_, 1);
    // The reply is refused as a whole, so everything has to be read and checked before the first
    // record or address is written.
    EXPECT_EQ(DataManager::Get<LoginInfoData>(), nullptr);
    EXPECT_EQ(manager_->ConnetIP, "start.host");
    EXPECT_EQ(manager_->ConnetPort, 17302);
    EXPECT_TRUE(versionEvents_.empty());
    EXPECT_TRUE(windows_.popups.empty());
  }
}

TEST_F(AccountReplyTest, ALoginStoresTheUserInPlaceOfTheLastOneAndCallsBackOnce) {
  AccountReplyHandlers::OnLogin(Reply(R"({"ret":0,"user":{"userId":1001,"userName":"ann","token":"t1","age":20}})"),
                                Counter(done_), Counter(failed_));
  // The second user has another id and still replaces the first, so the table holds at most one
  // user. An age of 0 is stored like any other value.
  AccountReplyHandlers::OnLogin(Reply(R"({"ret":0,"user":{"userId":1002,"userName":"bob","token":"t2","age":0}})"),
                                Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 2);
  const auto users = DataManager::GetList<UserInfoData>();
  ASSERT_TRUE(users.has_value());
  ASSERT_EQ(users->size(), 1u);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->userId, 1002);
  EXPECT_EQ(user->userName, "bob");
  EXPECT_EQ(user->token, "t2");
  EXPECT_EQ(user->age, 0);
}

TEST_F(AccountReplyTest, ASuccessWithoutAUsableUserAndARegistrationWithoutRetDoNothing) {
  // With ret 0 but no usable user there is nothing to store, and neither callback runs. A caller
  // that waits for one of the two gets no answer in this case.
  for (const char* text : {R"({"ret":0})", R"({"ret":0,"user":""})", R"({"ret":0,"user":{}})", R"({"ret":0,"user":null})",
                           R"({"ret":0,"user":"abc"})"}) {
    AccountReplyHandlers::OnLogin(Reply(text), Counter(done_), Counter(failed_));
    AccountReplyHandlers::OnRegister(Reply(text), Counter(done_), Counter(failed_));
  }
  // A registration reply without ret is ignored in silence, while the same reply to a login counts
  // as a failure below.
  AccountReplyHandlers::OnRegister(Reply(R"({"user":{"userId":5}})"), Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 0);
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(DataManager::Get<UserInfoData>(), nullptr);
  EXPECT_TRUE(windows_.popups.empty());

  AccountReplyHandlers::OnLogin(Reply(R"({"user":{"userId":5}})"), Counter(done_), Counter(failed_));
  EXPECT_EQ(failed_, 1) << "a login reply is expected to carry its result code";
}

TEST_F(AccountReplyTest, AnErrorCodeShowsItsTableTextOrTheCodeItself) {
  // Only result 19 has a text in the table, so 1005 and -3 fall back to showing the code itself.
  LoadErrorRow(19, 90019, "服务器维护中");
  AccountReplyHandlers::OnLogin(Reply(R"({"ret":1005})"), Counter(done_), Counter(failed_));
  AccountReplyHandlers::OnLogin(Reply(R"({"ret":19})"), Counter(done_), Counter(failed_));
  AccountReplyHandlers::OnServerList(Reply(R"({"ret":-3})"), Counter(done_), Counter(failed_));
  ASSERT_EQ(windows_.popups.size(), 3u);
  EXPECT_EQ(windows_.popups[0].text, "错误码：1005");
  EXPECT_EQ(windows_.popups[1].text, "服务器维护中");
  EXPECT_EQ(windows_.popups[2].text, "错误码：-3");
  // Confirming an ordinary error must not start a login again. A popup may come without a confirm
  // action, hence the test before the call.
  for (auto& popup : windows_.popups) {
    if (popup.confirm) popup.confirm();
  }
  EXPECT_EQ(done_, 0);
  EXPECT_EQ(failed_, 0);
  EXPECT_TRUE(hooks_.sdkLogins.empty());
  EXPECT_EQ(windows_.Count("open 70"), 0);
}

TEST_F(AccountReplyTest, TheChannelLoginErrorRestartsTheChannelsLoginOnOk) {
  hooks_.device.channel = 3;
  AccountReplyHandlers::OnAndroidLogin(Reply(R"({"ret":21})"), Counter(done_), Counter(failed_));
  hooks_.device.channel = 5;
  AccountReplyHandlers::OnAndroidLogin(Reply(R"({"ret":21})"), Counter(done_), Counter(failed_));
  ASSERT_EQ(windows_.popups.size(), 2u);
  // Both popups were created before either is confirmed. The channel is set again each time, so
  // the test holds whether the handler reads it on the reply or on the confirmation.
  hooks_.device.channel = 3;
  windows_.popups[0].confirm();
  // Result 21 leads to different logins: channel 3 opens window 70, and channel 5 calls the SDK
  // login with 1.
  EXPECT_EQ(windows_.Count("open 70"), 1);
  hooks_.device.channel = 5;
  windows_.popups[1].confirm();
  EXPECT_EQ(hooks_.sdkLogins, std::vector<int>{1});
  EXPECT_EQ(done_, 0);

  AccountReplyHandlers::OnAndroidLogin(Reply(R"({"ret":0,"user":{"userId":9,"token":"sdk"}})"), Counter(done_),
                                       Counter(failed_));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->userId, 9);
}

TEST_F(AccountReplyTest, TheRealNameReplyUpdatesTheAgeConnectsAndCallsBackEveryTime) {
  // The real name reply changes an existing user, so one is stored first. Both callbacks may be
  // null here.
  AccountReplyHandlers::OnLogin(Reply(R"({"ret":0,"user":{"userId":1001,"userName":"ann","token":"t","age":0}})"),
                                nullptr, nullptr);
  manager_->SetConnetAddress("127.0.0.1", 9001);

  // Success is reported even without a user object, but the connection is opened only when one is
  // there.
  AccountReplyHandlers::OnRealName(Reply(R"({"ret":0})"), Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 1);
  EXPECT_TRUE(fakes_.empty()) << "no user object: no connect";

  // The user object holds nothing but the age, and the name and token of the stored record must
  // survive the update.
  AccountReplyHandlers::OnRealName(Reply(R"({"ret":0,"user":{"age":17}})"), Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 2);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->age, 17);
  EXPECT_EQ(user->userName, "ann");
  EXPECT_EQ(user->token, "t");
  ASSERT_EQ(fakes_.size(), 1u);
  EXPECT_EQ(manager_->GetConnectState(), ConnectState::ENTERGAME);

  // An error shows its popup and leaves the success count at 2, so the callback runs for each
  // success but not for an error.
  AccountReplyHandlers::OnRealName(Reply(R"({"ret":1370})"), Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 2);
  EXPECT_EQ(windows_.popups.size(), 1u);
}

TEST_F(AccountReplyTest, TheNoticeReplyStoresCallsBackConnectsOnTheLoginRoadAndAnnounces) {
  manager_->SetConnetAddress("127.0.0.1", 9001);
  // The create time 1700000000123 does not fit into 32 bits and must arrive whole. The effectTime
  // of 5 is not taken over, so the record keeps 0.
  AccountReplyHandlers::OnNotice(
      Reply(R"({"ret":0,"notices":[{"id":2,"title":"T2","content":"C2","createTime":1700000000123,"effectTime":5},
                                   {"id":1,"title":"T1","content":"C1","createTime":1650000000}]})"),
      [this] {
        order_.push_back("callback");
        EXPECT_TRUE(fakes_.empty()) << "the callback runs before the connect";
      },
      Counter(failed_));
  // The connect leaves no entry in this list. Its place after the callback is proved inside the
  // callback, where no connection exists yet.
  EXPECT_EQ(order_, (std::vector<std::string>{"callback", "GetGameAnnounce"}));
  const GameNoticeSvrData* notice = DataManager::Get<GameNoticeSvrData>(RecordKey::Int(2));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Title, "T2");
  EXPECT_EQ(notice->Content, "C2");
  EXPECT_EQ(notice->CreateTime, 1700000000123);
  EXPECT_EQ(notice->EffectTime, 0);
  EXPECT_FALSE(notice->IsRead);
  EXPECT_EQ(DataManager::GetList<GameNoticeSvrData>()->size(), 2u);
  ASSERT_EQ(fakes_.size(), 1u);
  EXPECT_EQ(fakes_[0]->host, "127.0.0.1");
  EXPECT_EQ(fakes_[0]->port, 9001);
  EXPECT_EQ(manager_->GetConnectState(), ConnectState::ENTERGAME);
}

TEST_F(AccountReplyTest, OpeningTheNoticesInGameKeepsTheLiveConnection) {
  // With a connection already live, the same notice reply must neither open a second one nor close
  // the first. It still stores the notices and announces them, and a null callback is accepted.
  ConnectFake(ConnectState::ENTERGAME);
  ASSERT_EQ(fakes_.size(), 1u);
  AccountReplyHandlers::OnNotice(Reply(R"({"ret":0,"notices":[{"id":1,"title":"T","content":"C"}]})"), nullptr,
                                 Counter(failed_));
  EXPECT_EQ(fakes_.size(), 1u);
  EXPECT_EQ(fakes_[0]->closeCalls, 0);
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  EXPECT_EQ(order_, std::vector<std::string>{"GetGameAnnounce"});
  EXPECT_EQ(DataManager::GetList<GameNoticeSvrData>()->size(), 1u);
}

TEST_F(AccountReplyTest, TheServerListStoresRolesByServerAndServersInOrder) {
  // Both roles name server 105. Roles are kept per server, so the later entry replaces the earlier
  // one and one role, "new", is left. Servers keep the order of the reply, 105 before 1, and are
  // not sorted by id.
  AccountReplyHandlers::OnServerList(
      Reply(R"({"ret":0,"servers":[{"id":105,"name":"S105","channel":2,"type":1,"status":3,"createTime":7,
                 "openTime":8,"combineId":5},{"id":1,"name":"S1","status":1,"combineId":1}],
                "humans":[{"serverUID":105,"name":"old","level":3},
                          {"serverUID":105,"name":"new","level":40,"deifyLevel":12,"humanId":6,"userId":1001,
                           "loginTime":99}]})"),
      Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 1);
  const auto servers = DataManager::GetList<ServerInfoData>();
  ASSERT_TRUE(servers.has_value());
  ASSERT_EQ(servers->size(), 2u);
  EXPECT_EQ((*servers)[0]->id, 105);
  EXPECT_EQ((*servers)[0]->combineId, 5);
  EXPECT_EQ((*servers)[0]->status, 3);
  EXPECT_EQ((*servers)[0]->openTime, 8);
  EXPECT_EQ((*servers)[1]->name, "S1");
  const auto roles = DataManager::GetList<ServerRoleData>();
  ASSERT_EQ(roles->size(), 1u);
  EXPECT_EQ((*roles)[0]->name, "new");
  EXPECT_EQ((*roles)[0]->deifyLevel, 12);
  EXPECT_EQ((*roles)[0]->loginTime, 99);

  // The tables are cleared so that rows of the reply before cannot satisfy the next checks.
  ClearAccountTables();
  AccountReplyHandlers::OnServerList(Reply(R"({"ret":0,"humans":[],"servers":[{"id":1,"name":"S1"}]})"),
                                     Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 2);
  // With no roles in the reply the table may be missing or empty, and value_or accepts either.
  EXPECT_TRUE(DataManager::GetList<ServerRoleData>().value_or(std::vector<ServerRoleData*>{}).empty());
  EXPECT_EQ(DataManager::GetList<ServerInfoData>()->size(), 1u);

  ClearAccountTables();
  // The humans member is an object where an array is expected. The reply fails as a whole, and its
  // valid server is not stored either.
  AccountReplyHandlers::OnServerList(Reply(R"({"ret":0,"humans":{"serverUID":1},"servers":[{"id":1}]})"),
                                     Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 2);
  EXPECT_EQ(failed_, 1);
  EXPECT_FALSE(DataManager::GetList<ServerInfoData>().has_value());
}

TEST_F(AccountReplyTest, DeletionCallsBackOnSuccessOnly) {
  // One reply of each kind: 0 runs the success callback, 12 shows a popup, and the text "zero" is
  // unreadable and counts as the one failure.
  AccountReplyHandlers::OnDelete(Reply(R"({"ret":0})"), Counter(done_), Counter(failed_));
  AccountReplyHandlers::OnDelete(Reply(R"({"ret":12})"), Counter(done_), Counter(failed_));
  AccountReplyHandlers::OnDelete(Reply(R"({"ret":"zero"})"), Counter(done_), Counter(failed_));
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(failed_, 1);
  ASSERT_EQ(windows_.popups.size(), 1u);
  EXPECT_EQ(windows_.popups[0].text, "错误码：12");
}

}  // namespace
}  // namespace accounttest

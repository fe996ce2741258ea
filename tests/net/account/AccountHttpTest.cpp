/*
 * Sends account requests to a loopback HTTP server and checks both ends: what the server received,
 * and what the callbacks, tables and log show afterwards. Tests usually script the replies of a
 * path, send, and then run frames until a condition holds, since requests advance with the frames.
 * A single request may be pending at a time, so a test that sends several waits for Idle in
 * between or sends the next one from a callback. Replies and failures of the Send helper gather in
 * the fixture, where the checks read running totals.
 */
#include "net/account/AccountHttp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/account/AccountFixture.h"
#include "net/account/AccountNetAPI.h"

namespace accounttest {
namespace {

const Fields kCommonFields = {{"ver", "1.2.0"},      {"plat", "1"},       {"language", "zhHantCN"},
                              {"channel", "2"},      {"imei", "A-dev42"}, {"pack", "lumen_qrx"}};

// Appends the common fields after the request's own, which is the order the body must have. A
// version request still carries imei, but with an empty value, so the pair is kept in the expected
// list and not dropped.
Fields WithCommon(Fields fields, bool versionRequest = false) {
  for (auto field : kCommonFields) {
    if (versionRequest && field.first == "imei") field.second.clear();
    fields.push_back(field);
  }
  return fields;
}

class AccountHttpTest : public AccountFixture {
 protected:
  void SetUp() override {
    // The reply tests share this base fixture without starting the server, because they hand their
    // replies straight to the handlers.
    AccountFixture::SetUp();
    StartServer();
  }

  // Sends a request of its own and counts what comes back.
  bool Send(const std::string& path = "/account/notice", FormFields fields = {}) {
    // The result is false when the request is refused because another is still pending. Both
    // callbacks write to the fixture, so a request must not outlive it.
    return AccountHttp::HttpSend([this](const HttpReply& reply) { replies_.push_back(reply); }, path, fields,
                                 [this] { ++failures_; });
  }

  bool WaitForAttempts(const std::string& path, std::size_t count) {
    return FramesUntil([&] { return server_->Count(path) >= count; });
  }

  std::vector<HttpReply> replies_;
  int failures_ = 0;
};

struct HttpRequestCase {
  const char* name;
  std::function<void()> send;
  const char* path;
  Fields fields;
  bool versionRequest = false;
};

TEST_F(AccountHttpTest, EachRequestPostsItsPathAndItsFieldsInOrderBeforeTheCommonFields) {
  // The delete request is given no user, so its userId and token must come from this stored
  // record.
  DataManager::AddOrUpdateSvrData(std::make_shared<UserInfoData>([] {
    UserInfoData user;
    user.userId = 1001;
    user.token = "tok";
    return user;
  }()));
  // These characters have a meaning of their own in a form body. Sent unescaped, the value would
  // decode as two fields, pwd "p" and ss "w rd% 1", and the comparison would fail.
  const std::string password = "p&ss=w+rd% 1";
  const std::string extra = R"({"token":"t&1","openid":"o=2"})";
  // The user id 4294967297 is 2^32 + 1, so a cut to 32 bits anywhere on the way would show up as
  // 1.
  const HttpRequestCase cases[] = {
      {"version", [] { AccountNetAPI::GetVersion(); }, "/account/version", {}, true},
      {"register", [&] { AccountNetAPI::RegisterAccount(nullptr, "ann", password); }, "/account/register",
       {{"userName", "ann"}, {"pwd", password}, {"confirmPwd", password}}},
      {"login", [&] { AccountNetAPI::LoginAccount(nullptr, "ann", password); }, "/account/login",
       {{"userName", "ann"}, {"pwd", password}}},
      {"channel login", [&] { AccountNetAPI::LoginAndroidAccount(nullptr, "o=2", "t&1", extra); }, "/account/login",
       {{"account", "o=2"}, {"token", "t&1"}, {"extraMessage", extra}}},
      {"delete", [] { AccountNetAPI::DeleteAccount(nullptr); }, "/account/delete",
       {{"userId", "1001"}, {"token", "tok"}}},
      {"real name", [] { AccountNetAPI::RealNameAccount(nullptr, "张三", "110101199003071234", 4294967297); },
       "/account/idAuth", {{"name", "张三"}, {"idNo", "110101199003071234"}, {"userId", "4294967297"}}},
      {"notices", [] { AccountNetAPI::GetGameNotcie(nullptr); }, "/account/notice", {}},
      {"server list", [] { AccountNetAPI::GetServerList(nullptr, 1001); }, "/account/server", {{"userId", "1001"}}},
  };
  for (const HttpRequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = server_->Received().size();
    c.send();
    // The arrival alone is not enough: until the reply has been handled the request is still
    // pending, and the next case would be refused.
    ASSERT_TRUE(FramesUntil([&] { return server_->Received().size() > before && Idle(); }));
    const ReceivedRequest request = server_->Received().back();
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(DecodeForm(request.body), WithCommon(c.fields, c.versionRequest));
    // Without fields of its own, a body has to open with the first common field and no leading
    // separator. Searching backwards from position 0 tests for a prefix.
    if (c.fields.empty()) {
      EXPECT_EQ(request.body.rfind("ver=", 0), 0u) << request.body;
    }
  }
}

TEST_F(AccountHttpTest, ThreeFailuresThenASuccessDeliverTheReply) {
  server_->Script("/account/notice", {{500}, {503}, {404}, {200, R"({"ret":0,"n":1})"}});
  ASSERT_TRUE(Send());
  ASSERT_TRUE(FramesUntil([&] { return !replies_.empty(); }));
  // One first try and three retries make four arrivals. The retry count must be back at 0 after
  // the success, or the next request would start with fewer tries.
  EXPECT_EQ(server_->Count("/account/notice"), 4u);
  EXPECT_EQ(replies_[0].at("n"), "1");
  EXPECT_EQ(failures_, 0);
  EXPECT_EQ(AccountHttp::RetryCount(), 0);
  EXPECT_TRUE(Idle());
}

TEST_F(AccountHttpTest, AFourthFailureGivesUpFreesTheSlotAndTheNextRequestRetriesAfresh) {
  // One more 500 is scripted than the four tries use up, so a fifth try would also fail and show
  // in the count.
  server_->Script("/account/notice", {{500}, {500}, {500}, {500}, {500}});
  ASSERT_TRUE(Send());
  ASSERT_TRUE(FramesUntil([&] { return failures_ > 0; }));
  // The extra frames give a wrong fifth try or a second failure callback time to appear before the
  // counts are checked.
  for (int i = 0; i < 20; ++i) AccountFrame();
  EXPECT_EQ(failures_, 1);
  EXPECT_EQ(server_->Count("/account/notice"), 4u);
  EXPECT_TRUE(replies_.empty());
  EXPECT_EQ(AccountHttp::FrontRequest(), nullptr);
  EXPECT_EQ(AccountHttp::ActiveExchanges(), 0u);

  // One 500 left in the script, then three more failures: the new request
  // still gets its reply.
  server_->Script("/account/server", {{500}, {500}, {500}, {200, R"({"ret":0})"}});
  ASSERT_TRUE(Send("/account/server"));
  ASSERT_TRUE(FramesUntil([&] { return !replies_.empty(); }));
  EXPECT_EQ(server_->Count("/account/server"), 4u);
  EXPECT_EQ(failures_, 1);
}

TEST_F(AccountHttpTest, OneRequestAtATimeASecondIsRefusedAndTheFirstStillCompletes) {
  // A record is stored up front so that the last check can tell a list that was emptied from one
  // that was never filled.
  DataManager::AddOrUpdateSvrData(std::make_shared<ServerInfoData>());
  ASSERT_TRUE(Send("/account/version"));
  int listCallbacks = 0;
  AccountNetAPI::GetServerList([&] { ++listCallbacks; }, 1001);
  EXPECT_FALSE(Send("/account/login"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "上一条消息尚未处理完毕"));

  ASSERT_TRUE(FramesUntil([&] { return replies_.size() == 1 && Idle(); }));
  // More frames after the first request is done show that a refused request is dropped and not
  // queued for later.
  for (int i = 0; i < 20; ++i) AccountFrame();
  EXPECT_EQ(replies_.size(), 1u);
  EXPECT_EQ(server_->Count("/account/server"), 0u);
  EXPECT_EQ(server_->Count("/account/login"), 0u);
  EXPECT_EQ(listCallbacks, 0);
  EXPECT_FALSE(DataManager::GetList<ServerInfoData>().has_value()) << "emptied before the refusal, stays empty";
}

TEST_F(AccountHttpTest, AStalledReplyTimesOutAfterFifteenRealSecondsOnEachOfItsFourTries) {
  server_->Script("/account/notice", {{200, "{}", true}, {200, "{}", true}, {200, "{}", true}, {200, "{}", true}});
  ASSERT_TRUE(Send());
  for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE(attempt);
    // The server holds its stalled handlers until it is destroyed, even after the client has given
    // up on them, so the number waiting grows by one with each try.
    ASSERT_TRUE(FramesUntil([&] { return server_->Stalled() == static_cast<int>(attempt); }));
    // The test moves the clock itself, so nothing really waits 15 seconds. 14.9 stays under the
    // limit, and the further 0.2 makes 15.1 and passes it.
    realNow_ += 14.9;
    AccountFrame();
    EXPECT_EQ(server_->Count("/account/notice"), attempt) << "no time-out before 15 s";
    EXPECT_EQ(failures_, 0);
    realNow_ += 0.2;
    AccountFrame();
  }
  ASSERT_TRUE(FramesUntil([&] { return failures_ == 1; }));
  EXPECT_TRUE(log_.Contains("网络超时"));
  EXPECT_TRUE(replies_.empty());
  EXPECT_TRUE(Idle());
}

TEST_F(AccountHttpTest, AReplyThatIsNotAJsonObjectFailsAndAnEmptyOneIsAnEmptyReply) {
  // The HTML comes with status 200, so the exchange itself succeeded and only the decoding fails.
  // With no retry, the empty second reply is still queued for the next Send.
  server_->Script("/account/notice", {{200, "<html>busy</html>"}, {200, ""}});
  ASSERT_TRUE(Send());
  ASSERT_TRUE(FramesUntil([&] { return failures_ == 1 && Idle(); }));
  EXPECT_EQ(server_->Count("/account/notice"), 1u) << "a reply that came is not retried";
  EXPECT_TRUE(replies_.empty());

  ASSERT_TRUE(Send());
  ASSERT_TRUE(FramesUntil([&] { return replies_.size() == 1; }));
  EXPECT_TRUE(replies_[0].empty());
}

TEST_F(AccountHttpTest, WhileAnEngineRunsItsFramesAdvanceTheRequests) {
  static_cast<void>(AsyncManager::Instance());
  ASSERT_TRUE(Send());
  // The frames come from the engine's own Step here, not from the fixture's frame helpers. The
  // 5000 rounds with a 1 ms sleep bound the wait if no reply comes.
  for (int i = 0; i < 5000 && replies_.empty(); ++i) {
    engine_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(replies_.size(), 1u);
  EXPECT_TRUE(Idle());
}

TEST_F(AccountHttpTest, TheLoginRoadFillsTheRecordsAndEachCallbackMaySendTheNextRequest) {
  // This address differs from the gateUrl below, so the later checks prove that the version reply
  // replaced it.
  manager_->SetConnetAddress("start.host", 1);
  server_->Script("/account/version",
                  {{200, R"({"ret":0,"version":{"clientVersion":"1.2.0","resVersion":"1.0.0","gateUrl":"127.0.0.1:9001",
                             "resUrl":"http://res/","clientUrl":"","mark":"","type":0}})"}});
  server_->Script("/account/login", {{200, R"({"ret":0,"user":{"userId":1001,"userName":"ann","token":"tok","age":20}})"}});
  server_->Script("/account/notice", {{200, R"({"ret":0,"notices":[{"id":1,"title":"T","content":"C","createTime":1}]})"}});
  server_->Script("/account/server", {{200, R"({"ret":0,"servers":[{"id":1,"name":"S1","status":3,"combineId":1}],
                                               "humans":[{"serverUID":1,"name":"","level":1}]})"}});
  std::vector<std::string> steps;
  ObserverToken token;
  NotifierManager::Reg<std::string, std::string>(GameServerEvents::GetVersionInfo, token,
                                                  [&](const std::string&, const std::string&, const std::string& url) {
                                                    steps.push_back("version " + url);
                                                    // Login is sent from inside the version event, which
                                                    // works only if the version request has already
                                                    // freed its slot by then.
                                                    AccountNetAPI::LoginAccount([&] { steps.push_back("login"); },
                                                                                "ann", "secret");
                                                    return true;
                                                  });
  AccountNetAPI::GetVersion();
  // Two steps mean version and login are through. Idle is needed as well, or the notice request
  // could be refused.
  ASSERT_TRUE(FramesUntil([&] { return steps.size() == 2 && Idle(); }));
  AccountNetAPI::GetGameNotcie([&] {
    steps.push_back("notices");
    // The user id is read when the notices arrive, from the record that the login reply stored.
    AccountNetAPI::GetServerList([&] { steps.push_back("servers"); }, DataManager::Get<UserInfoData>()->userId);
  });
  ASSERT_TRUE(FramesUntil([&] { return steps.size() == 4 && Idle(); }));

  EXPECT_EQ(steps, (std::vector<std::string>{"version http://res/Android/1.2.0/", "login", "notices", "servers"}));
  EXPECT_EQ(manager_->ConnetIP, "127.0.0.1");
  EXPECT_EQ(manager_->ConnetPort, 9001);
  EXPECT_EQ(DataManager::Get<LoginInfoData>()->clientVersion, "1.2.0");
  EXPECT_EQ(DataManager::Get<UserInfoData>()->token, "tok");
  EXPECT_EQ(DataManager::Get<GameNoticeSvrData>()->Title, "T");
  EXPECT_EQ(DataManager::Get<ServerInfoData>()->combineId, 1);
  EXPECT_EQ(DataManager::Get<ServerRoleData>()->serverUID, 1);
  // One connection is opened on the whole road, to the gate address taken from the version reply.
  ASSERT_EQ(fakes_.size(), 1u);
  EXPECT_EQ(fakes_[0]->port, 9001);
}

TEST_F(AccountHttpTest, TheLogHoldsNoPasswordTokenIdNumberRealNameOrSdkPayload) {
  // Both logins below post to the same path and take these replies in turn. The nested token
  // checks that masking reaches deeper than the first level.
  server_->Script("/account/login",
                  {{200, R"({"ret":0,"user":{"userId":1,"token":"REPLYTOKEN","nested":{"token":"DEEPTOKEN"}}})"},
                   {200, R"({"ret":0})"}});
  server_->Script("/account/idAuth", {{200, R"({"ret":0,"user":{"age":20,"name":"REALNAME","idNo":"IDNUMBER"}})"}});
  AccountNetAPI::LoginAccount(nullptr, "ann", "PASSWORD&x=1");
  ASSERT_TRUE(FramesUntil(Idle));
  AccountNetAPI::LoginAndroidAccount(nullptr, "openid", "SDKTOKEN", R"({"token":"SDKTOKEN","openid":"PAYLOAD"})");
  ASSERT_TRUE(FramesUntil(Idle));
  ASSERT_TRUE(AccountHttp::HttpSend(nullptr, "/account/idAuth",
                                    {{"name", "REALNAME"}, {"idNo", "IDNUMBER"}, {"userId", "1"}}));
  EXPECT_FALSE(Send());  // the refusal line shows the pending request too
  ASSERT_TRUE(FramesUntil(Idle));

  // These two checks show that requests and replies do reach the log. Without them the search for
  // secrets would also pass on an empty log.
  ASSERT_TRUE(log_.Contains("接收:"));
  ASSERT_TRUE(log_.Contains("userName=ann"));
  for (const char* secret : {"PASSWORD", "REPLYTOKEN", "DEEPTOKEN", "SDKTOKEN", "PAYLOAD", "REALNAME", "IDNUMBER"}) {
    EXPECT_FALSE(log_.Contains(secret)) << secret;
  }
}

}  // namespace
}  // namespace accounttest

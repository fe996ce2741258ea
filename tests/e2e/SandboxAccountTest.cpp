/*
 * Drives the sandbox's account and resource servers over HTTP on the loopback address, and calls
 * the identity check and the path resolver directly. An account test posts a form and reads JSON
 * back: ret is 0 or one of AccountService's codes, and user carries the id, name, age and session
 * token that later requests build on. Steps within a test depend on their order, since the account
 * one request registers is what the next logs in to, verifies or deletes. The repeat window is
 * tested on a second server with its own clock and database.
 */
#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "AccountService.h"
#include "RealNameCheck.h"
#include "ResourceService.h"
#include "SandboxFixture.h"

namespace e2e {
namespace {

// Noon, 1 June 2024 (UTC).
constexpr int64_t kNow = 1717243200;

class SandboxAccountTest : public SandboxFixture {
 protected:
  SandboxAccountTest() {
    // Registered in the constructor, which GoogleTest runs before SetUp and the test body, so they
    // are known before any request carries them.
    for (const char* secret : {"open-sesame", "other-pass", "张三", "11010519491231002X"}) secrets_.AddSecret(secret);
  }

  nlohmann::json Post(const std::string& path, const httplib::Params& form) {
    return Post(server_->AccountPort(), path, form);
  }

  // No reply or a status other than 200 gives null; a body that is not JSON gives a discarded
  // value, as the last argument of parse turns exceptions off. Neither holds a ret, so a check for
  // 0 cannot pass on them.
  static nlohmann::json Post(uint16_t port, const std::string& path, const httplib::Params& form) {
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Post(path, form);
    if (!reply || reply->status != 200) return nlohmann::json();
    return nlohmann::json::parse(reply->body, nullptr, false);
  }
};

TEST_F(SandboxAccountTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  const auto made = Post("/account/register", {{"userName", "alice"}, {"pwd", "open-sesame"}, {"confirmPwd", "open-sesame"}});
  ASSERT_EQ(made["ret"], 0);
  EXPECT_EQ(made["user"]["userName"], "alice");
  EXPECT_EQ(made["user"]["age"], 0);
  // The password has to differ here: the same form sent again soon after would be answered as a
  // repeat, not refused.
  EXPECT_EQ(Post("/account/register", {{"userName", "alice"}, {"pwd", "other-pass"}, {"confirmPwd", "other-pass"}})["ret"],
            sandbox::AccountService::kNameTaken);
  EXPECT_EQ(Post("/account/login", {{"userName", "alice"}, {"pwd", "open-sesamE"}})["ret"],
            sandbox::AccountService::kWrongPassword);
  const auto login = Post("/account/login", {{"userName", "alice"}, {"pwd", "open-sesame"}});
  ASSERT_EQ(login["ret"], 0);
  EXPECT_NE(login["user"]["token"], made["user"]["token"]) << "each login opens a new session";

  // The database and its write-ahead log, where new rows wait to be moved in.
  std::string bytes;
  // A file that cannot be opened adds no bytes, so either one may be absent.
  for (const char* name : {"accounts.sqlite", "accounts.sqlite-wal"}) {
    std::ifstream file(folder_ / name, std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // Finding the name proves that the bytes read include the new row; without it the password check
  // below would pass on an empty string.
  EXPECT_NE(bytes.find("alice"), std::string::npos);
  EXPECT_EQ(bytes.find("open-sesame"), std::string::npos);
}

TEST_F(SandboxAccountTest, AccountChangesNeedTheSession) {
  const auto made = Post("/account/register", {{"userName", "bob"}, {"pwd", "123456"}, {"confirmPwd", "123456"}});
  const std::string userId = std::to_string(made["user"]["userId"].get<int>());
  EXPECT_EQ(Post("/account/delete", {{"userId", userId}, {"token", "guess"}})["ret"], sandbox::AccountService::kNoSession);
  EXPECT_EQ(Post("/account/idAuth", {{"userId", "999"}, {"name", "张三"}, {"idNo", "11010519491231002X"}})["ret"],
            sandbox::AccountService::kNoSession);
  // Same digits as the valid number with another check character, so the request gets past the
  // account lookup and fails on the identity.
  EXPECT_EQ(Post("/account/idAuth", {{"userId", userId}, {"name", "张三"}, {"idNo", "110105194912310021"}})["ret"],
            sandbox::AccountService::kBadIdentity);
  const auto checked = Post("/account/idAuth", {{"userId", userId}, {"name", "张三"}, {"idNo", "11010519491231002X"}});
  ASSERT_EQ(checked["ret"], 0);
  EXPECT_GE(checked["user"]["age"].get<int>(), 18);
  const std::string token = made["user"]["token"];
  EXPECT_EQ(Post("/account/delete", {{"userId", userId}, {"token", token}})["ret"], 0);
  // A deleted account gets the same code as a wrong password, not one of its own.
  EXPECT_EQ(Post("/account/login", {{"userName", "bob"}, {"pwd", "123456"}})["ret"],
            sandbox::AccountService::kWrongPassword);
}

TEST_F(SandboxAccountTest, ARepeatedRegistrationIsAnsweredAsTheFirst) {
  const httplib::Params form {{"userName", "carol"}, {"pwd", "open-sesame"}, {"confirmPwd", "open-sesame"}};
  // Two at once, as a client that sent its registration twice under load.
  std::array<nlohmann::json, 2> replies;
  // Each thread writes its own element and only reads form, so no lock is needed; join comes
  // before replies[1] is read.
  std::thread other([&] { replies[1] = Post("/account/register", form); });
  replies[0] = Post("/account/register", form);
  other.join();
  ASSERT_EQ(replies[0]["ret"], 0);
  EXPECT_EQ(replies[1], replies[0]) << "the same account with the same session";
  EXPECT_EQ(Post("/account/register", form), replies[0]);

  EXPECT_EQ(Post("/account/register", {{"userName", "carol"}, {"pwd", "other-pass"}, {"confirmPwd", "other-pass"}})["ret"],
            sandbox::AccountService::kNameTaken);
  // The client logs in as soon as its registration is answered, so a repeat
  // may come after that login: it gets the session the login opened.
  const auto login = Post("/account/login", {{"userName", "carol"}, {"pwd", "open-sesame"}});
  ASSERT_EQ(login["ret"], 0);
  const auto afterLogin = Post("/account/register", form);
  ASSERT_EQ(afterLogin["ret"], 0);
  EXPECT_EQ(afterLogin["user"]["userId"], replies[0]["user"]["userId"]);
  EXPECT_EQ(afterLogin["user"]["token"], login["user"]["token"]);
}

TEST_F(SandboxAccountTest, ARegistrationIsRepeatableForAMinuteOnly) {
  // Servers of their own on a clock the test moves.
  std::atomic<int64_t> now {kNow};
  auto options = sandbox::SandboxOptions::FromConfig(config_);
  ASSERT_TRUE(options);
  // Port 0 lets the system pick a free port, so this server can run beside the fixture's;
  // AccountPort() then tells which one it got.
  options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
  options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
  options.Value().accountDatabase = folder_ / "clocked.sqlite";
  // The clock is captured by reference, so now is declared before the server and outlives it. It
  // is atomic because the server may read it on another thread while the test moves it.
  options.Value().now = [&now] { return now.load(); };
  sandbox::SandboxServer clocked(std::move(options).Value());
  ASSERT_TRUE(clocked.Start());
  const httplib::Params form {{"userName", "dave"}, {"pwd", "open-sesame"}, {"confirmPwd", "open-sesame"}};
  const auto first = Post(clocked.AccountPort(), "/account/register", form);
  ASSERT_EQ(first["ret"], 0);
  // The window includes its last second: at kNow plus the window the form still gets the first
  // answer, one second later the name is taken. The repeat in between does not extend it.
  now += sandbox::AccountService::kRepeatWindowSeconds;
  EXPECT_EQ(Post(clocked.AccountPort(), "/account/register", form), first);
  now += 1;
  EXPECT_EQ(Post(clocked.AccountPort(), "/account/register", form)["ret"], sandbox::AccountService::kNameTaken);
}

TEST(RealNameCheckTest, GivesTheAgeOfAValidIdentityOnly) {
  struct Case {
    const char* idNo;
    std::optional<int32_t> age;
  };
  const Case cases[] = {
      {"11010519491231002X", 74},  // born 31 December 1949
      {"11010519491231002x", 74},  // a lower-case check character
      {"110105194912310021", std::nullopt},  // wrong check character
      {"1101051949123100", std::nullopt},    // too short
      {"11010520300101001X", std::nullopt},  // not born yet (check character aside)
      {"1101051949A231002X", std::nullopt},  // a letter among the digits
  };
  // The age counts full years at kNow: 2024 - 1949 is 75, but the birthday in December is still to
  // come on 1 June, which leaves 74.
  for (const Case& c : cases) EXPECT_EQ(sandbox::AgeFromIdentity("张三", c.idNo, kNow), c.age) << c.idNo;
  EXPECT_EQ(sandbox::AgeFromIdentity("", "11010519491231002X", kNow), std::nullopt);
}

TEST_F(SandboxAccountTest, ResourcesStayInsideTheirFolder) {
  const sandbox::ResourceService resources(std::string(CLIENT_BINARY_DIR) + "/data/raw");
  EXPECT_TRUE(resources.Resolve("/ZZZhash"));
  EXPECT_TRUE(resources.Resolve("/Android/1.0.0/stage.cb"));
  // Parent steps, a doubled leading slash, a folder in place of a file and a missing file are all
  // refused.
  for (const char* path : {"/../resources/config/client.json", "/Android/1.0.0/../../data/raw/ZZZhash", "//etc/passwd",
                           "/Android/1.0.0/", "/missing.cb"}) {
    EXPECT_FALSE(resources.Resolve(path)) << path;
  }
  // A link inside the folder that points out of it.
  const std::filesystem::path published = folder_ / "published";
  std::filesystem::create_directories(published);
  // The path itself has no parent step, so only following the link shows that it leaves the
  // folder.
  std::filesystem::create_symlink(std::string(CLIENT_BINARY_DIR) + "/resources/config/client.json", published / "out.cb");
  EXPECT_FALSE(sandbox::ResourceService(published).Resolve("/out.cb"));

  httplib::Client client("127.0.0.1", server_->ResourcePort());
  const auto hash = client.Get("/Android/1.0.0/ZZZhash");
  ASSERT_TRUE(hash);
  EXPECT_EQ(hash->status, 200);
  EXPECT_EQ(hash->body.size(), 32u);
  // Written as %2F, the slashes become path separators only once the path is decoded, so the check
  // has to hold for the decoded form.
  const auto refused = client.Get("/Android/1.0.0/..%2F..%2Fresources/config/client.json");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 404);
}

}  // namespace
}  // namespace e2e

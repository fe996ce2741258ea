/*
 * Checks how client settings are read from JSON text, from the shipped file and from command-line
 * arguments, and how faults are reported. Parse and Load return a result holding a config or an
 * error text, while ApplyArguments changes an existing config in place and returns a text that is
 * empty on success. ParseWith completes a few members into a whole document, so that a case states
 * just what it is about.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/ClientConfig.h"

namespace {

// Goes into each document that ParseWith builds, so that the outcome turns on the case's own
// members. The lengths, 16 and 8, are those checked for the shipped file.
constexpr std::string_view kKeys = R"("tableKey": "Qk7mZ2pR9xT4vB1n", "bodyKey": "Hv3Kq8Lm")";

// Takes bare members without the outer braces. The comma is added only when there are some, since
// JSON allows none before the closing brace. The name "test.json" is just a label that error texts
// must carry.
ClientConfigLoadResult ParseWith(std::string_view members) {
  std::string json = "{" + std::string(kKeys);
  if (!members.empty()) json += ", " + std::string(members);
  json += "}";
  return ClientConfig::Parse(json, "test.json");
}

TEST(ClientConfigTest, ShippedFileLoadsAndPointsAtLocalServers) {
  // CLIENT_SOURCE_DIR must be a string literal defined by the build, because it is joined to the
  // path at compile time.
  const ClientConfigLoadResult result = ClientConfig::Load(CLIENT_SOURCE_DIR "/resources/config/client.json");
  ASSERT_TRUE(result.config.has_value()) << result.error;
  const ClientConfig& config = *result.config;
  EXPECT_FALSE(config.enableLog);
  EXPECT_FALSE(config.ConnectRelease);
  EXPECT_EQ(config.tableKey.size(), 16u);
  EXPECT_EQ(config.bodyKey.size(), 8u);
  ASSERT_EQ(config.releaseAddresses.size(), 2u);
  ASSERT_EQ(config.developmentAddresses.size(), 2u);
  // Keeps the shipped file pointing at the local machine, so a client started with it as it stands
  // does not reach for a remote game server.
  for (const auto* list : {&config.releaseAddresses, &config.developmentAddresses}) {
    for (const auto& address : *list) EXPECT_EQ(address.host, "127.0.0.1");
  }
  EXPECT_EQ(config.accountServer.host, "127.0.0.1");
  // Empty digests keep the hidden modes off, as GameSettingsTest shows.
  EXPECT_TRUE(config.hiddenModeDigests.debug.empty());
  EXPECT_TRUE(config.hiddenModeDigests.eggshell.empty());
  // Asserted before indexing, since entry 2 exists only in a list of at least three.
  ASSERT_EQ(config.moreGames.size(), ClientConfig::kOtherGames);
  EXPECT_EQ(config.moreGames[2].url, "https://example.com/games/3");
  EXPECT_EQ(config.androidQQGroup, "000000002");
}

TEST(ClientConfigTest, MissingKeysKeepTheirDefaults) {
  const ClientConfigLoadResult result = ParseWith(R"("TestIp": "10.1.2.3", "LoginPort": 9000)");
  ASSERT_TRUE(result.config.has_value()) << result.error;
  EXPECT_EQ(result.config->TestIp, "10.1.2.3");
  // The port was given as a JSON number but is stored as text.
  EXPECT_EQ(result.config->LoginPort, "9000");
  // Compared with a default-built config, so the test needs no change when the default does.
  EXPECT_EQ(result.config->ClientVer, ClientConfig().ClientVer);
  EXPECT_EQ(result.config->developmentAddresses.size(), 2u);
}

TEST(ClientConfigTest, MalformedFilesNameTheProblem) {
  struct Case {
    std::string members;
    std::string expected;
  };
  // Each row pairs faulty members with the name that the error must mention. In the last moreGames
  // row the count and the first two links are fine, so the file: link alone must be refused. Cut
  // to 32 bits, port 4294984598 would become 17302 and -4294967295 would become 1, so the range
  // has to be checked on the full value. The short tableKey repeats a name already in kKeys, and
  // the later one must count.
  const Case cases[] = {
      {R"("enableLog": "yes")", "enableLog"},
      {R"("LoginPort": "80a")", "LoginPort"},
      {R"("releaseAddresses": [{"host": "a"}])", "releaseAddresses"},
      {R"("hiddenModeDigests": {"debug": "xyz"})", "hiddenModeDigests"},
      {R"("tableKey": "short")", "tableKey"},
      {R"("moreGames": [{"name": "a"}])", "moreGames"},
      {R"("moreGames": [{"name": "a", "url": "https://a"}])", "moreGames"},
      {R"("moreGames": [{"name": "a", "url": "https://a"}, {"name": "b", "url": "https://b"},
                        {"name": "c", "url": "file:///etc/passwd"}])", "moreGames"},
      // Ports outside 1 to 65535, also those that would wrap into it in 32 bits.
      {R"("releaseAddresses": [{"host": "a", "port": 4294984598}, {"host": "b", "port": 1}])", "releaseAddresses"},
      {R"("developmentAddresses": [{"host": "a", "port": 2}, {"host": "b", "port": -4294967295}])",
       "developmentAddresses"},
      {R"("accountServer": {"port": 70000})", "accountServer"},
      {R"("accountServer": {"port": 4294984596})", "accountServer"},
      {R"("accountServer": {"port": 18446744073709551615})", "accountServer"},
      {R"("accountServer": {"port": 0})", "accountServer"},
  };
  for (const Case& c : cases) {
    const ClientConfigLoadResult result = ParseWith(c.members);
    EXPECT_FALSE(result.config.has_value()) << c.members;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    // The source name has to be there as well as the member, so that a user knows which file to
    // mend.
    EXPECT_NE(result.error.find("test.json"), std::string::npos) << result.error;
  }
  EXPECT_FALSE(ClientConfig::Parse("{ not json", "broken.json").config.has_value());
  EXPECT_NE(ClientConfig::Load("/nonexistent/client.json").error.find("/nonexistent/client.json"), std::string::npos);
}

TEST(ClientConfigTest, CommandLineOverridesTheFile) {
  ClientConfig config = *ParseWith("").config;
  // "--headless" is no config member here and must pass without an error. A bare "--enableLog"
  // means true, and the account server value is split at the colon into host and port.
  const std::vector<std::string_view> arguments = {"--headless", "--TestIp=127.0.0.2", "--LoginPort=17310",
                                                   "--enableLog", "--ConnectRelease=false",
                                                   "--account-server=localhost:18000", "--data-dir=/tmp/x"};
  EXPECT_EQ(config.ApplyArguments(arguments), "");
  EXPECT_EQ(config.TestIp, "127.0.0.2");
  EXPECT_EQ(config.LoginPort, "17310");
  EXPECT_TRUE(config.enableLog);
  EXPECT_FALSE(config.ConnectRelease);
  EXPECT_EQ(config.accountServer.host, "localhost");
  EXPECT_EQ(config.accountServer.port, 18000);
  EXPECT_EQ(config.dataDir, "/tmp/x");

  // Bad values are passed one per call, so that each has to cause an error by itself.
  const std::vector<std::string_view> bad = {"--LoginPort=eighty"};
  EXPECT_NE(config.ApplyArguments(bad), "");
  const std::vector<std::string_view> badFlag = {"--enableLog=maybe"};
  EXPECT_NE(config.ApplyArguments(badFlag), "");
}

}  // namespace

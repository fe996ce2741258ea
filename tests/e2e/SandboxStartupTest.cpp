/*
 * Checks how the local server's command line becomes its options, and what happens when a second
 * server wants a port already in use. Arguments pass through two steps, Parse and then
 * ApplyArguments, and either one can report the error, so the refusal test accepts it from both.
 * The port test starts a second server in the same process while the fixture's server_ holds its
 * ports.
 */
#include "SandboxFixture.h"
#include "SandboxOptions.h"

namespace e2e {
namespace {

using sandbox::SandboxArguments;
using sandbox::SandboxOptions;

TEST(SandboxArguments, FlagsTakeTheirValueInEitherFormAndSetThePortsAndFiles) {
  // Both lists carry the same values, first as separate words and then joined by an equals sign,
  // so one set of expectations serves both. --fresh stands alone in each because it takes no
  // value.
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--config", "c.json", "--account-port", "18300", "--resource-port", "18301",
                                      "--game-port", "0", "--resources", "raw", "--accounts", "a.sqlite",
                                      "--start-level", "40", "--fresh"},
        std::vector<std::string_view>{"--config=c.json", "--account-port=18300", "--resource-port=18301",
                                      "--game-port=0", "--resources=raw", "--accounts=a.sqlite", "--start-level=40",
                                      "--fresh"}}) {
    SCOPED_TRACE(arguments.front());
    const auto parsed = SandboxArguments::Parse(arguments);
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_FALSE(parsed.Value().help);
    EXPECT_EQ(parsed.Value().configPath, "c.json");
    SandboxOptions options;
    EXPECT_FALSE(options.freshWorld);
    // An empty string means that the arguments were applied; any other text is the error.
    // freshWorld is read before and after, so its change can only come from --fresh.
    EXPECT_EQ(options.ApplyArguments(parsed.Value()), "");
    EXPECT_TRUE(options.freshWorld);
    EXPECT_EQ(options.accountPort, 18300);
    EXPECT_EQ(options.resourcePort, 18301);
    EXPECT_EQ(options.gamePort, 0);
    EXPECT_EQ(options.resourceFolder, "raw");
    EXPECT_EQ(options.accountDatabase, "a.sqlite");
    EXPECT_EQ(options.startLevel, 40);
  }
  const auto help = SandboxArguments::Parse(std::vector<std::string_view>{"--help"});
  ASSERT_TRUE(help);
  EXPECT_TRUE(help.Value().help);
}

TEST(SandboxArguments, AnythingUnknownOrBadIsRefusedByName) {
  struct Case {
    std::vector<std::string_view> arguments;
    // Part of the expected error text, not the whole of it.
    const char* named;
  };
  for (const Case& c : {
           Case{{"--help=1"}, "--help"},
           Case{{"--fresh=1"}, "--fresh"},
           Case{{"--acount-port=18300"}, "--acount-port"},
           Case{{"18300"}, "18300"},
           Case{{"--game-port"}, "--game-port needs N"},
           Case{{"--game-port=70000"}, "--game-port is not a port: 70000"},
           Case{{"--game-port", "-1"}, "--game-port is not a port: -1"},
           Case{{"--accounts="}, "--accounts"},
           Case{{"--start-level=0"}, "--start-level is not a level from 1 to 100: 0"},
           Case{{"--start-level=101"}, "--start-level is not a level from 1 to 100: 101"},
           Case{{"--start-level", "4x"}, "--start-level is not a level from 1 to 100: 4x"},
       }) {
    SCOPED_TRACE(c.arguments.front());
    const auto parsed = SandboxArguments::Parse(c.arguments);
    // A bad argument may be refused while parsing or while applying. If both steps took it, the
    // error would be empty, the search would give npos and the case would fail.
    std::string error = parsed ? SandboxOptions().ApplyArguments(parsed.Value()) : parsed.Error();
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

// A second set of local servers beside the fixture's.
class SecondSandboxTest : public SandboxFixture {};

TEST_F(SecondSandboxTest, ASecondServerCannotTakeAPortTheFirstListensOn) {
  struct Case {
    const char* listener;
    // A pointer to member lets one loop body set a different port in each case.
    uint16_t SandboxOptions::*port;
    uint16_t taken;
  };
  for (const Case& c : {Case{"account", &SandboxOptions::accountPort, server_->AccountPort()},
                        Case{"resources", &SandboxOptions::resourcePort, server_->ResourcePort()},
                        Case{"game", &SandboxOptions::gamePort, server_->GamePort()}}) {
    SCOPED_TRACE(c.listener);
    auto options = SandboxOptions::FromConfig(config_);
    ASSERT_TRUE(options);
    // Port 0 asks the system for a free port, so the one port set next is the only one that can
    // clash.
    options.Value().accountPort = options.Value().resourcePort = options.Value().gamePort = 0;
    options.Value().*c.port = c.taken;
    options.Value().resourceFolder = std::string(CLIENT_BINARY_DIR) + "/data/raw";
    options.Value().accountDatabase = folder_ / "second.sqlite";
    sandbox::SandboxServer second(std::move(options).Value());
    const platform::Status started = second.Start();
    ASSERT_FALSE(started) << "two servers share port " << c.taken;
    // The message has to name the address and port, so that a failure for some other reason does
    // not pass as the clash.
    EXPECT_NE(started.Error().find("127.0.0.1:" + std::to_string(c.taken)), std::string::npos) << started.Error();
  }
}

}  // namespace
}  // namespace e2e

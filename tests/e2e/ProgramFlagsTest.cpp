/*
 * Runs the built client and server as separate programs and judges them by exit code, captured
 * output and whether they had to be timed out. Exit codes are part of what is pinned: 0 for help,
 * 2 for an unknown flag and 1 for a port that cannot be bound. Three of the tests pass paths in a
 * Scratch folder, so data written there goes away with the test.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProgramRun.h"

namespace e2e {
namespace {

using testsupport::ProgramResult;
using testsupport::RunProgram;

// CLIENT_BINARY_DIR is fixed when the test is compiled, so both programs must already be built
// under that directory.
const std::string kClient = std::string(CLIENT_BINARY_DIR) + "/src/client/client";
const std::string kServer = std::string(CLIENT_BINARY_DIR) + "/tools/sandbox_server/sandbox_server";

// A folder of the test's own for data the programs write, removed with it.
class Scratch {
 public:
  // The process id and test name keep parallel runs apart, and the first remove_all clears
  // leftovers from an earlier process with the same id. current_test_info() is null outside a
  // running test, so a Scratch must be created inside a test body.
  Scratch()
      : folder_(std::filesystem::temp_directory_path() /
                ("program-flags-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~Scratch() {
    // The overload taking an error code does not throw on a file system error; an exception
    // leaving a destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A copy would remove the same folder twice, the first time while the other object still uses
  // it.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  // Only joins the path and creates nothing, which is why "missing.json" really is absent.
  std::filesystem::path operator/(std::string_view name) const { return folder_ / name; }

 private:
  std::filesystem::path folder_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramFlags, HelpPrintsTheUsageAndSucceedsAnUnknownFlagFailsWithIt) {
  struct Case {
    std::string program;
    const char* usage;
  };
  for (const Case& c : {Case{kClient, "usage: client"}, Case{kServer, "usage: sandbox_server"}}) {
    SCOPED_TRACE(c.program);
    const ProgramResult help = RunProgram(c.program, {"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_TRUE(Has(help.out, c.usage)) << help.out;

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--no-such-flag"}, std::vector<std::string>{"--no-such-key=1"}}) {
      const ProgramResult refused = RunProgram(c.program, bad);
      EXPECT_EQ(refused.exitCode, 2);
      // The message must name the flag without its value: "--no-such-key=1" is cut to
      // "--no-such-key". Without an equals sign find gives npos, and substr keeps the whole flag.
      EXPECT_TRUE(Has(refused.err, bad.front().substr(0, bad.front().find('=')))) << refused.err;
      EXPECT_TRUE(Has(refused.err, c.usage)) << refused.err;
      EXPECT_TRUE(refused.out.empty()) << "nothing started: " << refused.out;
    }
  }
}

TEST(ProgramFlags, TheClientsConfigFileFlagWorksWithAnEqualsSign) {
  const Scratch folder;
  const std::string missing = (folder / "missing.json").string();
  const ProgramResult run =
      RunProgram(kClient, {"--headless", "--frames=1", "--config=" + missing, "--data-dir=" + (folder / "data").string()});
  EXPECT_FALSE(run.timedOut);
  // The file asked for is the one read: its absence stops the game.
  EXPECT_TRUE(Has(run.err, missing)) << run.err;
}

TEST(ProgramFlags, AServerThatCannotBindAPortStopsNamingIt) {
  // A port this test holds: listening, so no second socket may take it.
  const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is still 0 from the zeroed address, so the system picks a free one; getsockname below
  // writes the real number back.
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(holder, 1), 0);
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string taken = std::to_string(ntohs(address.sin_port));

  const Scratch folder;
  for (const char* flag : {"--account-port", "--resource-port", "--game-port"}) {
    SCOPED_TRACE(flag);
    std::vector<std::string> arguments = {"--account-port=0", "--resource-port=0", "--game-port=0",
                                          "--accounts=" + (folder / "accounts.sqlite").string()};
    // The flag is now given twice, first with 0 and then with the taken port, and the test counts
    // on the later value winning. The other two ports stay 0, so only the named one can collide.
    arguments.push_back(std::string(flag) + "=" + taken);
    const ProgramResult run = RunProgram(kServer, arguments);
    EXPECT_FALSE(run.timedOut) << "it went on serving";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "127.0.0.1:" + taken)) << run.err;
    // A server that announced itself before holding all its ports would fail here.
    EXPECT_FALSE(Has(run.out, "ready")) << run.out;
  }
  ::close(holder);
}

TEST(ProgramFlags, TheWindowedClientWithoutADisplayStopsAndNamesHeadless) {
  const Scratch folder;
  // No display of any kind; a fall-back to a driver that shows nothing would
  // run (the frame limit keeps it from running forever) and succeed.
  const ProgramResult run = RunProgram(kClient, {"--frames", "30", "--data-dir=" + (folder / "data").string()},
                                       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_FALSE(run.timedOut);
  // Only failure is required here; no particular exit code is pinned.
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(Has(run.err, "--headless")) << run.err;
}

TEST(ProgramFlags, TheWindowIsTitledWithTheGamesNameAndFitsTheDisplay) {
  // SDL's dummy display is 1024 by 768: the largest 9:16 window is 432 by 768.
  const ProgramResult run =
      RunProgram(kClient, {"--frames", "2", "--template", "UI/Sample/p_UISample"}, {"SDL_VIDEODRIVER=dummy"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The height limits the size: 768 * 9 / 16 = 432, while the full width of 1024 would need a
  // height of about 1820.
  EXPECT_TRUE(Has(run.err, "window \"光野传说\" opened at 432x768")) << run.err;
}

}  // namespace
}  // namespace e2e

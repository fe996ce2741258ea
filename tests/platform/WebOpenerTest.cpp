/*
 * Checks which addresses WebOpener passes on and how it starts a program. The fixture swaps the
 * launcher for one that records argument lists, so no browser opens; the spawn tests call
 * SpawnDetached() directly, with a small script that writes down what it received.
 */
#include "platform/WebOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace platform {
namespace {

class WebOpenerTest : public ::testing::Test {
 protected:
  WebOpenerTest() {
    WebOpener::SetLauncher([this](const std::vector<std::string>& argv) {
      launched_.push_back(argv);
      return Status::Ok();
    });
  }
  // The recorder captures this fixture, so it must be removed before the fixture is gone.
  ~WebOpenerTest() override { WebOpener::SetLauncher(nullptr); }

  std::vector<std::vector<std::string>> launched_;
};

TEST_F(WebOpenerTest, OnlyHttpAndHttpsAddressesReachTheOpenerAsOneArgument) {
  struct Case {
    std::string address;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://example.com/games/1", true},
      {"http://example.com/a b;rm -rf ~", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-h https://example.com", false},
      {"", false},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.address);
    // Each case starts empty, so a refused address must leave no launch behind.
    launched_.clear();
    EXPECT_EQ(WebOpener::Open(one.address).IsOk(), one.opened);
    if (one.opened) {
      EXPECT_EQ(launched_, (std::vector<std::vector<std::string>>{{"xdg-open", one.address}}));
    } else {
      EXPECT_TRUE(launched_.empty());
    }
  }
}

std::string ReadWhenWritten(const std::filesystem::path& path) {
  // The child writes the file once; a few seconds at most on a loaded machine.
  for (int i = 0; i < 5000; ++i) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The script prints "end" last, so a file caught half written is read again; a timeout gives
    // an empty string.
    if (text.str().find("end") != std::string::npos) return text.str();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

TEST(WebOpenerSpawnTest, TheProgramRunsWithoutAShellAndGetsTheAddressAsItIs) {
  test::TempFolder folder;
  const std::filesystem::path script = folder / "opener.sh";
  {
    // The inner scope closes the script before it runs, as Linux will not execute a file still
    // open for writing.
    std::ofstream out(script);
    // Writes the argument count and the second argument to the file named by the first, hence "2"
    // and the address.
    out << "#!/bin/sh\nprintf '%s\\n%s\\nend\\n' \"$#\" \"$2\" > \"$1\"\n";
  }
  ::chmod(script.c_str(), 0700);
  // A shell would split this at the semicolon and create the "pwned" file.
  const std::string address = "https://example.com/?q=a b;touch " + (folder / "pwned").string() + "&x=$(id)";
  const std::filesystem::path written = folder / "args.txt";
  ASSERT_TRUE(WebOpener::SpawnDetached({script.string(), written.string(), address}));
  EXPECT_EQ(ReadWhenWritten(written), "2\n" + address + "\nend\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

// The caller must learn of a failed start even though the program runs detached; an empty argument
// list fails too.
TEST(WebOpenerSpawnTest, AMissingProgramIsReported) {
  EXPECT_FALSE(WebOpener::SpawnDetached({"/nonexistent/opener", "https://example.com"}));
  EXPECT_FALSE(WebOpener::SpawnDetached({}));
}

}  // namespace
}  // namespace platform

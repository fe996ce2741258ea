// The data update against a resource server that sends bad files and bad
// manifest keys, over loopback. A client one release behind must fetch its
// sound table; each row spoils that download or the manifest. A spoilt
// download pauses the update with the old file kept; a key that would leave
// the raw folder is refused and never fetched, the rest updating as usual.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Hasher.h"
#include "assets/AssetsTest.h"
#include "assets/OlderClient.h"
#include "assets/QLDataHost.h"
#include "assets/QLDataUpdater.h"
#include "assets/ResourceServer.h"
#include "assets/UpdateRecorder.h"

namespace fault {
namespace {

namespace fs = std::filesystem;
using assets::testing::ReadFile;
using assets::testing::Scramble;

enum class Outcome { OldFileKept, KeyRefused };

class DownloadFaultTest;

struct DownloadFault {
  const char* name;
  std::function<void(DownloadFaultTest& test)> spoil;
  Outcome outcome;
};

class DownloadFaultTest : public assets::testing::AssetsTest, public ::testing::WithParamInterface<DownloadFault> {
 protected:
  void SetUp() override { oldSound_ = assets::testing::PrepareClientOneReleaseBehind(server_, WritableRaw()); }
  void TearDown() override { engine_.reset(); }

 public:
  // A manifest line the server adds, with the digest the server then names.
  void AddServerLine(const std::string& line) {
    const std::string manifest = server_.File("ZZZQLCBFILE") + line + "\n";
    server_.Publish("ZZZQLCBFILE", manifest);
    server_.Publish("ZZZhash", Hasher::CalcHash(manifest));
  }

  assets::testing::ResourceServer server_;
  assets::testing::UpdateRecorder update_;
  std::string oldSound_;
};

std::string Outside() { return (fs::temp_directory_path() / "fault-outside-raw.cb").string(); }

// Test names and failure messages name the row.
void PrintTo(const DownloadFault& fault, std::ostream* out) { *out << fault.name; }

const DownloadFault kDownloadFaults[] = {
    {"TamperedFile",
     [](DownloadFaultTest& test) { test.server_.Publish("SoundConfig.cb", Scramble("Id\n\n\n\n1,1,1,evil\n")); },
     Outcome::OldFileKept},
    {"TruncatedFile",
     [](DownloadFaultTest& test) {
       const std::string genuine = test.server_.File("SoundConfig.cb");
       test.server_.Publish("SoundConfig.cb", genuine.substr(0, genuine.size() / 2));
     },
     Outcome::OldFileKept},
    {"MissingFile", [](DownloadFaultTest& test) { test.server_.Remove("SoundConfig.cb"); }, Outcome::OldFileKept},
    // The server stops answering after the manifest, past the download's
    // stall limit on the client's clock.
    {"ServerStallsInTheMiddleOfTheUpdate", [](DownloadFaultTest& test) { test.server_.StallOn("SoundConfig.cb"); },
     Outcome::OldFileKept},
    {"ServerHangsUpInTheMiddleOfTheFile", [](DownloadFaultTest& test) { test.server_.CutOffOn("SoundConfig.cb"); },
     Outcome::OldFileKept},
    {"KeyClimbingOutOfTheRawFolder",
     [](DownloadFaultTest& test) {
       test.server_.Publish("../escape.cb", "x");
       test.AddServerLine("../escape.cb|" + Hasher::CalcHash("x") + "|1|1");
     },
     Outcome::KeyRefused},
    {"AbsoluteKey",
     [](DownloadFaultTest& test) { test.AddServerLine(Outside() + "|" + Hasher::CalcHash("x") + "|1|1"); },
     Outcome::KeyRefused},
};

TEST_P(DownloadFaultTest, ASpoiltDownloadKeepsTheOldFileAndABadKeyIsNeverFetched) {
  const DownloadFault& fault = GetParam();
  fs::remove(Outside());
  fault.spoil(*this);
  engine::GameObject& window = engine::GameObject::Create("LoadingWindow");
  update_.BeginUpdate(window);
  ASSERT_TRUE(StepUntil([this] {
    QLDataUpdater* updater = QLDataUpdater::Inst();
    return !update_.finished.empty() || (updater && updater->IsPaused());
  }));

  switch (fault.outcome) {
    case Outcome::OldFileKept:
      ASSERT_EQ(update_.errors.size(), 1u);
      EXPECT_EQ(update_.errors[0].first, "SoundConfig.cb");
      EXPECT_TRUE(update_.finished.empty()) << "the update waits for its retry";
      EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), oldSound_);
      break;
    case Outcome::KeyRefused:
      EXPECT_EQ(update_.finished.size(), 1u) << "the other files update as usual";
      EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), server_.File("SoundConfig.cb"));
      for (const std::string& asked : server_.Requests()) {
        EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
        EXPECT_EQ(asked.find("fault-outside-raw"), std::string::npos) << asked;
      }
      EXPECT_FALSE(fs::exists(WritableRaw().parent_path() / "escape.cb"));
      EXPECT_FALSE(fs::exists(Outside()));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFaultTest, ::testing::ValuesIn(kDownloadFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault

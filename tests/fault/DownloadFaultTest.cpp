// The data update against a resource server that sends bad files, bad
// manifest keys and malformed manifests, over loopback. A client one release
// behind must fetch its sound table; each row spoils that download or the
// manifest. A spoilt download, or a manifest that is not the one its digest
// names, pauses the update with the old file kept; a key that would leave
// the raw folder, or a line that cannot be read, is refused and never
// fetched, the rest updating as usual; a manifest that lists nothing
// readable updates nothing.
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

enum class Outcome { OldFileKept, ManifestRefused, KeyRefused, NothingFetched };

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

// The manifest's lines as the server publishes them, with its digest.
void PublishManifest(DownloadFaultTest& test, const std::string& manifest) {
  test.server_.Publish("ZZZQLCBFILE", manifest);
  test.server_.Publish("ZZZhash", Hasher::CalcHash(manifest));
}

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
    {"ManifestNotTheOneItsDigestNames",
     [](DownloadFaultTest& test) {
       test.server_.Publish("ZZZQLCBFILE", test.server_.File("ZZZQLCBFILE") + "extra.cb|00|1|1\n");
     },
     Outcome::ManifestRefused},
    {"ManifestLinesThatCannotBeRead",
     [](DownloadFaultTest& test) {
       for (const char* line : {"a line without fields", "unsized.cb|00|many|1", "short.cb|00", "|00|1|1",
                                "negative.cb|00|-1|1", "huge.cb|00|99999999999|1"}) {
         test.AddServerLine(line);
       }
     },
     Outcome::KeyRefused},
    // The first line of a key counts, as the first row of a table does.
    {"ManifestNamingAFileTwice",
     [](DownloadFaultTest& test) { test.AddServerLine("SoundConfig.cb|" + Hasher::CalcHash("other") + "|5|1"); },
     Outcome::KeyRefused},
    {"ManifestOfBinaryBytes",
     [](DownloadFaultTest& test) { PublishManifest(test, std::string("\x00\xff\x7f|\x01\r\r\n\x00|\xfe", 13)); },
     Outcome::NothingFetched},
    {"EmptyManifest", [](DownloadFaultTest& test) { PublishManifest(test, ""); }, Outcome::NothingFetched},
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
    case Outcome::ManifestRefused:
      ASSERT_EQ(update_.errors.size(), 1u);
      EXPECT_EQ(update_.errors[0].first, "ZZZQLCBFILE");
      EXPECT_TRUE(update_.finished.empty()) << "the update waits for its retry";
      EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), oldSound_);
      break;
    case Outcome::NothingFetched:
      EXPECT_EQ(update_.finished.size(), 1u);
      EXPECT_TRUE(update_.errors.empty());
      EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), oldSound_);
      EXPECT_EQ(server_.Requests().size(), 2u) << "only the digest and the manifest";
      break;
    case Outcome::KeyRefused:
      EXPECT_EQ(update_.finished.size(), 1u) << "the other files update as usual";
      EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), server_.File("SoundConfig.cb"));
      EXPECT_TRUE(update_.errors.empty());
      for (const std::string& asked : server_.Requests()) {
        EXPECT_EQ(asked.find(".."), std::string::npos) << asked;
        EXPECT_EQ(asked.find("fault-outside-raw"), std::string::npos) << asked;
        for (const char* unread : {"unsized.cb", "short.cb", "negative.cb", "huge.cb"}) {
          EXPECT_EQ(asked.find(unread), std::string::npos) << asked;
        }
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

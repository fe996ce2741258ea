// The start-up data road against a resource server on the loopback network:
// an older client brings its raw folder up to date and preloads the tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "AssetsTest.h"
#include "OlderClient.h"
#include "ResourceServer.h"
#include "UpdateRecorder.h"
#include "app/Hasher.h"
#include "assets/AssetManager.h"
#include "assets/QLDataHost.h"
#include "assets/TextLines.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/SoundCsvData.h"

namespace assets::testing {
namespace {

namespace fs = std::filesystem;

// The client one release behind (PrepareClientOneReleaseBehind) and no
// constant table either (deleted since, but still in its manifest).
class DataUpdateServerTest : public AssetsTest {
 protected:
  void SetUp() override {
    oldSound_ = PrepareClientOneReleaseBehind(server_, WritableRaw());
    fs::remove(WritableRaw() / "constant.cb");
  }

  // The client's cached connections go first, or the server would wait for
  // them to time out.
  void TearDown() override { engine_.reset(); }

  [[nodiscard]] bool Updated() const { return !update_.finished.empty(); }
  [[nodiscard]] bool Paused() const {
    QLDataUpdater* updater = QLDataUpdater::Inst();
    return updater && updater->IsPaused();
  }

  ResourceServer server_;
  UpdateRecorder update_;
  std::string oldSound_;
};

TEST_F(DataUpdateServerTest, OlderClientFetchesExactlyTheChangedFilesThenPreloadsEveryTable) {
  engine::GameObject& window = engine::GameObject::Create("LoadingWindow");
  update_.BeginUpdate(window);
  ASSERT_TRUE(StepUntil([this] { return Updated(); }));

  EXPECT_EQ(server_.Requests(), (std::vector<std::string>{"ZZZhash", "ZZZQLCBFILE", "SoundConfig.cb", "constant.cb"}));
  EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), server_.File("SoundConfig.cb"));
  EXPECT_EQ(ReadFile(WritableRaw() / "constant.cb"), server_.File("constant.cb"));
  EXPECT_EQ(ReadFile(WritableRaw() / "ZZZQLCBFILE"), server_.File("ZZZQLCBFILE"));
  EXPECT_EQ(update_.finished, std::vector<bool>{false});
  ASSERT_GE(update_.progress.size(), 3u);
  EXPECT_FALSE(update_.progress.front().text.has_value());
  EXPECT_EQ(update_.progress.front().fraction, 0.0f);
  EXPECT_EQ(update_.progress.back().fraction, 1.0f);
  ASSERT_TRUE(update_.progress.back().text.has_value());
  EXPECT_NE(update_.progress.back().text->find("已下载<color=#00BF00>"), std::string::npos);
  EXPECT_TRUE(update_.errors.empty());

  size_t entries = 0;
  for (const std::string& line : SplitTextLines(server_.File("ZZZQLCBFILE"))) entries += line.empty() ? 0 : 1;
  EXPECT_EQ(AssetManager::Cfgs().Size(), entries);
  ASSERT_NE(AssetManager::GetCfg("SoundConfig.cb"), nullptr);
  EXPECT_TRUE(AssetManager::GetCfg("SoundConfig.cb")->needUpdate);
  EXPECT_FALSE(AssetManager::GetCfg("equip.cb")->needUpdate);

  // One frame later, as the loading window does, the preload runs.
  Step();
  UpdateRecorder preload;
  preload.BeginPreload(window);
  ASSERT_TRUE(StepUntil([&preload] { return !preload.finished.empty(); }, kFrame));

  EXPECT_EQ(preload.finished.size(), 1u);
  ASSERT_EQ(preload.progress.size(), entries);
  float last = 0.0f;
  for (const auto& step : preload.progress) {
    EXPECT_GT(step.fraction, last) << step.text.value_or("(nothing)");
    last = step.fraction;
  }
  EXPECT_EQ(preload.progress.back().fraction, 1.0f);
  EXPECT_TRUE(AssetPreLoader::FailedTables().empty());
  // The tables are the server's: the new sound table and the fetched
  // constants.
  ASSERT_NE(DataManager::Get<SoundCsvData>(RecordKey::Int(101)), nullptr);
  EXPECT_EQ(DataManager::Get<SoundCsvData>(RecordKey::Int(101))->resource, "ui_Button01");
  EXPECT_EQ(DataManager::Get<SoundCsvData>(RecordKey::Int(1))->resource, "bgm_ui_Login");
  EXPECT_NE(DataManager::Get<ConstantCsvData>(RecordKey::Int(37)), nullptr);
}

TEST_F(DataUpdateServerTest, TamperedFileIsRefusedAndTheOldFileKeptUntilARetrySucceeds) {
  const std::string genuine = server_.File("SoundConfig.cb");
  server_.Publish("SoundConfig.cb", Scramble("Id,Type,Num,resource\n\n\n\n1,1,1,evil\n"));
  engine::GameObject& window = engine::GameObject::Create("LoadingWindow");
  update_.BeginUpdate(window);
  ASSERT_TRUE(StepUntil([this] { return Paused(); }));

  ASSERT_EQ(update_.errors.size(), 1u);
  EXPECT_EQ(update_.errors[0].first, "SoundConfig.cb");
  EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), oldSound_);
  // The local manifest is not replaced; it only records that the constant
  // table went missing.
  const std::string manifest = ReadFile(WritableRaw() / "ZZZQLCBFILE");
  EXPECT_NE(manifest, server_.File("ZZZQLCBFILE"));
  EXPECT_NE(manifest.find("SoundConfig.cb|" + Hasher::CalcHash(oldSound_) + "|"), std::string::npos);
  EXPECT_NE(manifest.find("\r\nconstant.cb||1099|1\r\n"), std::string::npos);
  EXPECT_TRUE(update_.finished.empty());
  StepFrames(30);
  EXPECT_TRUE(update_.finished.empty()) << "a paused update waits for Retry";

  server_.Publish("SoundConfig.cb", genuine);
  QLDataUpdater::Inst()->Retry();
  ASSERT_TRUE(StepUntil([this] { return Updated(); }));
  EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), genuine);
  EXPECT_EQ(server_.Requests(),
            (std::vector<std::string>{"ZZZhash", "ZZZQLCBFILE", "SoundConfig.cb", "SoundConfig.cb", "constant.cb"}));
}

TEST_F(DataUpdateServerTest, StalledDownloadFailsAfterFiveSecondsOfRealTime) {
  server_.StallOn("SoundConfig.cb");
  engine::GameObject& window = engine::GameObject::Create("LoadingWindow");
  update_.BeginUpdate(window);
  ASSERT_TRUE(StepUntil([this] { return server_.StallEntered(); }));

  Step(4.5);
  StepFrames(3, 0.1);
  EXPECT_FALSE(Paused()) << "4.8 s without progress is not yet a stall";
  EXPECT_TRUE(update_.errors.empty());
  Step(0.3);
  // Frames that move no time: only the 5.1 s already passed can time it out.
  ASSERT_TRUE(StepUntil([this] { return Paused(); }, 0.0));
  ASSERT_EQ(update_.errors.size(), 1u);
  EXPECT_EQ(update_.errors[0], (std::pair<std::string, std::string>{"SoundConfig.cb", "资源下载超时"}));
  EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), oldSound_);

  server_.ReleaseStall();
  QLDataUpdater::Inst()->Retry();
  ASSERT_TRUE(StepUntil([this] { return Updated(); }));
  EXPECT_EQ(ReadFile(WritableRaw() / "SoundConfig.cb"), server_.File("SoundConfig.cb"));
}

TEST_F(DataUpdateServerTest, AHeadlessRunFasterThanRealTimeDoesNotTimeOutADownload) {
  // The client's own clock: the wall clock, however fast the frames go.
  AssetManager::UseRealTimeClock(nullptr);
  server_.StallOn("SoundConfig.cb");
  engine::GameObject& window = engine::GameObject::Create("LoadingWindow");
  update_.BeginUpdate(window);
  ASSERT_TRUE(StepUntil([this] { return server_.StallEntered(); }));

  StepFrames(300);
  EXPECT_FALSE(Paused()) << "ten seconds of frames in far less real time";
  server_.ReleaseStall();
  ASSERT_TRUE(StepUntil([this] { return Updated(); }));
  EXPECT_TRUE(update_.errors.empty());
}

}  // namespace
}  // namespace assets::testing

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "SandboxFixture.h"
#include "app/AsyncManager.h"
#include "app/Encrypter.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "app/TimeManager.h"
#include "assets/AssetPreLoader.h"
#include "assets/QLDataHost.h"
#include "assets/QLDataUpdater.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/GameRoleProxy.h"
#include "net/GameServerProxy.h"
#include "net/NetAPI.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "net/account/AccountNetAPI.h"

namespace e2e {
namespace {

// A valid identity number of someone born in 1949.
constexpr const char* kIdentity = "11010519491231002X";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The client without windows on a manual clock, against the local servers:
// the managers the start-up road needs, the two login listeners, a writable
// data folder of its own and an empty read-only one, so the data update has
// to fetch every file.
class StartupRoadTest : public SandboxFixture {
 protected:
  void SetUp() override {
    SandboxFixture::SetUp();
    if (HasFatalFailure()) return;
    writable_ = folder_ / "writable";
    std::filesystem::create_directories(writable_ / "raw");
    std::filesystem::create_directories(folder_ / "readonly" / "raw");
    config_.accountServer = {"http", "127.0.0.1", server_->AccountPort()};
    ClientConfig::Install(config_);
    Encrypter::Configure(config_);
    GameSettings::Initialize({writable_.string(), (folder_ / "readonly").string(), {}});

    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_BINARY_DIR) + "/resources";
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    ASSERT_TRUE(GameServerProxy::AddTo(registry_));
    ASSERT_TRUE(GameRoleProxy::AddTo(registry_));
    TimeManager* time = TimeManager::GetSingleton();
    net_ = NetManager::GetSingleton();
    net_->SetListenerRegistry(registry_);
    net_->RegistAllListener();
    NetManager::FillTimeManagerHooks(time->Hooks());
    static_cast<void>(AsyncManager::GetSingleton());
    loader_ = &engine::GameObject::Create("Loading");
  }

  void TearDown() override {
    AccountHttp::Reset();
    NotifierManager::Unreg(GameServerEvents::GetVersionInfo);
    NotifierManager::Unreg(UserInfoEvents::GetUserInfoSuccess);
    engine_.reset();
    DataManager::ReleaseStore();
    SandboxFixture::TearDown();
  }

  void Frame(double seconds) {
    clock_.Advance(seconds);
    engine_->Step();
  }

  // Frames of a millisecond, each after a real millisecond, so loopback
  // replies and worker jobs arrive while the client's clocks barely move.
  bool FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 10000; ++i) {
      Frame(0.001);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // A tenth of a real second of frames that leave the clock where it is, for
  // anything still on its way to arrive.
  void Settle() {
    for (int i = 0; i < 100; ++i) {
      Frame(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::filesystem::path writable_;
  engine::ManualClock clock_ {1000};
  std::unique_ptr<engine::Engine> engine_;
  NetListenerRegistry registry_;
  NetManager* net_ = nullptr;
  engine::GameObject* loader_ = nullptr;
  ObserverToken token_;
};

TEST_F(StartupRoadTest, ReachesTheGameAndKeepsTheConnectionAlive) {
  // Version: the record names the local game and resource servers.
  std::optional<std::string> resourceUrl;
  NotifierManager::Reg<std::string, std::string>(
      GameServerEvents::GetVersionInfo, token_, [&](const std::string&, const std::string&, const std::string& url) {
        resourceUrl = url;
        return true;
      });
  AccountNetAPI::GetVersion();
  ASSERT_TRUE(FramesUntil([&] { return resourceUrl.has_value(); }));
  ASSERT_NE(DataManager::Get<LoginInfoData>(), nullptr);
  EXPECT_EQ(net_->ConnetIP, "127.0.0.1");
  EXPECT_EQ(net_->ConnetPort, server_->GamePort());

  // Data update: a fresh installation fetches the manifest and every file.
  QLDataHost::SetUrl(*resourceUrl);
  bool updated = false;
  QLDataUpdater::Begin(*loader_, {}, [&](bool) { updated = true; });
  ASSERT_TRUE(FramesUntil([&] { return updated; }));
  const std::filesystem::path published = std::string(CLIENT_BINARY_DIR) + "/data/raw";
  EXPECT_EQ(ReadFile(writable_ / "raw" / "ZZZQLCBFILE"), ReadFile(published / "ZZZQLCBFILE"));
  EXPECT_EQ(ReadFile(writable_ / "raw" / "stage.cb"), ReadFile(published / "stage.cb"));

  // Preload: the downloaded tables reach the store.
  bool preloaded = false;
  AssetPreLoader::Begin(*loader_, {}, [&] { preloaded = true; });
  ASSERT_TRUE(FramesUntil([&] { return preloaded; }));
  EXPECT_TRUE(AssetPreLoader::FailedTables().empty());
  EXPECT_NE(DataManager::Get<StageCsvData>(RecordKey::Int(1001)), nullptr);

  // Account: register, log in, pass the real-name check.
  int steps = 0;
  AccountNetAPI::RegisterAccount([&] { ++steps; }, "tester", "secret-pass");
  ASSERT_TRUE(FramesUntil([&] { return steps == 1; }));
  AccountNetAPI::LoginAccount([&] { ++steps; }, "tester", "secret-pass");
  ASSERT_TRUE(FramesUntil([&] { return steps == 2; }));
  UserInfoData* user = DataManager::Get<UserInfoData>();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->userName, "tester");
  EXPECT_EQ(user->age, 0);
  const int32_t userId = user->userId;
  AccountNetAPI::RealNameAccount([&] { ++steps; }, "张三", kIdentity, userId);
  ASSERT_TRUE(FramesUntil([&] { return steps == 3; }));
  EXPECT_GE(DataManager::Get<UserInfoData>()->age, 18);

  // Notices (which connect the game server) and the server list.
  AccountNetAPI::GetGameNotcie([&] { ++steps; });
  ASSERT_TRUE(FramesUntil([&] { return steps == 4; }));
  AccountNetAPI::GetServerList([&] { ++steps; }, userId);
  ASSERT_TRUE(FramesUntil([&] { return steps == 5; }));
  ASSERT_NE(DataManager::Get<ServerInfoData>(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return net_->Flag() == NetWorkFlag::CONN_SUCCEED; }));

  // Enter the game: the snapshot fills the store.
  bool entered = false;
  NotifierManager::Reg<const NotifierManager::Args&>(UserInfoEvents::GetUserInfoSuccess, token_,
                                                     [&](const std::string&, const NotifierManager::Args&) {
                                                       entered = true;
                                                       return true;
                                                     });
  NetAPI::EnterGame(1);
  ASSERT_TRUE(FramesUntil([&] { return entered; }));
  user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->roleId, sandbox::RoleBook::kRoleIdBase + userId);
  EXPECT_EQ(user->Name, "旅人" + std::to_string(userId));
  EXPECT_EQ(user->level, 1);
  const ItemSvrData* coins = DataManager::Get<ItemSvrData>(RecordKey::Int(100001));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->Count, 50000);
  const EquipSvrData* worn = DataManager::Get<EquipSvrData>(RecordKey::Int(1));
  ASSERT_NE(worn, nullptr);
  EXPECT_NE(worn->EquipCsv, nullptr) << "the worn piece names a row of the sample tables";
  EXPECT_NE(DataManager::Get<StageSvrData>(RecordKey::Int(1)), nullptr);
  EXPECT_TRUE(TimeManager::GetSingleton()->getHeartBeatBack);

  // The heartbeat goes out after 29 seconds of the clock, not before.
  const int heartBeats = server_->GameStats().HeartBeats();
  for (int i = 0; i < 115; ++i) Frame(0.25);
  Settle();
  EXPECT_EQ(server_->GameStats().HeartBeats(), heartBeats);
  for (int i = 0; i < 2; ++i) Frame(0.25);
  EXPECT_TRUE(FramesUntil([&] { return server_->GameStats().HeartBeats() == heartBeats + 1; }));
  EXPECT_EQ(net_->Flag(), NetWorkFlag::CONN_SUCCEED);
}

}  // namespace
}  // namespace e2e

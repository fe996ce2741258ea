#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
#include "client/GameLibraries.h"
#include "data/DataManager.h"
#include "data/records/ServerInfoData.h"
#include "data/records/UserInfoData.h"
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

// A valid identity number of someone born in 1949.
inline constexpr const char* kIdentity = "11010519491231002X";

// The client on a manual clock against the local servers: the managers the
// start-up road needs, the login listeners (and any a test adds before
// SetUp), a writable data folder of its own and an empty read-only one, so
// the data update has to fetch every file. Derived fixtures may fill
// engineOptions_ before calling SetUp. The steps of the road are helpers
// that fail the test and return false (or empty) when a reply never comes.
class ClientTest : public SandboxFixture {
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

    engineOptions_.clock = &clock_;
    engineOptions_.resourceRoot = std::string(CLIENT_BINARY_DIR) + "/resources";
    engine_ = std::make_unique<engine::Engine>(std::move(engineOptions_));
    ASSERT_TRUE(GameServerProxy::AddTo(registry_));
    ASSERT_TRUE(GameRoleProxy::AddTo(registry_));
  }

  // Creates the managers; derived fixtures add their listeners and the
  // engine's modules first.
  void StartClient() {
    TimeManager* time = TimeManager::GetSingleton();
    net_ = NetManager::GetSingleton();
    net_->SetListenerRegistry(registry_);
    net_->RegistAllListener();
    static_cast<void>(time);
    FindGameLibrary("net")->link();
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

  // The version request; the resource URL of its reply, empty when none came.
  std::string FetchVersion() {
    std::optional<std::string> resourceUrl;
    NotifierManager::Reg<std::string, std::string>(
        GameServerEvents::GetVersionInfo, token_, [&](const std::string&, const std::string&, const std::string& url) {
          resourceUrl = url;
          return true;
        });
    AccountNetAPI::GetVersion();
    EXPECT_TRUE(FramesUntil([&] { return resourceUrl.has_value(); })) << "no version reply";
    NotifierManager::Unreg(GameServerEvents::GetVersionInfo);
    return resourceUrl.value_or("");
  }

  bool UpdateData(const std::string& resourceUrl) {
    QLDataHost::SetUrl(resourceUrl);
    bool updated = false;
    QLDataUpdater::Begin(*loader_, {}, [&](bool) { updated = true; });
    return Expect(FramesUntil([&] { return updated; }), "the data update did not end");
  }

  bool Preload() {
    bool preloaded = false;
    AssetPreLoader::Begin(*loader_, {}, [&] { preloaded = true; });
    return Expect(FramesUntil([&] { return preloaded; }), "the preload did not end");
  }

  // One account-server request given its completion callback, until it completes.
  bool AccountCall(const std::function<void(std::function<void()>)>& request) {
    bool done = false;
    request([&done] { done = true; });
    return Expect(FramesUntil([&] { return done; }), "no account-server reply");
  }

  // Notices (which connect the game server) and the server list, until connected.
  bool ConnectGameServer(int32_t userId) {
    return AccountCall([](auto done) { AccountNetAPI::GetGameNotcie(std::move(done)); }) &&
           AccountCall([userId](auto done) { AccountNetAPI::GetServerList(std::move(done), userId); }) &&
           Expect(DataManager::Get<ServerInfoData>() != nullptr, "no server list") &&
           Expect(FramesUntil([&] { return net_->Flag() == NetWorkFlag::CONN_SUCCEED; }), "not connected");
  }

  // Enter the game on server 1 until the snapshot has filled the store.
  bool EnterGame() {
    bool entered = false;
    NotifierManager::Reg<const NotifierManager::Args&>(UserInfoEvents::GetUserInfoSuccess, token_,
                                                       [&](const std::string&, const NotifierManager::Args&) {
                                                         entered = true;
                                                         return true;
                                                       });
    NetAPI::EnterGame(1);
    const bool arrived = FramesUntil([&] { return entered; });
    NotifierManager::Unreg(UserInfoEvents::GetUserInfoSuccess);
    return Expect(arrived, "no player snapshot");
  }

  // The whole road into the game as a new account of legal age.
  void ReachTheGame() {
    const std::string resourceUrl = FetchVersion();
    ASSERT_FALSE(resourceUrl.empty());
    ASSERT_TRUE(UpdateData(resourceUrl));
    ASSERT_TRUE(Preload());
    ASSERT_TRUE(AccountCall([](auto done) { AccountNetAPI::RegisterAccount(std::move(done), "tester", "secret-pass"); }));
    ASSERT_TRUE(AccountCall([](auto done) { AccountNetAPI::LoginAccount(std::move(done), "tester", "secret-pass"); }));
    ASSERT_NE(DataManager::Get<UserInfoData>(), nullptr);
    const int32_t userId = DataManager::Get<UserInfoData>()->userId;
    ASSERT_TRUE(AccountCall(
        [userId](auto done) { AccountNetAPI::RealNameAccount(std::move(done), "张三", kIdentity, userId); }));
    ASSERT_TRUE(ConnectGameServer(userId));
    ASSERT_TRUE(EnterGame());
  }

  std::filesystem::path writable_;
  engine::ManualClock clock_ {1000};
  engine::EngineOptions engineOptions_;
  std::unique_ptr<engine::Engine> engine_;
  NetListenerRegistry registry_;
  NetManager* net_ = nullptr;
  engine::GameObject* loader_ = nullptr;
  ObserverToken token_;

 private:
  static bool Expect(bool holds, const char* otherwise) {
    EXPECT_TRUE(holds) << otherwise;
    return holds;
  }
};

}  // namespace e2e

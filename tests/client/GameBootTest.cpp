#include "client/GameBoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/BootServices.h"
#include "app/HookTable.h"
#include "app/PathHelper.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "client/LinkCheck.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/UserInfoData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/fonts/FontLibraries.h"
#include "engine/fonts/FreeTypeFontMetrics.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/ui/FontMetrics.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/UiModule.h"
#include "features/economy/GameChargeProxy.h"
#include "features/economy/GameEmailProxy.h"
#include "features/economy/GameTaskProxy.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/account/AccountHttp.h"
#include "platform/WebClient.h"
#include "ui/windows/WindowManager.h"

namespace {

// The client's real boot on an engine of its own, with a data folder of the
// test's own; no frame runs, so no server is asked.
class GameBootTest : public ::testing::Test {
 protected:
  GameBootTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("game-boot-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_BINARY_DIR) + "/resources";
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    GameBoot::RegisterClasses(*engine_);
    inputs_.options.configOverrides = {"--data-dir=" + (folder_ / "data").string()};
    inputs_.resourceFolder = std::string(CLIENT_BINARY_DIR) + "/resources";
  }
  ~GameBootTest() override {
    engine_.reset();
    AccountHttp::Reset();
    DataManager::ReleaseStore();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  engine::ManualClock clock_;
  // The boot outlives the engine, as in the program.
  GameBoot boot_;
  std::unique_ptr<engine::Engine> engine_;
  BootInputs inputs_;
};

TEST_F(GameBootTest, TheRealBootLeavesNoLinkOrSourceEmptyAndRootsEverythingInTheDataFolder) {
  ASSERT_TRUE(boot_.Boot(inputs_));
  EXPECT_EQ(MissingLinks(), std::vector<std::string>{});
  EXPECT_EQ(boot_.WritableFolder(), (folder_ / "data").lexically_normal());
  EXPECT_EQ(LocalArchive::PersistentDataPathRoot(), (folder_ / "data").string() + "/" +
                                                        PathHelper::kApplicationIdentifier + "/");
  EXPECT_NE(WindowManager::Instance(), nullptr) << "the first scene made the managers";
}

TEST_F(GameBootTest, AHeadlessRunOpensNoSdlLibrary) {
  // Texts measured with the real font, as the program measures them.
  struct RealMetrics {
    RealMetrics() {
      engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::fonts::FreeTypeFontMetrics>(engine::fonts::FontSettings{}));
    }
    ~RealMetrics() { engine::ui::FontMetrics::SetCurrent(nullptr); }
  } metrics;
  // A run that may draw checks its font at start without starting SDL_ttf.
  const engine::sdl::FontSet drawable{engine::sdl::FontSettings{}};
  ASSERT_TRUE(drawable.Ok()) << drawable.Error();
  ASSERT_TRUE(boot_.Boot(inputs_));
  // The first screen: windows with pictures, texts and their opening sound.
  for (int frame = 0; frame < 30; ++frame) {
    clock_.Advance(1.0 / 30);
    engine_->Step();
  }
  EXPECT_TRUE(engine::fonts::AnyFontLibraryOpened()) << "the texts were measured";
  EXPECT_FALSE(engine::sdl::AnySdlLibraryOpened()) << "nothing draws, decodes a picture or plays a sound";
}

// The login is the first web request: the boot has libcurl opening on a
// thread of its own before any frame runs.
TEST_F(GameBootTest, TheBootStartsOpeningTheWebLibraryBeforeAnyRequest) {
  ASSERT_TRUE(boot_.Boot(inputs_));
  EXPECT_TRUE(platform::WebClient::LibraryAsked());
}

// A library left out leaves the links that reach it empty: the boot says
// which and refuses.
TEST_F(GameBootTest, ABootWithoutALibraryRefusesToStartNamingEachEmptyLink) {
  std::vector<GameLibrary> libraries;
  for (const GameLibrary& library : GameLibraries()) {
    if (library.name != "battle" && library.name != "stages") libraries.push_back(library);
  }
  engine::LogCapture log;
  EXPECT_FALSE(boot_.Boot(inputs_, libraries));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "cannot start the game: links left empty: TimeManagerHooks.reAutoAdventure, "
                           "NetManagerHooks.resetSpeed, listener GameStageProxy, GlobalData.autoCountMax"));
}

// Each registration's answer counts: a listener left out stops the boot,
// named, and one the registry refuses stops it, naming the library.
TEST_F(GameBootTest, AListenerLeftOutOrRefusedStopsTheBootNamingIt) {
  struct Case {
    const char* what;
    bool (*addEconomyListeners)(NetListenerRegistry& registry);
    const char* logged;
  };
  const Case cases[] = {
      {"the task listener left out",
       [](NetListenerRegistry& registry) { return GameEmailProxy::AddTo(registry) && GameChargeProxy::AddTo(registry); },
       "cannot start the game: links left empty: listener GameTaskProxy"},
      {"the task listener added twice",
       [](NetListenerRegistry& registry) {
         return GameEmailProxy::AddTo(registry) && GameChargeProxy::AddTo(registry) &&
                GameTaskProxy::AddTo(registry) && GameTaskProxy::AddTo(registry);
       },
       "cannot start the game: the economy library's listeners were refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameLibrary> libraries(GameLibraries().begin(), GameLibraries().end());
    for (GameLibrary& library : libraries) {
      if (library.name == "economy") library.addListeners = c.addEconomyListeners;
    }
    engine::LogCapture log;
    EXPECT_FALSE(boot_.Boot(inputs_, libraries));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
  }
}

// Every slot of every hook table, emptied alone after a full boot, is named
// alone: the check reads each table's own list of its slots.
TEST_F(GameBootTest, EachHookSlotLeftEmptyIsNamedFromItsTable) {
  ASSERT_TRUE(boot_.Boot(inputs_));
  std::vector<std::string> named;
  auto expectEachSlotNamed = [&named](auto& table, const std::function<void()>& install) {
    using Table = std::remove_reference_t<decltype(table)>;
    ForEachHook(table, [&](std::string_view name, auto& slot) {
      const std::string expected = std::string(Table::kName) + "." + std::string(name);
      auto kept = std::move(slot);
      slot = nullptr;
      install();
      EXPECT_EQ(MissingLinks(), std::vector<std::string>{expected});
      slot = std::move(kept);
      install();
      named.push_back(expected);
    });
  };
  expectEachSlotNamed(TimeManager::GetSingleton()->Hooks(), [] {});
  expectEachSlotNamed(NetManager::GetSingleton()->Hooks(), [] {});
  expectEachSlotNamed(WindowManager::GetSingleton()->Hooks(), [] {});
  expectEachSlotNamed(AccountHttp::Hooks(), [] {});
  BootServices services = BootServices::Current();
  expectEachSlotNamed(services, [&services] { BootServices::Install(services); });
  EXPECT_EQ(MissingLinks(), std::vector<std::string>{});
  EXPECT_THAT(named, ::testing::IsSupersetOf({"TimeManagerHooks.bagAutoAdventure", "NetManagerHooks.resetSpeed",
                                              "WindowManagerHooks.AndroidSDKLogoutCallback",
                                              "AccountHooks.androidSdkLogin", "BootServices.useServerDataSource"}));
}

TEST_F(GameBootTest, EachLinkOrSourceLeftEmptyIsNamed) {
  ASSERT_TRUE(boot_.Boot(inputs_));
  struct Case {
    const char* what;
    std::function<void()> empty;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {"the clock's exit", [] { TimeManager::GetSingleton()->Hooks().androidSdkExit = nullptr; },
       {"TimeManagerHooks.androidSdkExit"}},
      {"the connection's automatic login", [] { NetManager::GetSingleton()->Hooks().autoLoginAccount = nullptr; },
       {"NetManagerHooks.autoLoginAccount"}},
      {"the return to login's channel", [] { WindowManager::GetSingleton()->Hooks().ChannalId = nullptr; },
       {"WindowManagerHooks.ChannalId"}},
      {"the account requests' device values", [] { AccountHttp::Hooks().deviceInfo = nullptr; },
       {"AccountHooks.deviceInfo"}},
      {"the settings", [] { GlobalData::InstallStores(nullptr, nullptr); }, {"GlobalData.stores"}},
      {"the repeat-count cap", [] { GlobalData::SetAutoCountMaxSource(nullptr); }, {"GlobalData.autoCountMax"}},
      // Without the folder the archive has no root either.
      {"the persistent folder", [] { PathHelper::SetPersistentFolderSource(nullptr); },
       {"PathHelper.persistentFolder", "LocalArchive.root"}},
      {"a relative folder", [] { PathHelper::SetPersistentFolderSource([] { return std::string("data"); }); },
       {"LocalArchive.root"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(boot_.Boot(inputs_)) << "a fresh boot fills everything again";
    c.empty();
    EXPECT_EQ(MissingLinks(), c.named);
  }
}

// The links the boot fills reach what they name.
TEST_F(GameBootTest, TheClocksLinksReachTheConnectionAndTheCapReachesTheBattle) {
  ASSERT_TRUE(boot_.Boot(inputs_));
  NetManager& net = *NetManager::GetSingleton();
  TimeManagerHooks& clock = TimeManager::GetSingleton()->Hooks();
  clock.sendHeartBeat();
  EXPECT_EQ(net.QueuedCount(), 1u) << "the heartbeat request is queued";
  net.reConnectTimes = 3;
  clock.resetReconnectCount();
  EXPECT_EQ(net.reConnectTimes, 0);
  // The reconnect prompt puts the battle speed back through its link.
  engine::Time::SetTimeScale(2.5f);
  net.Hooks().resetSpeed();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

  auto user = std::make_shared<UserInfoData>();
  user->userId = 12;
  DataManager::AddOrUpdateSvrData(user);
  GlobalData::SetAutoContinue(10);
  FightManager::Instance()->SetAutoCountMax(5);
  EXPECT_EQ(GlobalData::GetAutoContinue(), 5);
  FightManager::Instance()->SetAutoCountMax(200);
  EXPECT_EQ(GlobalData::GetAutoContinue(), 10);
}

}  // namespace

#include "client/GameLibraries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/GameBoot.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ui/UiModule.h"
#include "net/INetListener.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "ui/WindowFixture.h"

namespace {

// An engine with the UI toolkit and the component classes every game
// library registers, as the boot registers them, over the resource folder.
class GameLibrariesTest : public ::testing::Test {
 protected:
  GameLibrariesTest() {
    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    GameBoot::RegisterClasses(*engine_);
  }

  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
};

// A window a feature library registers is opened here without any further
// line: its class comes in with its library.
TEST_F(GameLibrariesTest, EveryWindowOfEveryLibraryFindsTheObjectsItsCodeLooksUp) {
  for (const char* window : {"PopupWindow", "FightWindow", "FightResultWindow", "LoginWindow", "MainWindow",
                             "CharpterWindow"}) {
    EXPECT_TRUE(engine_->Components().Contains(window)) << window << " comes with its library";
  }
  ui_testing::ExpectEveryRegisteredWindowFindsItsObjects(*engine_);
}

// The libraries add every listener the boot declares, and the network
// manager makes them in the game's order.
TEST_F(GameLibrariesTest, EachServerMessageHasOneListenerAndEachListenerRoutesEachIdOnce) {
  NetListenerRegistry registry;
  registry.Declare(GameListenerOrder());
  for (const GameLibrary& library : GameLibraries()) {
    if (library.addListeners) {
      EXPECT_TRUE(library.addListeners(registry)) << library.name;
    }
  }
  NetManager& net = *NetManager::GetSingleton();
  std::map<int32_t, std::string> owners;
  std::vector<std::string_view> order;
  for (const auto& entry : registry.InCreationOrder()) {
    SCOPED_TRACE(std::string(entry.name));
    order.push_back(entry.name);
    const std::unique_ptr<INetListener> listener = entry.factory(net);
    ASSERT_NE(listener, nullptr);
    for (int32_t id : listener->ListNetMessageInterests()) {
      const auto [known, added] = owners.emplace(id, std::string(entry.name));
      EXPECT_TRUE(added) << "server id " << id << " is also " << known->second << "'s";
    }
  }
  EXPECT_FALSE(owners.empty());
  EXPECT_EQ(order, (std::vector<std::string_view>{"GameEmailProxy", "GamePetProxy", "GameEquipProxy", "GameRoleProxy",
                                                  "GameServerProxy", "GameStageProxy", "GameTaskProxy",
                                                  "GameArenaProxy", "GameChargeProxy", "GameChallengeProxy"}));
}

}  // namespace

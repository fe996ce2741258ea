#pragma once

#include <functional>
#include <string>

#include "ClientFixture.h"
#include "RoleBook.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Text.h"
#include "features/pets/PetDevelopWindow.h"

namespace e2e {

// The pet roads: the game reached, the role changed on the server (at level
// 30, where the pets are open) and entered again, and the pet window opened
// from the top bar's pet button.
class PetRoad : public BootedClientTest {
 protected:
  static PetDevelopWindow* Develop() {
    return dynamic_cast<PetDevelopWindow*>(Windows().GetWindow(WindowID::PetDevelopWindow));
  }
  static std::string TextAt(WindowID id, const std::string& path) {
    const Window* window = Windows().GetWindow(id);
    engine::Transform* node = window ? window->GetGameObject().GetTransform().Find(path) : nullptr;
    const auto* text = node ? node->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  void EnterThePetWindow(const std::function<void(sandbox::Role&)>& change) {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t userId = DataManager::Get<UserInfoData>()->userId;
    ASSERT_TRUE(server_->Roles().Update(userId, [&](sandbox::Role& role) {
      role.level = 30;
      change(role);
    }));
    ASSERT_TRUE(EnterGame());
    ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
    Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Pet");
    input_->StepFrames(2);
    ASSERT_TRUE(IsOpen(WindowID::PetWindow)) << "the top bar's pet button";
  }
};

}  // namespace e2e

#include "net/listeners/ProxyWindows.h"

#include <utility>

#include "app/BootServices.h"
#include "app/IWindowManager.h"
#include "engine/Engine.h"
#include "net/NetManager.h"

namespace {

ProxyWindowHooks& ActiveHooks() {
  static ProxyWindowHooks hooks;
  return hooks;
}

}  // namespace

void ProxyWindows::SetHooks(ProxyWindowHooks hooks) { ActiveHooks() = std::move(hooks); }

ProxyWindowHooks& ProxyWindows::Hooks() { return ActiveHooks(); }

void ProxyWindows::OpenOneBtnPopup(const std::string& text, std::function<void()> ok) {
  if (const auto& popup = Hooks().openOneBtnPopup) popup(text, std::move(ok));
}

void ProxyWindows::OpenWindow(int32_t windowId, std::vector<std::any> arguments) {
  if (const auto& open = Hooks().openWindow) {
    open(windowId, std::move(arguments));
    return;
  }
  if (const BootServices& services = BootServices::Current(); services.windowManager) {
    services.windowManager().OpenWindow(windowId, std::move(arguments));
  }
}

void ProxyWindows::OpenGetProp(const std::vector<std::vector<int32_t>>& rows) {
  if (const auto& open = Hooks().openGetProp) open(rows);
}

void ProxyWindows::PlaySE(int32_t seType) {
  if (const auto& play = Hooks().playSE) play(seType, false);
}

void ProxyWindows::ReturnLogin() {
  if (const auto& returnLogin = Hooks().returnLogin) {
    returnLogin();
    return;
  }
  if (NetManager* net = NetManager::Instance(); net && net->Hooks().returnLogin) net->Hooks().returnLogin();
}

void ProxyWindows::LoadFirstScene() {
  if (const auto& load = Hooks().loadFirstScene) {
    load();
    return;
  }
  if (engine::Engine::Exists()) engine::Engine::Current().Scenes().ReloadFirstScene();
}

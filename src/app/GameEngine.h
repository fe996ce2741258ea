#pragma once

#include "app/BaseBehaviour.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

// The persistent root behaviour. Its creation hook creates the manager
// singletons in their fixed order (the store, the window manager, the event
// bus, the clock, the network manager, the worker jobs), so each manager's
// initialisation may rely on those before it; the managers of later layers
// come through BootServices. Lives on the boot object's scene object for the
// whole run. Main thread only.
class GameEngine : public BaseBehaviour {
 public:
  [[nodiscard]] static GameEngine* Inst() { return inst_.Get(); }
  // The platform SDK's callback receiver on the same object, or nothing.
  [[nodiscard]] static engine::Component* LumenSDKListener() { return lumenSDKListener_.Get(); }

  // Adds the root to host when there is none yet (creating the managers before
  // this returns) and keeps host across scene loads; then takes host's
  // platform-SDK listener, adding one when missing.
  static GameEngine& StartGameEngine(engine::GameObject& host);

  // The store's and the window manager's per-login reset.
  static void ResetData();

 protected:
  void Awake() override;

 private:
  static inline engine::Handle<GameEngine> inst_;
  static inline engine::Handle<engine::Component> lumenSDKListener_;
};

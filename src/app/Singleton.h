#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

// Base of the manager singletons. The instance is the first active T found in
// the loaded scenes, or else a T on a new scene object named after the class
// under the persistent node "Singleton". A second T disables itself and stays
// inert. The instance is held weakly: once its object is destroyed, the next
// Instance makes a fresh one. Main thread only.
//
// Overrides of Release do their own cleanup first and call Singleton::Release
// last: it destroys the manager's node, and the manager with it.
//
// The operations that search and build the scene are defined in
// app/SingletonDefinition.h, which only the manager's own source includes,
// instantiating them once there (`template class Singleton<T>;`): the many
// users of a manager neither parse the scene's headers nor compile those
// operations again.
template <typename T>
class Singleton : public engine::Behaviour {
 public:
  [[nodiscard]] static T* Instance();
  [[nodiscard]] static T* GetSingleton() { return Instance(); }

  static void SafeRelease() {
    if (T* current = instance.Get()) current->Release();
  }

  // Called once, from the creation hook.
  virtual void Initialize() {}
  // Drops per-login state.
  virtual void ResetData() {}
  // Forgets the instance and destroys the manager's node at once.
  virtual void Release();
  virtual void OnDestory() { instance.Reset(); }

 protected:
  void Awake() override;

  static inline engine::Handle<T> instance;
  static inline engine::Handle<engine::GameObject> mountNode;
  bool inited = false;
};

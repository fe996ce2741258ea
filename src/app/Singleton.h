#pragma once

#include "app/SingletonInternal.h"
#include "app/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/Destroy.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

// Base of the manager singletons. The instance is the first active T found in
// the loaded scenes, or else a T on a new scene object named after the class
// under the persistent node "Singleton". A second T disables itself and stays
// inert. The instance is held weakly: once its object is destroyed, the next
// Instance makes a fresh one. Main thread only.
//
// Overrides of Release do their own cleanup first and call Singleton::Release
// last: it destroys the manager's node, and the manager with it.
template <typename T>
class Singleton : public engine::Behaviour {
 public:
  [[nodiscard]] static T* Instance() {
    if (T* current = instance.Get()) return current;
    for (T* found : engine::FindObjectsOfType<T>()) {
      if (found->IsActiveAndEnabled()) {
        instance = found;
        return found;
      }
    }
    if (!mountNode) mountNode = &engine::GameObject::Create(ClassNameOf(typeid(T)));
    // The creation hook runs inside AddComponent and makes the new T the
    // instance (unless the node is inactive, when it runs on activation).
    T& created = mountNode->template AddComponent<T>();
    return instance.Get() ? instance.Get() : &created;
  }
  [[nodiscard]] static T* GetSingleton() { return Instance(); }

  static void SafeRelease() {
    if (T* current = instance.Get()) current->Release();
  }

  // Called once, from the creation hook.
  virtual void Initialize() {}
  // Drops per-login state.
  virtual void ResetData() {}
  // Forgets the instance and destroys the manager's node at once.
  virtual void Release() {
    instance.Reset();
    if (engine::GameObject* node = mountNode.Get()) {
      mountNode.Reset();
      engine::DestroyImmediate(*node);
    }
  }
  virtual void OnDestory() { instance.Reset(); }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* current = instance.Get(); current && current != self) {
      SetEnabled(false);
      return;
    }
    if (inited) return;
    inited = true;
    instance = self;
    if (!GetTransform().Parent()) GetTransform().SetParent(&SingletonInternal::PersistentParent());
    Initialize();
  }

  static inline engine::Handle<T> instance;
  static inline engine::Handle<engine::GameObject> mountNode;
  bool inited = false;
};

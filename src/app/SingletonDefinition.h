#pragma once

#include "app/Singleton.h"
#include "app/SingletonInternal.h"
#include "app/TypeName.h"
#include "engine/Destroy.h"
#include "engine/FindObjects.h"
#include "engine/GameObject.h"

// The operations of Singleton<T> that search and build the scene. Included by
// the source of T alone, which then instantiates them once:
//   #include "app/SingletonDefinition.h"
//   template class Singleton<TimeManager>;

template <typename T>
T* Singleton<T>::Instance() {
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

template <typename T>
void Singleton<T>::Release() {
  instance.Reset();
  if (engine::GameObject* node = mountNode.Get()) {
    mountNode.Reset();
    engine::DestroyImmediate(*node);
  }
}

template <typename T>
void Singleton<T>::Awake() {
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

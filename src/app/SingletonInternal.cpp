/*
 * A static weak handle remembers the node between calls, so a destroyed node is noticed and
 * rebuilt rather than returned.
 */
#include "app/SingletonInternal.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/SceneManager.h"

engine::Transform& SingletonInternal::PersistentParent() {
  static engine::Handle<engine::GameObject> mountParent;
  if (!mountParent) {
    engine::GameObject& node = engine::GameObject::Create(MountNodeName);
    engine::DontDestroyOnLoad(node);
    mountParent = &node;
  }
  return mountParent->GetTransform();
}

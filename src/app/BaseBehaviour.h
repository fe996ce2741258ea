#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

// The small behaviour base of the boot object, the root object, windows, list
// elements and loaders: the behaviour's transform and scene object, fetched
// once and cached. Main thread only.
class BaseBehaviour : public engine::Behaviour {
 public:
  [[nodiscard]] engine::Transform& CachedTransform() {
    // Re-fetched when the object's transform was replaced (turned into a rect
    // transform) since it was cached.
    if (!cachedTransform_) cachedTransform_ = &GetTransform();
    return *cachedTransform_;
  }
  [[nodiscard]] engine::GameObject& CachedGameObject() {
    if (!cachedGameObject_) cachedGameObject_ = &GetGameObject();
    return *cachedGameObject_;
  }

 protected:
  BaseBehaviour() = default;
  BaseBehaviour(const BaseBehaviour& other) : engine::Behaviour(other) {}

 private:
  engine::Handle<engine::Transform> cachedTransform_;
  engine::Handle<engine::GameObject> cachedGameObject_;
};

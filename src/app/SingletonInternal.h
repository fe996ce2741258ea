#pragma once

#include "engine/Transform.h"

// The persistent parent of every manager's node: the scene object named
// "Singleton", kept across scene loads. Main thread only.
class SingletonInternal {
 public:
  static constexpr const char* MountNodeName = "Singleton";

  // The node's transform, created on first use (and again after it was
  // destroyed, as when an engine is torn down between runs).
  [[nodiscard]] static engine::Transform& PersistentParent();
};

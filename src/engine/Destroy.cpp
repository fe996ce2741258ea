/*
 * Offers deferred destruction, which marks the target and queues it on the current engine, and
 * immediate destruction, which goes straight to the lifecycle code.
 */
#include "engine/Destroy.h"

#include "engine/Engine.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"

namespace engine {

void Destroy(GameObject& object) {
  if (object.IsDestroying()) return;
  // Marking before queueing makes a repeated call return at the check above, giving one queue
  // entry.
  detail::Lifecycle::MarkDestroying(object);
  Engine::Current().QueueDestroy(object);
}

void Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("cannot destroy the transform of " + component.Name() + "; destroy the object instead");
    return;
  }
  if (component.IsDestroying()) return;
  detail::Lifecycle::MarkDestroying(component);
  Engine::Current().QueueDestroy(component);
}

void DestroyImmediate(GameObject& object) { detail::Lifecycle::DestroyNow(object); }

void DestroyImmediate(Component& component) { detail::Lifecycle::DestroyNow(component); }

}  // namespace engine

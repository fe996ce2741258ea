#pragma once

#include <string_view>

namespace engine {
class Behaviour;
class Component;
class GameObject;
}  // namespace engine

namespace engine::detail {

// Runs the behaviour hooks at the points the engine defines and tears
// objects down. The one place that calls hooks, so every call is guarded:
// what a hook throws is logged with the object, the class and the hook.
// Engine-internal; main thread.
class Lifecycle {
 public:
  // A behaviour was just attached.
  static void Added(Behaviour& behaviour);
  // root's tree may have entered (Activated) or left (Deactivated) the
  // active hierarchy: hooks for every object in it whose state changed.
  static void Activated(GameObject& root);
  static void Deactivated(GameObject& root);
  static void EnabledChanged(Behaviour& behaviour);

  static void StartIfDue(Behaviour& behaviour);
  static void Update(Behaviour& behaviour);
  static void LateUpdate(Behaviour& behaviour);

  // Marks the tree (or the component) as being destroyed and stops its
  // routines; the end comes with DestroyNow.
  static void MarkDestroying(GameObject& root);
  static void MarkDestroying(Component& component);
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);

  // Calls fn, logging what it throws as "<object> (<class>).<hook>".
  template <typename Fn>
  static void Guarded(Component& component, std::string_view hook, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      LogHookFailure(component, hook);
    }
  }

 private:
  static void LogHookFailure(Component& component, std::string_view hook);
  static void Enable(Behaviour& behaviour);
  static void Disable(Behaviour& behaviour);
};

}  // namespace engine::detail

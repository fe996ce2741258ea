/*
 * Runs the behaviours' hooks in order and ends objects and components. Awake and Start are held to
 * one run by awoken_ and started_, and enableCalled_ lets OnDisable run only after an OnEnable;
 * these flags change before the hook runs, so a hook that leads back here does not set itself off
 * again. Passes over a tree go parents first. Destruction has two stages: MarkDestroying flags the
 * target and stops its routines, and DestroyNow runs the last hooks and frees it.
 */
#include "engine/Lifecycle.h"

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/ExceptionText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/SceneChanges.h"

namespace engine::detail {
namespace {

// Hooks may add, remove, reparent or destroy anything, so each pass works on
// handles taken before it starts and skips what died meanwhile.
void CollectTree(GameObject& root, std::vector<Handle<GameObject>>& out) {
  out.emplace_back(root);
  Transform& transform = root.GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) CollectTree(transform.GetChild(i)->GetGameObject(), out);
}

std::vector<Handle<Behaviour>> BehavioursOf(const GameObject& object) {
  std::vector<Handle<Behaviour>> result;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* behaviour = object.ComponentAt(i).As<Behaviour>()) result.emplace_back(behaviour);
  }
  return result;
}

}  // namespace

void Lifecycle::LogHookFailure(Component& component, std::string_view hook) {
  // An object "Door" with a component type "Hinge" failing in Start is logged as "Door
  // (Hinge).Start".
  LogCurrentException(component.Name() + " (" + component.TypeName() + ")." + std::string(hook));
}

void Lifecycle::Enable(Behaviour& behaviour) {
  if (behaviour.enableCalled_ || !behaviour.enabled_ || behaviour.destroying_) return;
  behaviour.enableCalled_ = true;
  Guarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Lifecycle::Disable(Behaviour& behaviour) {
  // Makes a second call harmless, so DestroyNow can disable behaviours that Deactivated has
  // already dealt with.
  if (!behaviour.enableCalled_) return;
  behaviour.enableCalled_ = false;
  Guarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Lifecycle::Added(Behaviour& behaviour) {
  // On an inactive object Awake waits until Activated reaches it.
  if (!behaviour.GetGameObject().ActiveInHierarchy()) return;
  Handle<Behaviour> handle(behaviour);
  behaviour.awoken_ = true;
  Guarded(behaviour, "Awake", [&] { behaviour.Awake(); });
  // Awake may have destroyed the behaviour or switched its object off. In the second case OnEnable
  // is left to the next activation.
  if (handle && behaviour.GetGameObject().ActiveInHierarchy()) Enable(behaviour);
}

void Lifecycle::Activated(GameObject& root) {
  std::vector<Handle<GameObject>> tree;
  CollectTree(root, tree);
  for (const Handle<GameObject>& object : tree) {
    // A descendant switched off by its own flag is passed over, and so is one that an earlier hook
    // destroyed or deactivated.
    if (!object || !object->ActiveInHierarchy()) continue;
    for (const Handle<Behaviour>& behaviour : BehavioursOf(*object)) {
      if (!behaviour) continue;
      // False for a behaviour that was active before, or that a hook added during this pass: Added
      // has then already run its Awake.
      if (!behaviour->awoken_) {
        behaviour->awoken_ = true;
        Guarded(*behaviour, "Awake", [&] { behaviour->Awake(); });
      }
      if (behaviour && object && object->ActiveInHierarchy()) Enable(*behaviour);
    }
  }
}

void Lifecycle::Deactivated(GameObject& root) {
  std::vector<Handle<GameObject>> tree;
  CollectTree(root, tree);
  RoutineScheduler& routines = Engine::Current().Routines();
  for (const Handle<GameObject>& object : tree) {
    // An object that an earlier OnDisable made active again is left alone.
    if (!object || object->ActiveInHierarchy()) continue;
    for (const Handle<Behaviour>& behaviour : BehavioursOf(*object)) {
      if (!behaviour) continue;
      routines.StopAll(*behaviour);
      Disable(*behaviour);
    }
  }
}

void Lifecycle::EnabledChanged(Behaviour& behaviour) {
  // A change made before Awake needs nothing here, since Enable reads enabled_ after Awake. The
  // caller must have stored the new value in enabled_ first.
  if (!behaviour.awoken_ || !behaviour.GetGameObject().ActiveInHierarchy()) return;
  if (behaviour.enabled_) {
    Enable(behaviour);
  } else {
    Disable(behaviour);
  }
}

void Lifecycle::StartIfDue(Behaviour& behaviour) {
  if (behaviour.started_ || !behaviour.IsActiveAndEnabled()) return;
  behaviour.started_ = true;
  Engine::Current().NoteBehaviour(behaviour);
  Guarded(behaviour, "Start", [&] { behaviour.Start(); });
}

void Lifecycle::Update(Behaviour& behaviour) {
  // No update comes before Start: a newly added behaviour waits until StartIfDue has taken it.
  if (!behaviour.started_ || !behaviour.IsActiveAndEnabled()) return;
  Guarded(behaviour, "Update", [&] { behaviour.Update(); });
}

void Lifecycle::LateUpdate(Behaviour& behaviour) {
  if (!behaviour.started_ || !behaviour.IsActiveAndEnabled()) return;
  Guarded(behaviour, "LateUpdate", [&] { behaviour.LateUpdate(); });
}

void Lifecycle::MarkDestroying(GameObject& root) {
  // Objects being destroyed are drawn no more.
  NoteStructure();
  std::vector<Handle<GameObject>> tree;
  CollectTree(root, tree);
  RoutineScheduler& routines = Engine::Current().Routines();
  for (const Handle<GameObject>& object : tree) {
    // dead_ stays false here, so DestroyNow still has its hooks to run.
    object->destroying_ = true;
    for (const Handle<Behaviour>& behaviour : BehavioursOf(*object)) routines.StopAll(*behaviour);
  }
}

void Lifecycle::MarkDestroying(Component& component) {
  component.destroying_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Engine::Current().Routines().StopAll(*behaviour);
}

void Lifecycle::DestroyNow(GameObject& object) {
  // Ends a nested call, as when a hook destroys this object or one under it again; the outer call
  // finishes the work.
  if (object.dead_) return;
  Handle<GameObject> handle(object);
  std::vector<Handle<GameObject>> tree;
  CollectTree(object, tree);
  RoutineScheduler& routines = Engine::Current().Routines();
  // The whole tree is marked before the first hook, so a SetActive call made in a hook no longer
  // starts an activation or deactivation pass on these objects.
  for (const Handle<GameObject>& node : tree) {
    node->destroying_ = true;
    node->dead_ = true;
  }
  for (const Handle<GameObject>& node : tree) {
    if (!node) continue;
    for (const Handle<Behaviour>& behaviour : BehavioursOf(*node)) {
      if (!behaviour) continue;
      // From here Enable refuses this behaviour, so no later hook can enable it again.
      behaviour->destroying_ = true;
      routines.StopAll(*behaviour);
      Disable(*behaviour);
    }
  }
  // A second pass, so the OnDisable hooks of the whole tree come before its first OnDestroy. A
  // behaviour that never had Awake gets no OnDestroy.
  for (const Handle<GameObject>& node : tree) {
    if (!node) continue;
    for (const Handle<Behaviour>& behaviour : BehavioursOf(*node)) {
      if (behaviour && behaviour->awoken_) Guarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
    }
  }
  // A hook may have destroyed an ancestor, and this object with it.
  if (!handle) return;
  // Read after the hooks, which may have moved the object, and before DetachFromOwner clears it.
  GameObject* parent = object.parent_;
  // Release the tree from its owner; the unique_ptr's end destroys it.
  std::unique_ptr<GameObject> owned = object.DetachFromOwner();
  NoteChildren(parent);
}

void Lifecycle::DestroyNow(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("cannot destroy the transform of " + component.Name() + "; destroy the object instead");
    return;
  }
  Handle<Component> handle(component);
  component.destroying_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    Engine::Current().Routines().StopAll(*behaviour);
    Disable(*behaviour);
    if (handle && behaviour->awoken_) Guarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
  }
  // The hooks may have ended the component or its whole object, so neither is touched without this
  // check.
  if (!handle) return;
  GameObject& owner = component.GetGameObject();
  auto& components = owner.components_;
  for (auto it = components.begin(); it != components.end(); ++it) {
    if (it->get() == &component) {
      // Taken out of the list first, so the component's destructor runs on return, when the list
      // no longer holds an entry for it.
      std::unique_ptr<Component> owned = std::move(*it);
      components.erase(it);
      NoteStructure();
      return;
    }
  }
}

}  // namespace engine::detail

/*
 * Tells the engine whenever something that decides a behaviour's place in the frame passes
 * changes, and guards the start of routines. An order_ of 0 means it was never added to an object,
 * so the engine has nothing to be told.
 */
#include "engine/Behaviour.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneChanges.h"

namespace engine {

Behaviour::~Behaviour() {
  if (order_ != 0 && Engine::Exists()) Engine::Current().ForgetBehaviour(*this);
}

void Behaviour::Update() {
  // Reached only when the class has no override; clearing the flag before the note lets the engine
  // see that this pass is not needed.
  hasUpdate_ = false;
  if (order_ != 0) Engine::Current().NoteBehaviour(*this);
}

void Behaviour::LateUpdate() {
  hasLateUpdate_ = false;
  if (order_ != 0) Engine::Current().NoteBehaviour(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the notifications below, so that whatever they trigger reads the new state.
  enabled_ = enabled;
  if (order_ != 0) Engine::Current().NoteBehaviour(*this);
  detail::NoteStructure();
  detail::Lifecycle::EnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && GetGameObject().ActiveInHierarchy(); }

RoutineId Behaviour::StartRoutine(Routine routine) {
  if (!routine.Valid()) return 0;
  // An invalid routine has already returned 0 silently; these refusals also return 0 but log why.
  if (!GetGameObject().ActiveInHierarchy() || GetGameObject().IsDestroying() || IsDestroying()) {
    Log::Warning("routine not started: " + Name() + " (" + TypeName() + ") is not active or is being destroyed");
    return 0;
  }
  return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { Engine::Current().Routines().Stop(id); }

void Behaviour::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

}  // namespace engine

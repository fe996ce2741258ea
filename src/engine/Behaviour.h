#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
class BehaviourRoster;
class Lifecycle;
}  // namespace detail

// A component with an enabled flag, the per-frame hooks and routines: the base
// of every scripted component (the game's behaviours, the UI toolkit's
// controls). The engine calls the hooks, always on the main thread, and
// catches and logs whatever they throw:
//   Awake       once, when the object is first active in the hierarchy; for an
//               active object inside AddComponent, before it returns; for a
//               template or a clone, after the whole tree and its properties
//               exist.
//   OnEnable    after Awake and whenever it becomes enabled and active.
//   Start       once, before its first Update, at the start of the update
//               phase of the first frame in which it is enabled and active.
//   Update, LateUpdate   every frame while enabled and active, in creation
//               order of the behaviours.
//   OnDisable   when it stops being enabled and active, and before OnDestroy.
//   OnDestroy   when it is destroyed, if Awake ran.
// Disabling a behaviour stops its updates, not its routines; deactivating
// its object or destroying it stops its routines. The frame visits only
// behaviours that are enabled and active, and in each pass only those whose
// class has the hook: the empty Update and LateUpdate of this base tell the
// engine, the first time they run, to leave the behaviour out of that pass.
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // Runs the routine up to its first wait, then on in later frames. On an
  // object that is not active in the hierarchy the routine is not started (as
  // the engine refuses it) and 0 is returned, with a warning.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Application notifications, sent to every behaviour that is enabled and
  // active.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class detail::Lifecycle;
  friend class detail::BehaviourRoster;
  friend class PassiveBehaviour;
  friend class Engine;

  // Overridden by the behaviours that update (in any access section). These
  // defaults are private so that no override calls them as its base: each
  // takes the behaviour out of its pass for good.
  virtual void Update();
  virtual void LateUpdate();

  // Its membership of one of the engine's rosters (BehaviourRoster.h):
  // listed, and holding a place (which may outlive the listing until the
  // roster settles).
  struct RosterPlace {
    bool listed = false;
    bool entered = false;
  };
  std::array<RosterPlace, 4> places_{};
  // Its place in the order behaviours were added to objects; 0 until then.
  uint64_t order_ = 0;
  bool enabled_ = true;
  bool passive_ = false;  // set by PassiveBehaviour
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool hasUpdate_ = true;
  bool hasLateUpdate_ = true;
};

// A behaviour with no frame hooks of its own: the start, update and late
// update hooks and the application notifications are sealed empty, so the
// engine leaves it out of its per-frame passes (a list of ten thousand rows
// holds ten thousand layout elements). The enable, disable and destroy hooks
// stay open. The base of the UI toolkit's passive components.
class PassiveBehaviour : public Behaviour {
 public:
  void OnApplicationPause(bool paused) final {}
  void OnApplicationFocus(bool focused) final {}
  void OnApplicationQuit() final {}

 protected:
  PassiveBehaviour() { passive_ = true; }
  PassiveBehaviour(const PassiveBehaviour& other) : Behaviour(other) { passive_ = true; }

  void Start() final {}
  void Update() final {}
  void LateUpdate() final {}
};

}  // namespace engine

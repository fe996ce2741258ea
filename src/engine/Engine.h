#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/BehaviourRoster.h"
#include "engine/Clock.h"
#include "engine/ComponentRegistry.h"
#include "engine/FrameLoop.h"
#include "engine/Renderer.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {

class Behaviour;
class GameObject;
class RoutineScheduler;
class SceneObserver;
namespace detail {
class Lifecycle;
}

struct EngineOptions {
  // Not owned; must outlive the engine. nullptr: the process's steady clock.
  Clock* clock = nullptr;
  // Owned. nullptr: a NullRenderer / a NullAudioDevice.
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioDevice> audio;
  std::filesystem::path resourceRoot = "resources";
  int screenWidth = 750;
  int screenHeight = 1334;
  int targetFrameRate = 30;
};

// Our stand-in for the game engine: it owns the scenes and their objects, the
// frame loop and its systems, time, routines, the resource cache, the
// component registry, the renderer and the audio device. One engine exists at
// a time (tests make one per test); the static facades (Time, Resources,
// GameObject::Find, Application...) reach it through Current(). Main thread
// only. Destroying the engine destroys every object, running their disable
// and destroy hooks.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Current();
  [[nodiscard]] static bool Exists();

  // Runs one frame in the order of FrameLoop.h. Nothing thrown inside a frame
  // leaves it: hooks, routines and systems are caught and logged one by one.
  void Step();
  [[nodiscard]] bool InFrame() const { return inFrame_; }

  [[nodiscard]] FrameLoop& Loop() { return loop_; }
  [[nodiscard]] SceneManager& Scenes() { return scenes_; }
  [[nodiscard]] ResourceCache& Cache() { return resources_; }
  [[nodiscard]] ComponentRegistry& Components() { return components_; }
  [[nodiscard]] Renderer& GetRenderer() { return *renderer_; }
  [[nodiscard]] AudioDevice& GetAudio() { return *audio_; }
  [[nodiscard]] const Clock& GetClock() const { return *clock_; }
  [[nodiscard]] TimeState& TimeValues() { return time_; }
  [[nodiscard]] RoutineScheduler& Routines() { return *routines_; }

  [[nodiscard]] int ScreenWidth() const { return screenWidth_; }
  [[nodiscard]] int ScreenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond);

  // The application lost or regained the foreground: OnApplicationPause and
  // OnApplicationFocus on every behaviour that is enabled and active.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);
  // Asks the run loop to stop; NotifyQuit sends OnApplicationQuit once.
  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool QuitRequested() const { return quitRequested_; }
  void NotifyQuit();

  // Engine-internal bookkeeping of behaviours and deferred destruction.
  void RegisterBehaviour(Behaviour& behaviour);
  // The behaviour's enabled flag, activity, start or hooks may have changed:
  // which frame passes visit it is worked out again.
  void NoteBehaviour(Behaviour& behaviour);
  void ForgetBehaviour(Behaviour& behaviour);
  void QueueDestroy(Object& object);
  // How many behaviours the frame's update pass visits (for tests).
  [[nodiscard]] std::size_t UpdatedBehaviourCount() const { return updating_.Size(); }

  // Moves on whenever the scene's structure changes in a way drawing depends
  // on: objects made, destroyed, moved or reordered, activity, components
  // added or removed, behaviours enabled or disabled. A cache of the
  // structure is current while the version it was built at is.
  [[nodiscard]] uint64_t SceneVersion() const { return sceneVersion_; }
  void NoteSceneChanged() { ++sceneVersion_; }
  // The one observer of rect, child and activity changes; nullptr: none.
  [[nodiscard]] SceneObserver* Observer() const { return observer_; }
  void SetObserver(SceneObserver* observer) { observer_ = observer; }

 private:
  friend class detail::Lifecycle;
  void UpdateTime();
  void RunUpdates();
  void RunLateUpdates();
  void RunDeferredDestruction();
  void ForEachActiveBehaviour(void (*visit)(Behaviour&, bool), bool value);

  std::unique_ptr<SteadyClock> ownClock_;
  Clock* clock_;
  TimeState time_;
  FrameLoop loop_;
  ResourceCache resources_;
  ComponentRegistry components_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<RoutineScheduler> routines_;
  // The behaviours each frame pass visits, in creation order: enabled and
  // active, and due to start, with an Update, with a LateUpdate, or at all
  // (the application's notifications). Settled at the end of each frame.
  detail::BehaviourRoster starting_{0};
  detail::BehaviourRoster updating_{1};
  detail::BehaviourRoster lateUpdating_{2};
  detail::BehaviourRoster notified_{3};
  uint64_t lastBehaviourOrder_ = 0;
  std::vector<Handle<Object>> destroyQueue_;
  int screenWidth_;
  int screenHeight_;
  int targetFrameRate_;
  uint64_t sceneVersion_ = 0;
  SceneObserver* observer_ = nullptr;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  // Declared last so it goes first: objects die while the rest still works.
  SceneManager scenes_;
};

}  // namespace engine

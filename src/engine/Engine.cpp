/*
 * Runs the frame and holds the state its passes share. Step sets the time first, then alternates
 * the loop's system phases with passes over behaviours, and ends with queued destruction and any
 * pending scene load. The behaviour passes walk four rosters; NoteBehaviour recomputes a
 * behaviour's place in them from its flags, so it has to be called after those flags change.
 * RegisterBehaviour must come first, as it hands out the order number the other steps depend on.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/AudioDevice.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/RoutineScheduler.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

// Members initialise in declaration order, so ownClock_ has to stay declared ahead of clock_,
// which may point at it.
Engine::Engine(EngineOptions options)
    : ownClock_(options.clock ? nullptr : std::make_unique<SteadyClock>()),
      clock_(options.clock ? options.clock : ownClock_.get()),
      renderer_(options.renderer ? std::move(options.renderer) : std::make_unique<NullRenderer>()),
      audio_(options.audio ? std::move(options.audio) : std::make_unique<NullAudioDevice>()),
      routines_(std::make_unique<RoutineScheduler>()),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight),
      targetFrameRate_(options.targetFrameRate) {
  assert(!current && "one engine at a time");
  current = this;
  time_.startReal = clock_->Now();
  // The first frame then measures its elapsed time from construction.
  time_.lastFrameReal = time_.startReal;
  resources_.SetRoot(std::move(options.resourceRoot));
}

Engine::~Engine() {
  // Objects go while the routines and Current() still work, because their disable and destroy
  // hooks may use both.
  scenes_.DestroyAll();
  routines_.reset();
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine exists");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::Step() {
  inFrame_ = true;
  scenes_.SetInFrame(true);
  UpdateTime();
  loop_.RunPhase(FramePhase::Input);
  RunUpdates();
  routines_->Resume();
  loop_.RunPhase(FramePhase::Animation);
  RunLateUpdates();
  loop_.RunPhase(FramePhase::Layout);
  renderer_->BeginFrame(screenWidth_, screenHeight_);
  loop_.RunPhase(FramePhase::Render);
  renderer_->EndFrame();
  // Comes after rendering, so what was queued during the frame still exists for the passes above.
  RunDeferredDestruction();
  inFrame_ = false;
  scenes_.SetInFrame(false);
  // Runs once both in-frame flags are cleared, outside the frame proper.
  scenes_.RunPendingLoad();
}

void Engine::UpdateTime() {
  const double now = clock_->Now();
  // A clock that steps backwards counts as no time passing.
  const double elapsed = std::max(0.0, now - time_.lastFrameReal);
  time_.lastFrameReal = now;
  // Time beyond the cap is dropped, not carried over, since lastFrameReal has already moved to
  // now. With 0.04 s elapsed, under the cap, and a timeScale of 0.5, deltaTime is 0.02: gameTime
  // grows by 0.02 and unscaledTime by 0.04.
  time_.unscaledDeltaTime = std::min(elapsed, Time::kMaxDeltaTime);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.gameTime += time_.deltaTime;
  time_.unscaledTime += time_.unscaledDeltaTime;
  ++time_.frameCount;
}

void Engine::RunUpdates() {
  // Behaviours added during this phase wait for the next frame.
  const uint64_t last = lastBehaviourOrder_;
  starting_.Settle();
  starting_.ForEach(last, [](Behaviour& behaviour) { detail::Lifecycle::StartIfDue(behaviour); });
  updating_.Settle();
  updating_.ForEach(last, [](Behaviour& behaviour) { detail::Lifecycle::Update(behaviour); });
}

void Engine::RunLateUpdates() {
  // The limit is read afresh here, so it takes in behaviours registered during this frame's
  // updates and routines.
  lateUpdating_.Settle();
  lateUpdating_.ForEach(lastBehaviourOrder_, [](Behaviour& behaviour) { detail::Lifecycle::LateUpdate(behaviour); });
}

void Engine::RunDeferredDestruction() {
  // Destroy hooks may queue more; those go in the same pass.
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> batch;
    // Hooks may append to destroyQueue_ during the loop below; swapping it out keeps the iteration
    // valid, and the outer loop picks up the additions.
    batch.swap(destroyQueue_);
    for (const Handle<Object>& handle : batch) {
      Object* object = handle.Get();
      // An earlier entry may have taken this object with it, as a parent does its children.
      if (!object) continue;
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        detail::Lifecycle::DestroyNow(*gameObject);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        detail::Lifecycle::DestroyNow(*component);
      }
    }
  }
  for (detail::BehaviourRoster* roster : {&starting_, &updating_, &lateUpdating_, &notified_}) roster->Settle();
}

void Engine::RegisterBehaviour(Behaviour& behaviour) {
  // Its frame hooks are sealed empty: nothing to run for it each frame.
  if (behaviour.passive_) return;
  // Numbers start at 1, so 0 marks a behaviour not registered yet, which NoteBehaviour ignores.
  behaviour.order_ = ++lastBehaviourOrder_;
  NoteBehaviour(behaviour);
}

void Engine::NoteBehaviour(Behaviour& behaviour) {
  if (behaviour.passive_ || behaviour.order_ == 0) return;
  const bool active = behaviour.enabled_ && behaviour.GetGameObject().ActiveInHierarchy();
  auto place = [&behaviour](detail::BehaviourRoster& roster, bool listed) {
    if (listed) {
      roster.Add(behaviour);
    } else {
      roster.Remove(behaviour);
    }
  };
  place(notified_, active);
  // Once started_ is set, the next call takes the behaviour off this roster.
  place(starting_, active && !behaviour.started_);
  place(updating_, active && behaviour.hasUpdate_);
  place(lateUpdating_, active && behaviour.hasLateUpdate_);
}

void Engine::ForgetBehaviour(Behaviour& behaviour) {
  for (detail::BehaviourRoster* roster : {&starting_, &updating_, &lateUpdating_, &notified_}) roster->Forget(behaviour);
}

void Engine::QueueDestroy(Object& object) { destroyQueue_.emplace_back(&object); }

void Engine::SetScreenSize(int width, int height) {
  // Neither side falls below 1: a request for 0 by -5 gives 1 by 1.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
  // Frame pacing divides by this rate, so zero is refused along with negatives and the old rate
  // stays.
  if (framesPerSecond <= 0) {
    Log::Warning("target frame rate must be positive: " + std::to_string(framesPerSecond));
    return;
  }
  targetFrameRate_ = framesPerSecond;
}

// The visitor is a plain function pointer, so its lambdas cannot capture; value carries the
// argument through instead.
void Engine::ForEachActiveBehaviour(void (*visit)(Behaviour&, bool), bool value) {
  notified_.Settle();
  notified_.ForEach(lastBehaviourOrder_, [visit, value](Behaviour& behaviour) {
    // Checked again at each visit, since an earlier behaviour's hook may have disabled this one.
    if (behaviour.IsActiveAndEnabled()) visit(behaviour, value);
  });
}

void Engine::SetApplicationPaused(bool paused) {
  ForEachActiveBehaviour(
      [](Behaviour& behaviour, bool value) {
        detail::Lifecycle::Guarded(behaviour, "OnApplicationPause", [&] { behaviour.OnApplicationPause(value); });
      },
      paused);
}

void Engine::SetApplicationFocus(bool focused) {
  ForEachActiveBehaviour(
      [](Behaviour& behaviour, bool value) {
        detail::Lifecycle::Guarded(behaviour, "OnApplicationFocus", [&] { behaviour.OnApplicationFocus(value); });
      },
      focused);
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  // Set before the hooks run, so a hook that calls back in here does not send the notification
  // twice.
  quitNotified_ = true;
  ForEachActiveBehaviour(
      [](Behaviour& behaviour, bool) {
        detail::Lifecycle::Guarded(behaviour, "OnApplicationQuit", [&] { behaviour.OnApplicationQuit(); });
      },
      false);
}

}  // namespace engine

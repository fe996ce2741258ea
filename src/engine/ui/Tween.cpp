/*
 * Animates values by storing a start, an end and a setter in a shared runner, then feeding the
 * setter an eased fraction once a frame. The factory functions read the start value and call
 * Start, which queues a state and returns its id wrapped in a Tween. Later calls on that Tween
 * look the state up by id, so they do nothing once it has ended. Ending a tween only marks its
 * state dead; Tick erases the dead states after its loop.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }

// Keeps an exception from a setter or completion callback inside its own tween, so the loop in
// Tick goes on to the others. A tween whose setter throws still advances and finishes on time.
void Guarded(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string("tween callback failed: ") + error.what());
  } catch (...) {
    Log::Error("tween callback failed");
  }
}

}  // namespace

TweenRunner* TweenRunner::Current() {
  if (!Engine::Exists()) return nullptr;
  return Engine::Current().Loop().Find<TweenRunner>();
}

Tween TweenRunner::Start(Object& target, float duration, Ease ease, std::function<void(float)> apply) {
  TweenRunner* runner = Current();
  // Without a runner the caller gets a Tween with id 0, on which every later call is a harmless
  // lookup that finds nothing.
  if (!runner) {
    Log::Warning("tween started with no tween runner installed; it will not run");
    return {};
  }
  auto state = std::make_unique<State>();
  // Ids start at 1, which leaves 0 to mean no tween in a default-made handle.
  state->id = ++runner->nextId_;
  state->target = Handle<Object>(&target);
  state->duration = duration;
  state->ease = ease;
  state->apply = std::move(apply);
  const uint64_t id = state->id;
  runner->tweens_.push_back(std::move(state));
  return Tween(id);
}

TweenRunner::State* TweenRunner::Find(uint64_t id) {
  for (auto& state : tweens_) {
    // A dead state can stay in the list until the end of the next Tick, so it has to be skipped
    // here for its handle to count as ended.
    if (state->id == id && !state->dead) return state.get();
  }
  return nullptr;
}

size_t TweenRunner::ActiveCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead; }));
}

void TweenRunner::Finish(State& state) {
  // Marked dead before the callback runs, so the callback sees the tween as inactive and a Kill
  // from inside it cannot complete it a second time.
  state.dead = true;
  if (state.target && state.onComplete) Guarded(state.onComplete);
}

void TweenRunner::Tick() {
  // Tweens started by a callback run from the next frame.
  const size_t count = tweens_.size();
  // Goes by index because a callback may start a tween and make the vector reallocate, which would
  // invalidate iterators. The states are separate heap objects, so the reference below survives
  // that.
  for (size_t i = 0; i < count; ++i) {
    State& state = *tweens_[i];
    if (state.dead) continue;
    if (!state.target) {
      state.dead = true;
      continue;
    }
    state.elapsed += state.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Capped at 1 so a long frame cannot overshoot: 0.6 elapsed of 0.5 would be 1.2. A duration of
    // zero or less finishes on its first tick.
    const float t = state.duration > 0 ? std::min(1.0f, state.elapsed / state.duration) : 1.0f;
    Guarded([&] { state.apply(Evaluate(state.ease, t)); });
    if (t >= 1) Finish(*tweens_[i]);
  }
  // The one place where states are removed. Erasing earlier would shift the indices of the loop
  // above or free a state whose callback is still running.
  std::erase_if(tweens_, [](const std::unique_ptr<State>& state) { return state->dead; });
}

Tween Tween::MoveLocal(Transform& target, Vector3 to, float duration, Ease ease) {
  // The start is read now, but nothing is written until the first Tick. A change made to the
  // position in between is overwritten from this value.
  const Vector3 from = target.LocalPosition();
  Handle<Transform> handle(&target);
  return TweenRunner::Start(target, duration, ease, [handle, from, to](float t) {
    if (Transform* transform = handle.Get()) transform->SetLocalPosition(Lerp(from, to, t));
  });
}

Tween Tween::AnchorMax(RectTransform& target, Vector2 to, float duration, Ease ease) {
  const Vector2 from = target.AnchorMax();
  Handle<RectTransform> handle(&target);
  return TweenRunner::Start(target, duration, ease, [handle, from, to](float t) {
    if (RectTransform* rect = handle.Get()) rect->SetAnchorMax(Lerp(from, to, t));
  });
}

Tween Tween::Fade(Graphic& target, float alpha, float duration, Ease ease) {
  const Color from = target.GetColor();
  Handle<Graphic> handle(&target);
  return TweenRunner::Start(target, duration, ease, [handle, from, alpha](float t) {
    if (Graphic* graphic = handle.Get()) {
      // The colour is read afresh at each step so that only alpha is driven, and red, green and
      // blue changed by other code meanwhile are kept.
      Color color = graphic->GetColor();
      color.a = Lerp(from.a, alpha, t);
      graphic->SetColor(color);
    }
  });
}

Tween Tween::Fade(CanvasGroup& target, float alpha, float duration, Ease ease) {
  const float from = target.Alpha();
  Handle<CanvasGroup> handle(&target);
  return TweenRunner::Start(target, duration, ease, [handle, from, alpha](float t) {
    if (CanvasGroup* group = handle.Get()) group->SetAlpha(Lerp(from, alpha, t));
  });
}

Tween Tween::ColorTo(Graphic& target, Color to, float duration, Ease ease) {
  const Color from = target.GetColor();
  Handle<Graphic> handle(&target);
  return TweenRunner::Start(target, duration, ease, [handle, from, to](float t) {
    if (Graphic* graphic = handle.Get()) {
      graphic->SetColor({Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)});
    }
  });
}

Tween Tween::Number(Object& owner, float from, float to, float duration, std::function<void(float)> onUpdate,
                    Ease ease) {
  // No handle to the owner is captured, because Tick and Kill check the state's target before they
  // call the setter.
  return TweenRunner::Start(owner, duration, ease, [from, to, onUpdate = std::move(onUpdate)](float t) {
    if (onUpdate) onUpdate(Lerp(from, to, t));
  });
}

Tween Tween::TextTo(Text& target, std::string to, float duration, Ease ease) {
  target.SetText(to);
  Handle<Text> handle(&target);
  return TweenRunner::Start(target, duration, ease, [handle, to = std::move(to)](float) {
    // Writes only when the text differs, so an undisturbed text is left alone, while a change made
    // by other code during the tween is put back on the next tick.
    if (Text* text = handle.Get(); text && text->GetText() != to) text->SetText(to);
  });
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRunner* runner = TweenRunner::Current()) {
    // One callback is kept per tween, so a second call replaces the first.
    if (auto* state = runner->Find(id_)) state->onComplete = std::move(callback);
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRunner* runner = TweenRunner::Current()) {
    // Takes effect at the next tick on the time already elapsed, so changing the ease midway can
    // make the value jump.
    if (auto* state = runner->Find(id_)) state->ease = ease;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenRunner* runner = TweenRunner::Current()) {
    if (auto* state = runner->Find(id_)) state->unscaled = unscaled;
  }
  return *this;
}

bool Tween::IsActive() const {
  TweenRunner* runner = TweenRunner::Current();
  return runner && runner->Find(id_) != nullptr;
}

void Tween::Kill(bool complete) {
  TweenRunner* runner = TweenRunner::Current();
  auto* state = runner ? runner->Find(id_) : nullptr;
  if (!state) return;
  if (complete && state->target) {
    // Passes 1 straight to the setter without the ease, which puts the value on its target. If the
    // target is gone, the other branch ends the tween with no callback.
    Guarded([&] { state->apply(1); });
    runner->Finish(*state);
  } else {
    state->dead = true;
  }
}

int Tween::KillAll(const Object& target) {
  TweenRunner* runner = TweenRunner::Current();
  if (!runner) return 0;
  int killed = 0;
  for (auto& state : runner->tweens_) {
    if (!state->dead && state->target.Get() == &target) {
      // Only marked, not erased, so this can be called from a tween callback while Tick is walking
      // the list. Completion callbacks are not run.
      state->dead = true;
      ++killed;
    }
  }
  return killed;
}

}  // namespace engine::ui

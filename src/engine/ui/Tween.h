#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Easing.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class Graphic;
class CanvasGroup;
class Text;

// A running change of a value over time: a local position, an anchor
// maximum, an alpha, a colour or a plain number. It starts from the value at
// creation, advances in the animation phase by the frame's scaled time (the
// battle speed; unscaled on request), eases (OutQuad unless set) and lands
// exactly on the target, then calls its completion callback once. It holds
// its target weakly and dies with it, without calling back. The value is a
// handle to the tween, cheap to copy; main thread.
class Tween {
 public:
  Tween() = default;

  [[nodiscard]] static Tween MoveLocal(Transform& target, Vector3 to, float duration, Ease ease = Ease::OutQuad);
  [[nodiscard]] static Tween AnchorMax(RectTransform& target, Vector2 to, float duration, Ease ease = Ease::OutQuad);
  [[nodiscard]] static Tween Fade(Graphic& target, float alpha, float duration, Ease ease = Ease::OutQuad);
  [[nodiscard]] static Tween Fade(CanvasGroup& target, float alpha, float duration, Ease ease = Ease::OutQuad);
  [[nodiscard]] static Tween ColorTo(Graphic& target, Color to, float duration, Ease ease = Ease::OutQuad);
  // Rolls a number from `from` to `to`, handing each step to onUpdate (a
  // counter that counts up); it lives as long as owner.
  [[nodiscard]] static Tween Number(Object& owner, float from, float to, float duration,
                                    std::function<void(float)> onUpdate, Ease ease = Ease::OutQuad);
  // Changes a text to `to` over the duration, rich-text tags kept whole and
  // no scrambling: the target shows `to` whole from the start to the end
  // (no caller reveals a text letter by letter), so a tween from a text to
  // itself is a pause of that length on it.
  [[nodiscard]] static Tween TextTo(Text& target, std::string to, float duration, Ease ease = Ease::Linear);

  Tween& OnComplete(std::function<void()> callback);
  Tween& SetEase(Ease ease);
  // True: advance in unscaled time.
  Tween& SetUnscaled(bool unscaled);
  // Stops it; with complete, it first jumps to the end and calls back.
  void Kill(bool complete = false);
  [[nodiscard]] bool IsActive() const;

  // Stops every tween of a target; returns how many.
  static int KillAll(const Object& target);

 private:
  friend class TweenRunner;
  explicit Tween(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// Runs the tweens of the current engine in the animation phase. Installed by
// InstallUi; owned by the frame loop; main thread.
class TweenRunner final : public FrameSystem {
 public:
  [[nodiscard]] static TweenRunner* Current();

  void Tick() override;
  [[nodiscard]] std::string SystemName() const override { return "tweens"; }
  [[nodiscard]] size_t ActiveCount() const;

 private:
  friend class Tween;
  struct State {
    uint64_t id;
    Handle<Object> target;
    float duration;
    float elapsed = 0;
    Ease ease;
    bool unscaled = false;
    bool dead = false;
    std::function<void(float)> apply;  // takes the eased fraction
    std::function<void()> onComplete;
  };

  static Tween Start(Object& target, float duration, Ease ease, std::function<void(float)> apply);
  State* Find(uint64_t id);
  void Finish(State& state);

  std::vector<std::unique_ptr<State>> tweens_;
  uint64_t nextId_ = 0;
};

}  // namespace engine::ui

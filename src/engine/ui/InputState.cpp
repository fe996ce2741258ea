/*
 * Splits queued pointer, wheel and key events into frames, so that game code can ask what happened
 * in the current one. BeginFrame must run before the per-frame values are read; the static Input
 * calls reach the same state through the current event system.
 */
#include "engine/ui/InputState.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

void InputState::BeginFrame() {
  const Vector2 previous = position_;
  pressed_ = released_ = back_ = false;
  wheel_ = {};
  edits_.clear();
  while (!queue_.empty()) {
    const Event& event = queue_.front();
    // Stopping leaves this event and those behind it queued in order. Down, Up, Down, Up gives one
    // full tap in this frame and the second in the next.
    if (std::holds_alternative<Down>(event) && (pressed_ || released_)) break;
    if (std::holds_alternative<Up>(event) && released_) break;
    // A move after this frame's release belongs to the next frame, so the
    // release happens where the pointer was.
    if (std::holds_alternative<Move>(event) && released_) break;
    if (const auto* move = std::get_if<Move>(&event)) {
      position_ = move->position;
    } else if (std::holds_alternative<Down>(event)) {
      // A Down while already held, or an Up while not held, is used up without setting a flag.
      if (!held_) pressed_ = true;
      held_ = true;
    } else if (std::holds_alternative<Up>(event)) {
      if (held_) released_ = true;
      held_ = false;
    } else if (const auto* wheel = std::get_if<Wheel>(&event)) {
      wheel_ += wheel->delta;
    } else if (std::holds_alternative<Back>(event)) {
      back_ = true;
    } else if (const auto* edit = std::get_if<TextEdit>(&event)) {
      edits_.push_back(*edit);
    }
    queue_.pop_front();
  }
  delta_ = position_ - previous;
}

namespace {
const InputState* Current() {
  EventSystem* system = EventSystem::Current();
  return system ? &system->GetInput() : nullptr;
}
}  // namespace

Vector2 Input::PointerPosition() { return Current() ? Current()->PointerPosition() : Vector2{}; }
bool Input::PrimaryHeld() { return Current() && Current()->PrimaryHeld(); }
bool Input::PrimaryPressedThisFrame() { return Current() && Current()->PrimaryPressedThisFrame(); }
bool Input::PrimaryReleasedThisFrame() { return Current() && Current()->PrimaryReleasedThisFrame(); }
bool Input::BackReleasedThisFrame() { return Current() && Current()->BackReleasedThisFrame(); }

}  // namespace engine::ui

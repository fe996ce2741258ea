/*
 * Queues pointer, wheel, text and key events on the current event system's input, then advances
 * the clock and steps the engine so that frames run with them. The higher-level gestures are built
 * from pressing, moving and releasing, which only queue; a script that calls these three itself
 * must step the frames.
 */
#include "engine/ui/ScriptedInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"

namespace engine::ui {
namespace {

// Looked up anew for each event, so input goes to whichever event system is current. Throws
// std::logic_error when there is none.
InputState& Queue() {
  EventSystem* system = EventSystem::Current();
  if (!system) throw std::logic_error("ScriptedInput needs the UI toolkit installed (InstallUi)");
  return system->GetInput();
}

}  // namespace

ScriptedInput::ScriptedInput(Engine& engine, ManualClock& clock, double frameSeconds)
    : engine_(engine), clock_(clock), frameSeconds_(frameSeconds) {}

void ScriptedInput::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves first, so the frame runs at its new time.
    clock_.Advance(frameSeconds_);
    engine_.Step();
  }
}

void ScriptedInput::StepSeconds(double seconds) {
  // Part of a frame counts as a whole one: 0.11 s at 1/30 s runs 4 frames. The small subtraction
  // keeps a quotient that rounding left just above 3 from becoming 4.
  StepFrames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

std::optional<Vector2> ScriptedInput::ScreenPointOf(std::string_view path) {
  GameObject* object = GameObject::Find(path);
  const RectTransform* rect = object ? object->GetRectTransform() : nullptr;
  if (!rect) return std::nullopt;
  return RectUtility::ScreenCenter(*rect);
}

bool ScriptedInput::Tap(std::string_view path) {
  auto point = ScreenPointOf(path);
  if (!point) {
    Log::Warning("ScriptedInput: nothing to tap at " + std::string(path));
    return false;
  }
  TapAt(*point);
  return true;
}

void ScriptedInput::TapAt(Vector2 screenPoint) {
  PressAt(screenPoint);
  StepFrames();
  Release();
  StepFrames();
}

bool ScriptedInput::Hold(std::string_view path, double seconds) {
  auto point = ScreenPointOf(path);
  if (!point) return false;
  HoldAt(*point, seconds);
  return true;
}

void ScriptedInput::HoldAt(Vector2 screenPoint, double seconds) {
  PressAt(screenPoint);
  StepFrames();
  // The press frame comes on top of the time asked for: holding 0.1 s at 1/30 s takes 1 + 3
  // frames, then one for the release.
  StepSeconds(seconds);
  Release();
  StepFrames();
}

// A single point acts as a tap and an empty list does nothing. Three points at 2 frames per step
// take 1 + 4 + 1 frames.
void ScriptedInput::Drag(const std::vector<Vector2>& points, int framesPerStep) {
  if (points.empty()) return;
  PressAt(points.front());
  StepFrames();
  for (size_t i = 1; i < points.size(); ++i) {
    MoveTo(points[i]);
    StepFrames(framesPerStep);
  }
  Release();
  StepFrames();
}

void ScriptedInput::PressAt(Vector2 screenPoint) {
  // The move is queued ahead of the press, so that the press follows the pointer's arrival at the
  // point.
  Queue().QueuePointerMove(screenPoint);
  Queue().QueuePointerDown();
}

void ScriptedInput::MoveTo(Vector2 screenPoint) { Queue().QueuePointerMove(screenPoint); }
void ScriptedInput::Release() { Queue().QueuePointerUp(); }

void ScriptedInput::Wheel(Vector2 screenPoint, Vector2 delta) {
  Queue().QueuePointerMove(screenPoint);
  Queue().QueueWheel(delta);
  StepFrames();
}

void ScriptedInput::BackKey() {
  Queue().QueueBackKey();
  StepFrames();
}

void ScriptedInput::Type(std::string text) {
  Queue().QueueText(std::move(text));
  StepFrames();
}

void ScriptedInput::Keys(std::initializer_list<TextEdit::Kind> keys) {
  for (TextEdit::Kind key : keys) Queue().QueueKey(key);
  StepFrames();
}

void ScriptedInput::Submit() {
  Queue().QueueSubmit();
  StepFrames();
}

}  // namespace engine::ui

#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/ui/InputState.h"

namespace engine {
class Engine;
}

namespace engine::ui {

// Plays the player's part in headless tests: taps, holds, drags, wheel turns,
// typing and the back key, fed to the event system's input and stepped
// frame by frame on a manual clock (which must be the engine's). Objects are
// named by path from a root ("UIRoot/Canvas/Button"), and pressed at the
// centre of their rect. Test code only; main thread.
class ScriptedInput {
 public:
  ScriptedInput(Engine& engine, ManualClock& clock, double frameSeconds = 1.0 / 30);

  // Moves the clock one frame on and runs the frame, n times.
  void StepFrames(int frames = 1);
  void StepSeconds(double seconds);

  // The screen point at the centre of the object's rect; empty when there is
  // no active object with a rect at that path.
  [[nodiscard]] static std::optional<Vector2> ScreenPointOf(std::string_view path);

  // Press in one frame, release in the next; false when the object is missing.
  [[nodiscard]] bool Tap(std::string_view path);
  void TapAt(Vector2 screenPoint);
  // Press, hold still for the time given, release.
  [[nodiscard]] bool Hold(std::string_view path, double seconds);
  void HoldAt(Vector2 screenPoint, double seconds);
  // Press at the first point, move through the others (framesPerStep frames
  // each), release at the last.
  void Drag(const std::vector<Vector2>& points, int framesPerStep = 1);

  // The parts, for scripts of their own.
  void PressAt(Vector2 screenPoint);
  void MoveTo(Vector2 screenPoint);
  void Release();
  void Wheel(Vector2 screenPoint, Vector2 delta);
  void BackKey();
  // Text as the keyboard, a paste or an input method hands it over; one frame.
  void Type(std::string text);
  // Editing keys (Backspace, arrows, Home, End, Enter), in order; one frame.
  void Keys(std::initializer_list<TextEdit::Kind> keys);
  void Submit();

 private:
  Engine& engine_;
  ManualClock& clock_;
  double frameSeconds_;
};

}  // namespace engine::ui

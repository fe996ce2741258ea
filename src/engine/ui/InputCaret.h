#pragma once

#include <cstddef>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Text;

// The blinking bar that shows where typing goes in a focused input field: a
// thin box in the text's colour, drawn over the field's text component as its
// child object "Caret", made the first time it shows. It blinks on real time,
// so battle speed and pauses do not change it, and starts each blink cycle
// visible when restarted (after every edit), so the player sees where the
// edit went. Owned by its InputField; main thread.
class InputCaret {
 public:
  // Blinks a second; the toolkit's usual rate.
  static constexpr float kBlinkRate = 0.85f;
  // Canvas units: wide enough to see on a window a third of the canvas size.
  static constexpr float kWidth = 3;

  // Shows the caret before byte `at` of what `text` displays.
  void Show(Text& text, size_t at);
  void Hide();
  void RestartBlink();
  // The caret object once made; nullptr before.
  [[nodiscard]] GameObject* Object() const { return object_.Get(); }
  void RemapReferences(const CloneMap& map);

  // Where the caret stands before byte `at` of the text's plain text: a box
  // one line high, in units from the lower left corner of the text's rect.
  [[nodiscard]] static Rect Locate(const Text& text, size_t at);

 private:
  [[nodiscard]] bool BlinkOn() const;

  Handle<GameObject> object_;
  float blinkStart_ = 0;
};

}  // namespace engine::ui

#pragma once

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// One step of keyboard editing: text to put in at the caret (typed, pasted or
// sent by an input method), or an editing key. Enter is Submit.
struct TextEdit {
  enum class Kind { Insert, Backspace, Delete, Left, Right, Home, End, Submit };
  Kind kind = Kind::Insert;
  std::string text;  // for Insert only
};

// Raw pointer and key input as seen by one frame. The window backend (or a
// test script) queues what happened between frames; at the start of the
// input phase the frame takes its share. A press and a release queued for
// the same frame are both seen in it (a quick tap), but a second press waits
// for the next frame so no tap is lost. Owned by the event system; main thread.
class InputState {
 public:
  void QueuePointerMove(Vector2 screenPosition) { queue_.push_back(Move{screenPosition}); }
  void QueuePointerDown() { queue_.push_back(Down{}); }
  void QueuePointerUp() { queue_.push_back(Up{}); }
  void QueueWheel(Vector2 delta) { queue_.push_back(Wheel{delta}); }
  // The back key (Escape on a desktop) went down and up.
  void QueueBackKey() { queue_.push_back(Back{}); }
  void QueueText(std::string utf8) { queue_.push_back(TextEdit{TextEdit::Kind::Insert, std::move(utf8)}); }
  void QueueKey(TextEdit::Kind key) { queue_.push_back(TextEdit{key, {}}); }
  void QueueSubmit() { QueueKey(TextEdit::Kind::Submit); }

  // Starts a frame: clears the per-frame flags and applies queued input.
  void BeginFrame();

  [[nodiscard]] Vector2 PointerPosition() const { return position_; }
  // The pointer moved since the last frame.
  [[nodiscard]] Vector2 PointerDelta() const { return delta_; }
  [[nodiscard]] bool PrimaryHeld() const { return held_; }
  [[nodiscard]] bool PrimaryPressedThisFrame() const { return pressed_; }
  [[nodiscard]] bool PrimaryReleasedThisFrame() const { return released_; }
  [[nodiscard]] Vector2 WheelDelta() const { return wheel_; }
  [[nodiscard]] bool BackReleasedThisFrame() const { return back_; }
  // Typed text and editing keys of this frame, in the order they came.
  [[nodiscard]] const std::vector<TextEdit>& EditsThisFrame() const { return edits_; }
  [[nodiscard]] bool HasQueuedInput() const { return !queue_.empty(); }

 private:
  struct Move {
    Vector2 position;
  };
  struct Down {};
  struct Up {};
  struct Wheel {
    Vector2 delta;
  };
  struct Back {};
  using Event = std::variant<Move, Down, Up, Wheel, Back, TextEdit>;

  std::deque<Event> queue_;
  Vector2 position_;
  Vector2 delta_;
  Vector2 wheel_;
  std::vector<TextEdit> edits_;
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool back_ = false;
};

// The current engine's input, as game code reads it. Without an event system
// nothing is pressed.
class Input {
 public:
  [[nodiscard]] static Vector2 PointerPosition();
  [[nodiscard]] static bool PrimaryHeld();
  [[nodiscard]] static bool PrimaryPressedThisFrame();
  [[nodiscard]] static bool PrimaryReleasedThisFrame();
  [[nodiscard]] static bool BackReleasedThisFrame();
};

}  // namespace engine::ui

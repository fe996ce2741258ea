#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/dialogs/PopupViews.h"

class PanelBinder;
class Window;
struct PopupState;

// The shared popup's quiz ("Center/Question"): a question of the table
// other than the last one asked, its four answers in a random order, and
// the way back to login after too many wrong answers. The popup owns it and
// asks when it opens on it; it binds and owns its controls (Parts).
// Touches: its Parts; the state's question and wrong-answer counters; the
// question table and the constants; the popup's tips, login and close.
// Main thread.
class PopupQuizView {
 public:
  // Wrong answers after which the quiz sends the player back to login.
  static constexpr int32_t kQuizWrongLimitConstant = 34;
  using Parts = PopupViews::Question;

  PopupQuizView(Window& owner, PopupState& state) : owner_(owner), state_(state) {}
  PopupQuizView(const PopupQuizView&) = delete;
  PopupQuizView& operator=(const PopupQuizView&) = delete;

  // view: the look-ups below "Center/Question".
  void Bind(PanelBinder view);
  void ShowQuestion();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void DealAnswers(const std::vector<std::string>& answers);
  void Answer(bool right);

  Window& owner_;
  PopupState& state_;
  Parts parts_;
};

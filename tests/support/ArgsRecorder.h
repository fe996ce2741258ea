#pragma once

#include <utility>
#include <vector>

#include "ui/windows/Window.h"
#include "ui/windows/WindowID.h"

namespace testsupport {

// A window in place of one the window under test opens: it keeps the
// arguments of every open. A toast closes as it opens, so it never stands in
// the way of the next tap.
class ArgsRecorder : public Window {
 public:
  explicit ArgsRecorder(std::vector<std::pair<WindowID, WindowArgs>>* opens) : opens_(opens) {}
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    if (opens_) opens_->emplace_back(windowID, args);
    if (windowID == WindowID::TipWindow) Close();
  }

 private:
  std::vector<std::pair<WindowID, WindowArgs>>* opens_;
};

}  // namespace testsupport

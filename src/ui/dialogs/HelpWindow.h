#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The help text of a feature (window 22): the title and the scrollable text
// of one help-table row, opened by the help buttons of many windows with the
// row id. Made once by the window manager and kept for the run; main thread
// only.
class HelpWindow : public Window {
 public:
  // The text's own height is known only after the layout has run.
  static constexpr float kGridWaitSeconds = 0.15f;

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Text> Title;
  engine::Handle<engine::RectTransform> Grid;
  engine::Handle<engine::ui::Text> Content;
  int32_t sysCnId = 1;

  void OnCreate(const WindowArgs& args) override;
  // The first argument (a boxed int32_t) is the help row; none shows row 1.
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;
  void ShowWinData();

 private:
  engine::Routine FitGrid();
};

#pragma once

#include <array>

#include "engine/Handle.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class EquipHoleElement;
class PropElement;

// The inlay dialog (54), of which only the frame exists: an equipment icon,
// its name and type, three gem-hole lines, a cost and an inlay button that
// does nothing yet; the mask and the close button close it. Nothing in the
// game opens it. Made once by the window manager and kept; main thread only.
class ThroneWindow : public Window {
 public:
  static constexpr std::size_t kHoles = 3;

  engine::Handle<PropElement> equipIcon;
  engine::Handle<engine::ui::Text> equipName;
  engine::Handle<engine::ui::Text> equipType;
  std::array<engine::Handle<EquipHoleElement>, kHoles> listHole;
  engine::Handle<engine::ui::Text> cost;
  engine::Handle<engine::ui::Button> btnInlay;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  // What the dialog should show is not decided; it draws nothing.
  void ShowWinData() {}
};

#pragma once

#include "features/equipment/MaterialCells.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
}

// The deify unlock dialog (57): the materials the unlock costs, from the
// constants, with the player's stock, and the button that asks the server.
// The server takes the materials; on "DeifyOpen" the dialog gives way to the
// deify window. Made once by the window manager and kept; main thread.
class DeifySourceWindow : public Window {
 public:
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnCreate;
  MaterialCells listMaterial;
  bool materialFull = true;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;

  void ShowWinData();
  bool DeifyOpen(const std::string& code, const std::vector<std::any>& args);

 private:
  void TapCreate();
};

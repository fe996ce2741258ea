/*
 * Adds a working close button to what the base window sets up on creation.
 */
#include "features/stages/TreasureWindow.h"

#include "engine/ui/Selectable.h"
#include "ui/windows/ControlSteps.h"

void TreasureWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  ControlSteps::Wire(Bind<engine::ui::Button>("Center/btnClose"), *this, eSEType::ui_Button03, [this] { Close(); });
}

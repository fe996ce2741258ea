/*
 * Compares the unlock cost with the player's materials and sends the unlock request when they
 * suffice. Each opening fills the cells and keeps the outcome in materialFull, which the create
 * button consults. A tap only sends the request; the DeifyOpen event later closes this dialog and
 * opens the deify window.
 */
#include "features/equipment/DeifySourceWindow.h"

#include <string>

#include "app/EventNames.h"
#include "app/Localization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/DeifyRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kBox = "Dialog/";

}  // namespace

void DeifySourceWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  const std::string cost = kBox + std::string("Cost/");
  // The cells have to exist before the loop binds them by name.
  MaterialCells::Make(BindObject(cost + "grid"), DeifyRules::kUnlockCells);
  // Names count from 1 to 8. Cell and count text are added together, so the same index in both
  // lists belongs to one material.
  for (int32_t k = 1; k <= DeifyRules::kUnlockCells; ++k) {
    listMaterial.cells.emplace_back(Bind<PropElement>(cost + "grid/c_PropElement" + std::to_string(k)));
    listMaterial.texts.emplace_back(Bind<engine::ui::Text>(cost + "gridNum/txt_Num" + std::to_string(k)));
  }
  btnClose = Bind<engine::ui::Button>(kBox + std::string("btnClose"));
  btnCreate = Bind<engine::ui::Button>(kBox + std::string("btnCreate"));
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnCreate.Get(), *this, eSEType::ui_Button01, [this] { TapCreate(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
}

void DeifySourceWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(UserInfoEvents::DeifyOpen, this, &DeifySourceWindow::DeifyOpen);
  ShowWinData();
}

void DeifySourceWindow::ShowWinData() {
  // Clears the last filling first, so a shorter cost leaves no old cells behind.
  listMaterial.Hide();
  materialFull = listMaterial.Show(DeifyRules::UnlockCost(), true);
}

void DeifySourceWindow::TapCreate() {
  // This is the result of the last ShowWinData; the stock is not compared again at the tap.
  if (!materialFull) {
    Windows().ShowTips(DeifyRules::kMaterialsShortText);
    return;
  }
  NetAPI::DeifyOpen();
}

bool DeifySourceWindow::DeifyOpen(const std::string&, const std::vector<std::any>&) {
  // The manager is fetched once, before Close, and used on both sides of it.
  IWindowManager& windows = Windows();
  windows.ShowTips(DeifyRules::kUnlocked);
  Close();
  windows.OpenWindow(WindowID::DeifyWindow);
  return false;
}

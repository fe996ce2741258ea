/*
 * Sets up the frame of the inlay dialog: it wires the mask and close button, puts an equipment
 * icon into its holder and binds the remaining controls. ShowWinData has an empty body, so opening
 * leaves the controls as the template laid them out.
 */
#include "features/equipment/ThroneWindow.h"

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipHoleElement.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

// Serves both as the name given to the new icon and as the last step of the path that binds it, so
// the two cannot drift apart.
constexpr const char* kIconName = "c_PropElement";

}  // namespace

void ThroneWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::Wire(Bind<engine::ui::Button>("Throne/btnClose"), *this, eSEType::ui_Button03, [this] { Close(); });
  if (engine::GameObject* holder = BindObject("Throne/Icon")) {
    if (PropElement* icon = ElementFactory::Make<PropElement>(PropElement::kTemplatePath, holder->GetTransform(),
                                                              "ThroneWindow")) {
      // Has to happen before equipIcon is bound below, which looks the icon up by this name.
      icon->GetGameObject().SetName(kIconName);
    }
  }
  equipIcon = Bind<PropElement>(std::string("Throne/Icon/") + kIconName);
  equipName = Bind<engine::ui::Text>("Throne/txt_Name");
  equipType = Bind<engine::ui::Text>("Throne/txt_Type");
  for (std::size_t hole = 0; hole < kHoles; ++hole) {
    listHole[hole] = Bind<EquipHoleElement>("Throne/Holes/hole" + std::to_string(hole + 1));
  }
  cost = Bind<engine::ui::Text>("Throne/txt_Cost");
  btnInlay = Bind<engine::ui::Button>("Throne/btnInlay");
}

void ThroneWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ShowWinData();
}

/*
 * Binds and fills the controls that the development window's views have in common. Bind has to run
 * first, since it fills the handles in parts_ that the other methods draw through. ShowPiece then
 * sets what depends on the piece and the mode, while the views add title, size and costs through
 * the smaller setters. Handles are looked up at each use, and where one is used directly a null
 * control is skipped.
 */
#include "features/equipment/EquipDevelopFrame.h"

#include <string>

#include "assets/SoundTypes.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

using namespace EquipDevelopRules;

void EquipDevelopFrame::Bind(PanelBinder panel) {
  // The empty path binds the panel's own node, the one SetPanelSize resizes.
  parts_.developPanel = panel.Bind<engine::RectTransform>("");
  parts_.title = panel.Bind<engine::ui::Text>("Public/Title");
  parts_.iconHolder = panel.BindObject("Public/Icon");
  // The icon is created from a template as a child of its holder, so without the holder no icon is
  // made and ShowPiece skips it.
  if (engine::GameObject* icon = parts_.iconHolder.Get()) {
    parts_.EquipIcon =
        ElementFactory::Make<PropElement>(PropElement::kTemplatePath, icon->GetTransform(), "EquipDevelopWindow");
  }
  parts_.equipName = panel.Bind<engine::ui::Text>("Public/equipName");
  parts_.equipType = panel.Bind<engine::ui::Text>("Public/equipType");
  parts_.costArea = panel.BindObject("Public/Cost");
  parts_.cost1 = panel.BindObject("Public/Cost/cost1");
  parts_.cost2 = panel.BindObject("Public/Cost/cost2");
  parts_.costIcon1 = panel.Bind<engine::ui::Image>("Public/Cost/cost1/costIcon1");
  parts_.costVal1 = panel.Bind<engine::ui::Text>("Public/Cost/cost1/costVal1");
  parts_.costIcon2 = panel.Bind<engine::ui::Image>("Public/Cost/cost2/costIcon2");
  parts_.costVal2 = panel.Bind<engine::ui::Text>("Public/Cost/cost2/costVal2");
  parts_.strengToggle = panel.Bind<engine::ui::Toggle>("Public/strengToggle");
  if (engine::ui::Toggle* toggle = parts_.strengToggle.Get()) {
    // The choice is stored as 1 or 0 in GlobalData as soon as the toggle changes. Each call of
    // Bind adds a listener, so binding once is enough.
    toggle->OnValueChanged().AddListener([](bool on) { GlobalData::SetUseStrength(on ? 1 : 0); },
                                         engine::Handle<engine::Object>(owner_));
  }
  ControlSteps::Wire(panel.Bind<engine::ui::Button>("Public/btnClose"), owner_, eSEType::ui_Button03,
                     [this] { owner_.Close(); });
}

void EquipDevelopFrame::ShowPiece(const EquipSvrData& piece, int32_t developType) {
  if (PropElement* icon = parts_.EquipIcon.Get()) icon->ShowEquip(piece, false, false, false);
  const EquipCsvData* row = piece.EquipCsv;
  std::string name = row ? row->Name : std::string();
  // Only a deified piece gets the suffix: level 3 adds "（3）" to the name, level 0 adds nothing.
  if (piece.deifyLevel > 0) name += "（" + std::to_string(piece.deifyLevel) + "）";
  ControlSteps::SetText(parts_.equipName.Get(), name);
  if (engine::ui::Text* text = parts_.equipName.Get()) text->SetColor(GlobalData::QualityColorOf(piece.quality));
  // Positions count from 1. A piece without a row passes 0, which the table clamp brings back into
  // range.
  const int32_t position = row ? row->position : 0;
  ControlSteps::SetText(parts_.equipType.Get(), std::string(GlobalData::EquipTypeStr[GlobalData::FixedTableIndex(
                                                    position, GlobalData::EquipTypeStr.size(), "EquipTypeStr")]));
  if (engine::ui::Toggle* toggle = parts_.strengToggle.Get()) {
    toggle->GetGameObject().SetActive(developType == kStrength);
  }
  const int32_t type = row ? row->equiptype : 0;
  // The shared costs give way only when a piece that is not magic is enchanted, as that view
  // writes its prices on separate coin and gold texts. Both cost rows lie under this node, so
  // hiding it hides them whatever SetCostsShown has set.
  ControlSteps::SetActive(parts_.costArea.Get(), developType != kEnchant || type == kMagicType);
}

void EquipDevelopFrame::SetTitle(const char* text) { ControlSteps::SetText(parts_.title.Get(), text); }

void EquipDevelopFrame::SetPanelSize(float width, float height) {
  if (engine::RectTransform* panel = parts_.developPanel.Get()) panel->SetSizeDelta({width, height});
}

void EquipDevelopFrame::SetCostsShown(bool first, bool second) {
  ControlSteps::SetActive(parts_.cost1.Get(), first);
  ControlSteps::SetActive(parts_.cost2.Get(), second);
}

void EquipDevelopFrame::ShowCost(int32_t row, int32_t itemId, int32_t held, int32_t need, HeldStyle style) {
  // Any row number other than 1 is taken as the second row.
  engine::ui::Image* icon = row == 1 ? parts_.costIcon1.Get() : parts_.costIcon2.Get();
  engine::ui::Text* value = row == 1 ? parts_.costVal1.Get() : parts_.costVal2.Get();
  ControlSteps::ShowItemIcon(icon, itemId);
  ControlSteps::SetText(value, CostText(held, need, style));
}

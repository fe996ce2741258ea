/*
 * Fills the head block of a popup panel: icon cell, name and type line. MakeIcon comes first,
 * because it creates the cell whose pointer is then given to Bind with the two texts. After that
 * the Show methods write through the handles and skip a control that is gone.
 */
#include "features/bag/PopupItemCard.h"

#include "assets/ResourceManager.h"
#include "data/GlobalData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/PanelBinder.h"

void PopupItemCard::Bind(const Parts& parts) {
  icon_ = parts.icon;
  name_ = parts.name;
  type_ = parts.type;
}

PropElement* PopupItemCard::MakeIcon(PanelBinder& panel) {
  engine::GameObject* parent = panel.BindObject("Public/Icon");
  const auto* source = ResourceManager::GetSingleton()->Load<engine::Template>(PropElement::kTemplatePath);
  if (parent && source) {
    engine::GameObject& cell = engine::Instantiate(*source, &parent->GetTransform());
    cell.SetName("c_PropElement");
    // The look-up at the end finds the cell by this name, so the two have to stay the same.
    cell.GetTransform().SetLocalPosition({0, 0, 0});
    cell.GetTransform().SetLocalScale({1, 1, 1});
  }
  // Runs even when no cell was made, so a missing parent or template ends in the binder's ordinary
  // look-up.
  return panel.Bind<PropElement>("Public/Icon/c_PropElement");
}

void PopupItemCard::ShowItem(const ItemCsvData& row) {
  if (PropElement* icon = icon_.Get()) icon->ShowItem(row.Id);
  ShowName(row.Name, row.quality);
  ShowType(std::string(GlobalData::ItemTypeStrOf(row.Type)));
}

void PopupItemCard::ShowName(const std::string& name, int32_t quality) {
  engine::ui::Text* text = name_.Get();
  if (!text) return;
  text->SetText(name);
  text->SetColor(GlobalData::QualityColorOf(quality));
}

void PopupItemCard::ShowType(const std::string& type) {
  if (engine::ui::Text* text = type_.Get()) text->SetText(type);
}

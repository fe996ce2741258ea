#include "features/bag/PopupItemCard.h"

#include "data/GlobalData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"

void PopupItemCard::Bind(const Parts& parts) {
  icon_ = parts.icon;
  name_ = parts.name;
  type_ = parts.type;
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

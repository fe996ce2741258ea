#include "features/equipment/EquipHoleElement.h"

#include <any>
#include <string>

#include "app/Localization.h"
#include "assets/ResourceManager.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"

namespace {

// The item popup's mode that chooses a gem for a hole.
constexpr int32_t kDiamondMode = 7;

std::string Lines(std::string text) {
  for (char& c : text) {
    if (c == '$') c = '\n';
  }
  return text;
}

}  // namespace

std::unique_ptr<engine::Component> EquipHoleElement::Clone() const {
  return std::unique_ptr<engine::Component>(new EquipHoleElement(*this));
}

void EquipHoleElement::OnCreate() {
  Element::OnCreate();
  holeVal = Bind<engine::ui::Text>("holeVal");
  Icon = Bind<engine::ui::Image>("Icon");
  btnSelect = Bind<engine::ui::Button>("");
}

void EquipHoleElement::ShowHoleInfo(const EquipSvrData& equipSvr, int32_t pos, int32_t diaId) {
  equipSvrData = std::make_shared<EquipSvrData>(equipSvr);
  Pos = pos;
  DiaId = diaId;
  engine::ui::Image* icon = Icon.Get();
  ControlSteps::SetActive(icon ? &icon->GetGameObject() : nullptr, diaId != 0);
  if (diaId == kUndrilled) {
    if (icon) icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", "ui_main_lock01"));
    ControlSteps::SetText(holeVal.Get(), "未打孔");
  } else if (diaId <= 0) {
    ControlSteps::SetText(holeVal.Get(), "未镶嵌");
  } else {
    const auto* gem = DataManager::Get<ItemCsvData>(RecordKey::Int(diaId));
    if (icon) icon->SetSprite(gem ? ResourceManager::GetSingleton()->GetSprite("icon", gem->resource) : nullptr);
    ControlSteps::SetText(holeVal.Get(), gem ? Lines(gem->Desc) : std::string());
  }
  ControlSteps::Wire(btnSelect.Get(), *this, eSEType::ui_Button01, [this] { Tap(); });
}

void EquipHoleElement::Tap() {
  if (!equipSvrData) return;
  WindowManager& windows = *WindowManager::GetSingleton();
  if (DiaId == kUndrilled) return windows.OpenEquipHole(*equipSvrData, Pos);
  if (DiaId <= 0) {
    if (DataHelper::GetDiaList().empty()) return windows.ShowTips(Localization::GetText(kNoGemsText, ""));
    windows.OpenWindow(WindowID::BagPopupWindow, {equipSvrData->Id, kDiamondMode, Pos});
    return;
  }
  std::shared_ptr<ItemSvrData> held;
  if (const auto* stack = DataManager::Get<ItemSvrData>(RecordKey::Int(DiaId))) {
    held = std::make_shared<ItemSvrData>(*stack);
  } else {
    // The player no longer holds the set gem: a record for the popup only.
    held = std::make_shared<ItemSvrData>();
    held->Id = DiaId;
    held->CsvId = DiaId;
    held->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(DiaId));
    held->Count = 1;
    held->islock = false;
  }
  windows.OpenWindow(WindowID::BagPopupWindow, {equipSvrData->Id, kDiamondMode, Pos, held});
}

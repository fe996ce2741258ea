/*
 * Draws one gem hole of a piece and opens the window that fits it on a tap. ShowHoleInfo stores a
 * copy of the piece, the position and the DiaId; Draw and Tap then branch on that id in the same
 * way: -1 is undrilled, another value up to 0 is empty, and above 0 it is the gem's item id.
 * Controls must be bound before drawing, so ShowHoleInfo binds them itself if OnCreate has not
 * run.
 */
#include "features/equipment/EquipHoleElement.h"

#include <any>
#include <vector>

#include "app/Debuger.h"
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

namespace {

constexpr int32_t kUndrilled = -1;
constexpr int32_t kEmpty = 0;
constexpr const char* kLockSprite = "ui_main_lock01";

// Table texts mark a line break with '$': "a$b" becomes two lines. The text comes in by value, so
// the table's own string stays as it is.
std::string WithLineBreaks(std::string text) {
  for (char& c : text) {
    if (c == '$') c = '\n';
  }
  return text;
}

// The stack the player holds under the gem's id, or one made for the popup
// alone (never stored) with a count of 1.
std::shared_ptr<ItemSvrData> GemStack(int32_t gemId) {
  if (const auto* held = DataManager::Get<ItemSvrData>(RecordKey::Int(gemId))) {
    // A copy, so whatever the popup does with it leaves the store's record unchanged.
    return std::make_shared<ItemSvrData>(*held);
  }
  auto made = std::make_shared<ItemSvrData>();
  made->Id = gemId;
  made->CsvId = gemId;
  made->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(gemId));
  made->Count = 1;
  made->islock = false;
  return made;
}

}  // namespace

std::unique_ptr<engine::Component> EquipHoleElement::Clone() const {
  return std::unique_ptr<engine::Component>(new EquipHoleElement(*this));
}

void EquipHoleElement::OnCreate() {
  Element::OnCreate();
  // OnCreate can run twice, once from ShowHoleInfo and once as the element's own creation step;
  // the controls are bound only the first time.
  if (bound_) return;
  bound_ = true;
  holeVal = Bind<engine::ui::Text>("holeVal");
  Icon = Bind<engine::ui::Image>("Icon");
  btnSelect = GetGameObject().GetComponent<engine::ui::Button>();
  if (!btnSelect) Debuger::LogError("EquipHoleElement: the cell has no button of its own; it takes no tap");
}

void EquipHoleElement::ShowHoleInfo(const EquipSvrData& equipSvr, int32_t pos, int32_t diaId) {
  if (!bound_) OnCreate();
  equipSvrData = std::make_shared<EquipSvrData>(equipSvr);
  Pos = pos;
  DiaId = diaId;
  Draw();
  // The tap captures only this and reads the fields when it happens, so a cell shown again for
  // another hole acts on the new one.
  ControlSteps::Wire(btnSelect.Get(), *this, eSEType::ui_Button01, [this] { Tap(); });
}

void EquipHoleElement::Draw() {
  engine::ui::Image* icon = Icon.Get();
  // Hidden only at 0; an undrilled hole keeps the icon on because it carries the lock.
  if (icon) icon->GetGameObject().SetActive(DiaId != kEmpty);
  if (DiaId == kUndrilled) {
    if (icon) icon->SetSprite(ResourceManager::Instance()->GetSprite("main", kLockSprite));
    ControlSteps::SetText(holeVal.Get(), "未打孔");
    return;
  }
  if (DiaId <= kEmpty) {
    ControlSteps::SetText(holeVal.Get(), "未镶嵌");
    return;
  }
  const auto* gem = DataManager::Get<ItemCsvData>(RecordKey::Int(DiaId));
  if (!gem) Debuger::LogWarning("EquipHoleElement: the gem " + std::to_string(DiaId) + " has no item row");
  // A gem without an item row clears the sprite and the text, so a reused cell does not keep the
  // last gem's.
  if (icon) icon->SetSprite(gem ? ResourceManager::Instance()->GetSprite("icon", gem->resource) : nullptr);
  ControlSteps::SetText(holeVal.Get(), gem ? WithLineBreaks(gem->Desc) : std::string());
}

void EquipHoleElement::Tap() {
  if (!equipSvrData) return;
  IWindowManager& windows = Windows();
  if (DiaId == kUndrilled) return windows.OpenEquipHole(*equipSvrData, Pos);
  // The order is piece id, mode, position; the gem follows as a fourth argument only when the hole
  // is filled.
  WindowArgs args{std::any(equipSvrData->Id), std::any(kGemChoiceMode), std::any(Pos)};
  if (DiaId <= kEmpty) {
    // Only an empty hole needs a gem in the player's list. A filled one opens the popup
    // regardless, since its own gem is passed along.
    if (DataHelper::GetDiaList().empty()) {
      windows.ShowTips(kNoGemText);
      return;
    }
  } else {
    args.emplace_back(GemStack(DiaId));
  }
  windows.OpenWindow(WindowID::BagPopupWindow, args);
}

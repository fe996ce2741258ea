#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/AttributeCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "features/equipment/EquipDevelopRules.h"
#include "features/equipment/SingleDataElement.h"

// Small steps the equipment development window's views share. Main thread.
namespace EquipDevelopSteps {

// The player's coin and gold now.
inline int32_t Coin() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->coin : 0;
}

inline int32_t Gold() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->gold : 0;
}

// The tip that the item runs short.
inline void MaterialTip(IWindowManager& windows, int32_t itemId) {
  const auto* item = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
  windows.ShowTips(TextFormat::FormatArgs(Localization::GetText(EquipDevelopRules::kMaterialShortText, ""),
                                          item ? item->Name : std::string()));
}

// The count of the first stack of the item, 0 when none is held.
inline int32_t Held(int32_t itemId) {
  const ItemSvrData* stack = DataAPI::GetCsvItemId(itemId);
  return stack ? stack->Count : 0;
}

// Entry i of a cost pair, 0 when the table left it out.
inline int32_t Entry(const std::vector<int32_t>& pair, std::size_t i) { return i < pair.size() ? pair[i] : 0; }

inline std::string AttributeName(int32_t attributeId) {
  const auto* row = DataManager::Get<AttributeCsvData>(RecordKey::Int(attributeId));
  return row ? row->Name : std::string();
}

// A control's object shown or hidden; nothing for a missing control.
inline void SetShown(engine::Component* control, bool shown) {
  if (control) control->GetGameObject().SetActive(shown);
}

// The index of the first chosen line of the first count shown, -1 when none is.
inline int32_t ChosenLine(const std::vector<engine::Handle<SingleDataElement>>& lines, std::size_t count) {
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
    const SingleDataElement* line = lines[i].Get();
    if (line && line->GetGameObject().ActiveSelf() && line->Choose()) return static_cast<int32_t>(i);
  }
  return -1;
}

// Clears the marks of every line but the given one.
inline void ChooseOnly(const std::vector<engine::Handle<SingleDataElement>>& lines, const SingleDataElement* line) {
  for (const auto& other : lines) {
    SingleDataElement* shown = other.Get();
    if (shown && shown != line) shown->Choose(false);
  }
}

}  // namespace EquipDevelopSteps

/*
 * Answers the questions asked when a player enters a dungeon, straight from the data tables and
 * the user record. The stage row's cost list gives the ticket and its count through one checked
 * reader, and the ticket's item row gives the name for the shortage tip. The drop preview borrows
 * cells from the caller's pool and keeps no cells of its own.
 */
#include "features/stages/DungeonEntry.h"

#include <set>
#include <string>

#include "app/GameSettings.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "battle/result/RewardIconPool.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Log.h"
#include "features/stages/InstanceRules.h"
#include "ui/icon/PropElement.h"
#include "app/IWindowManager.h"

namespace DungeonEntry {
namespace {

int32_t CostEntry(const StageCsvData& row, std::size_t index) {
  if (index < row.cost.size()) return row.cost[index];
  // Keyed by stage id alone, so a row lacking both entries is reported once, not once per entry.
  static std::set<int32_t> reported;
  if (reported.insert(row.Id).second) {
    engine::Log::Error("stage table: dungeon " + std::to_string(row.Id) +
                       " lacks its ticket or its count in \"cost\"; 0 is used");
  }
  return 0;
}

}  // namespace

int32_t TicketOf(const StageCsvData& row) { return CostEntry(row, 0); }

int32_t TicketsPerEntry(const StageCsvData& row) { return CostEntry(row, 1); }

int32_t MaxRuns() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const VipCsvData* vip = user ? DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv)) : nullptr;
  // A missing user record or VIP row counts as 0 extra runs, leaving just the base.
  return InstanceRules::MaxRuns(vip ? vip->DungeonTimes : 0);
}

void ShowNotEnough(const StageCsvData& row) {
  const ItemCsvData* ticket = DataManager::Get<ItemCsvData>(RecordKey::Int(TicketOf(row)));
  WindowService().ShowTips(
      TextFormat::Format(Localization::GetText(kNotEnoughText, ""), {ticket ? ticket->Name : std::string()}));
}

bool HiddenModesOn() { return GameSettings::AutoAdventure() || GameSettings::Eggshell(); }

void ShowDropPreview(RewardIconPool& pool, engine::RectTransform* content, const std::vector<int32_t>& itemIds) {
  for (std::size_t i = 0; i < itemIds.size(); ++i) {
    PropElement* cell = pool.Show(i, content);
    if (!cell) break;
    cell->ShowGetDrop(itemIds[i], 0, 0, {.showinfo = true});
  }
  // After a preview of five items, one of three hides cells 3 and 4.
  pool.HideFrom(itemIds.size());
}

}  // namespace DungeonEntry

/*
 * Reads an item's drop sources from its table row and picks the window that leads to a stage.
 */
#include "features/bag/DropSourceRules.h"

#include <string>

#include "data/records/StageSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"

namespace DropSourceRules {

std::vector<DropSource> SourcesOf(const ItemCsvData& row) {
  std::vector<DropSource> sources;
  for (const std::vector<int32_t>& group : row.source) {
    // "0" is the table's way of writing no sources.
    if (group.size() == 1 && group[0] == 0) continue;
    // The group [12, 305] becomes stage 12 and monster 305; further entries are ignored, while
    // [12] alone is skipped with a warning.
    if (group.size() < 2) {
      engine::Log::Warning("item " + std::to_string(row.Id) + ": a drop source without its monster is left out");
      continue;
    }
    sources.push_back({group[0], group[1]});
  }
  return sources;
}

Destination DestinationOf(const StageCsvData& stage) {
  if (stage.Type == StageSvrData::EST_Demon) return {WindowID::BossWindow, kDemonTab};
  if (stage.Type == StageSvrData::EST_Spread) return {WindowID::BossWindow, kSpreadTab};
  // The defaults of Destination are the chapter window with tab 0.
  return {};
}

}  // namespace DropSourceRules

/*
 * Reads a track's level, decides whether an upgrade may go and words the level it needs, each
 * result coming from the arguments alone.
 */
#include "features/stages/OfflineRules.h"

#include "app/TextFormat.h"
#include "data/tables/OfflineCsvData.h"

namespace OfflineRules {

int32_t LevelOf(const std::map<int32_t, int32_t>& levels, int32_t track) {
  const auto found = levels.find(track);
  return found == levels.end() ? 0 : found->second;
}

int32_t UpgradeRefusal(int32_t playerLevel, int32_t gold, const OfflineCsvData& next) {
  // With level 20 and 500 gold, a row needing 25 and costing 900 gives 10033, not 10029.
  if (playerLevel < next.require) return kLevelTooLowText;
  if (gold < next.Cost) return kNoGoldText;
  return 0;
}

std::string RequireText(int32_t playerLevel, int32_t require) {
  if (playerLevel >= require) return "";
  return TextFormat::Format("需要{0}级", {std::to_string(require)});
}

}  // namespace OfflineRules

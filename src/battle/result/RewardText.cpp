/*
 * Turns a reward string into rows of numbers and drops the rows with fewer than two, so callers
 * can read the first two values unchecked: of the rows {5, 2} and {7}, only {5, 2} comes back and
 * {7} leaves a warning.
 */
#include "battle/result/RewardText.h"

#include <cstdint>
#include <string>

#include "data/DataHelperCells.h"
#include "engine/Log.h"

namespace RewardText {

std::vector<std::vector<int32_t>> Parse(const std::string& reward, const char* where) {
  std::vector<std::vector<int32_t>> entries;
  auto parsed = DataHelper::TryTranStringToIntArrayArray(reward);
  if (!parsed) {
    engine::Log::Error(std::string("FightResultWindow: the ") + where + " \"" + reward + "\" cannot be read; nothing is shown");
    return entries;
  }
  for (auto& entry : *parsed) {
    if (entry.size() < 2) {
      engine::Log::Warning(std::string("FightResultWindow: an entry of the ") + where + " \"" + reward +
                           "\" has no count; it is skipped");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace RewardText

/*
 * Holds the rules behind the dungeon list and the entry popup; they read no game data except the
 * record handed in, so the same input gives the same answer.
 */
#include "features/stages/InstanceRules.h"

#include "data/records/StageSvrData.h"

namespace InstanceRules {

// Level 100 still reads "（等级100）"; 103 reads "（封神3）".
std::string LevelText(int32_t level) {
  if (level > kDeifyLevelBase) return "（封神" + std::to_string(level - kDeifyLevelBase) + "）";
  return "（等级" + std::to_string(level) + "）";
}

// With a cap of 5: 3 tickets give choose 3 and label 3, 8 give 5 and 5, 1 gives choose 1 but label
// 5, and none gives 0 and 0.
TicketCounts Counts(int32_t had, int32_t maxRuns) {
  TicketCounts counts;
  counts.had = had;
  counts.choose = had <= maxRuns ? had : maxRuns;
  // One ticket is no series: the toggle names the most a series could take.
  counts.label = had != 1 && had <= maxRuns ? had : maxRuns;
  return counts;
}

ItemState StateOf(bool locked, bool inLevelRange) {
  if (locked) return ItemState::Locked;
  return inLevelRange ? ItemState::Normal : ItemState::OutLevel;
}

EntryParts PartsOf(int32_t type) {
  EntryParts parts;
  parts.single = type == StageSvrData::EST_DungeonCommon || type == StageSvrData::EST_DungeonTrial ||
                 type == StageSvrData::EST_DungeonDaily;
  parts.fivefold = type == StageSvrData::EST_DungeonCommon || type == StageSvrData::EST_DungeonTrial;
  parts.spread = type == StageSvrData::EST_Spread;
  return parts;
}

// With a limit of 3, one entry used reads "2/3" and no record "3/3". The subtraction is done in 64
// bits so that it can't overflow.
std::string DailyCountText(int32_t limit, const std::string& limitText, const StageSvrData* record) {
  if (!record) return limitText + "/" + limitText;
  const int64_t left = int64_t{limit} - record->ChallNum;
  return (left <= 0 ? std::string(kNoneLeft) : std::to_string(left)) + "/" + limitText;
}

}  // namespace InstanceRules

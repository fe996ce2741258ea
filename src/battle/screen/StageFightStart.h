#pragma once

#include <cstdint>

#include "battle/core/BattleEnums.h"

// What a stage window does when a begin reply has stored its play's record:
// close every window, set the fight's scene (PVE) and kind on the battle
// manager and open the battle window with a copy of the record. Main thread.
namespace StageFightStart {

// false (logged, nothing opened) when no record has the key.
bool Open(int32_t recordKey, ePVEType kind);
// The same for a play whose begin event may find no record of its kind:
// one with the key, fighting stageId, is stored first.
bool OpenOrCreate(int32_t recordKey, int32_t stageId, ePVEType kind);

}  // namespace StageFightStart

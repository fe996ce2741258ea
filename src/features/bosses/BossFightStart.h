#pragma once

#include <cstdint>

#include "battle/core/BattleEnums.h"

// What the boss windows do when the server accepts a fight: every window
// closes, the battle takes the boss fight's scene and kind, and the battle
// window opens on a copy of the stored fight record. Main thread.
namespace BossFightStart {

// False (and nothing changes) when the fight record is not stored.
bool Open(int32_t recordId, ePVEType kind);

}  // namespace BossFightStart

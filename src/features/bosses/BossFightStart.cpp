#include "features/bosses/BossFightStart.h"

#include "battle/screen/StageFightStart.h"

namespace BossFightStart {

// The boss fights start as every stage play does.
bool Open(int32_t recordId, ePVEType kind) { return StageFightStart::Open(recordId, kind); }

}  // namespace BossFightStart

#pragma once

#include <cstdint>
#include <memory>

#include "features/equipment/EquipDevelopRules.h"

class EquipSvrData;

// The piece the equipment development window develops and the mode it
// develops it in. The window owns it, fills it from the arguments of each
// opening and from the store after each reply, and hands it to its frame
// and views, which read it. Main thread.
struct EquipDevelopState {
  std::shared_ptr<EquipSvrData> equipSvrData;
  // 1 recast, 2 strengthen, 3 enchant, 4 refine.
  int32_t developType = EquipDevelopRules::kRecast;
};

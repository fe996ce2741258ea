#pragma once

#include <array>
#include <cstdint>

class PetSvrData;

namespace DataHelper {

// A pet's base values for attribute ids 1 to 8 (Hp, Atk, Def, Hit, Doge, Crit,
// CritHurt, NegativeDef) from its table row, level, star, quality and growth.
// Eight zeros without a pet, or (logged) without its table row. Main thread.
[[nodiscard]] std::array<int32_t, 8> GetPetAttribute(const PetSvrData* petSvr);

}  // namespace DataHelper

#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ItemSvrData;
class RandomEventCsvData;
class SkinCsvData;
class SkinSvrData;

// Feature queries over the store that many windows share. Stateless; rows and
// records returned belong to the store. Main thread only.
namespace DataHelper {

// The player level (player row Id) whose row first names the feature type
// in sysunlock; 0 when no row does.
[[nodiscard]] int32_t GetSystemOpenLevel(int32_t type);
// Whether the player's level has reached GetSystemOpenLevel(type).
[[nodiscard]] bool GetSystemOpenState(int32_t type);

// The team position of the pet; -1 when it is not in that team.
[[nodiscard]] int32_t GetPetAdventurePos(int32_t petId);
[[nodiscard]] int32_t GetPetFightPos(int32_t petId);

// The first random event of that type and level; level 0 matches any level.
[[nodiscard]] const RandomEventCsvData* GetEvent(int32_t Type, int32_t level);

// The gem stacks held (item subType 2, count above 0), in store order.
[[nodiscard]] std::vector<ItemSvrData*> GetDiaList();

// The row of that skin at that level; level 0 counts as 1.
[[nodiscard]] const SkinCsvData* GetSkinLevelCsv(int32_t SkinId, int32_t Level);
// The wardrobe: each owned skin at its level and every other skin at level 1,
// one row per skin, sorted by row Id.
[[nodiscard]] std::vector<const SkinCsvData*> GetSkinShowList();
// The first owned skin in store order that is worn; nothing when none is.
[[nodiscard]] const SkinSvrData* GetWornSkin();

// Whether the equipment bag (pieces outside every loadout) is full; when it
// is, the tip window says so. A missing or unreadable capacity constant is
// logged and counts as not full.
[[nodiscard]] bool EquipFull();

// "99999", "12" + text 1 (ten thousands), "1" + text 2 (hundred millions).
[[nodiscard]] std::string ShowValue(int32_t mathVal);
[[nodiscard]] std::string ShowValue(int64_t mathVal);

}  // namespace DataHelper

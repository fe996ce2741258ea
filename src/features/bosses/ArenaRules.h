#pragma once

#include <cstdint>
#include <string>

#include "app/DateTime.h"

class SkinCsvData;
class UserInfoData;

// The arena's and the ranking rows' decisions apart from their controls:
// free challenges, the purchase check, the king's reign text, the place
// column, the VIP text, the skin a row is drawn in and the player's combat
// score over the loadouts in use. Reads the store and the tables; changes
// nothing. Main thread.
namespace ArenaRules {

inline constexpr int32_t kFreeChallenges = 3;
// Gold a bought challenge costs; the purchase needs more than kBuyCost - 1.
inline constexpr int32_t kBuyCost = 10;

// ArenaBuy - ArenaNum + 3; negative once more were used than owned.
[[nodiscard]] int32_t FreeChallenges(const UserInfoData& user);
[[nodiscard]] bool CanBuyChallenge(int32_t gold);

// The whole seconds from the king's stamp to now in days or hours ("0小时"
// below an hour); empty when not positive.
[[nodiscard]] std::string ReignText(int64_t kingStamp, DateTime now);

// What the place column of a ranking row shows: a medal sprite of the "main"
// atlas with no text, or a text with no medal.
struct Place {
  bool medal = false;
  std::string sprite;
  std::string text;
};
// Arena rows: medals below 4, the number above.
[[nodiscard]] Place ArenaPlace(int32_t id);
// Boss rows: "终结" for the final blow (0), medals for 1 to 3, the number above.
[[nodiscard]] Place BossPlace(int32_t id);

// "特权" and the level; empty for VIP 0.
[[nodiscard]] std::string VipText(int32_t vipLv);

// The skin row of that skin and level, or the table's row 1 when there is
// none; nullptr when neither exists.
[[nodiscard]] const SkinCsvData* SkinOrFirst(int32_t skinId, int32_t skinLv);

// The player's combat score: over every loadout in use, the stored pieces'
// scores plus the loadout's active suit bonuses scored in single precision,
// each loadout's suit part truncated toward zero.
[[nodiscard]] int32_t LoadoutsScore();

}  // namespace ArenaRules

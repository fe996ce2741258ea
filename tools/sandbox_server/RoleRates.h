#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace sandbox {

struct PanelCatalog;
struct Role;

// A role's bonuses on what its fights pay, in ten-thousandths: the client's
// drop, coin and experience rate attributes (9, 10 and 11).
struct RoleRates {
  int32_t drop = 0;
  int32_t coin = 0;
  int32_t exp = 0;

  friend bool operator==(const RoleRates&, const RoleRates&) = default;
};

// What the local game server knows of the tables that give those bonuses:
// each VIP level's, the buffs that raise one of the three attributes, and
// the buffs of the titles and of each skin level. Read once at start;
// read-only afterwards.
struct RateFacts {
  // VIP level -> its bonuses (a negative cell counts nothing, as the
  // attribute panel does).
  std::map<int32_t, RoleRates> vip;
  // Buff id -> the bonus it adds; buffs of other attributes are not listed.
  std::map<int32_t, RoleRates> buffs;
  // Title id -> its buffs.
  std::map<int32_t, std::vector<int32_t>> titleBuffs;
  struct SkinBuffs {
    std::vector<int32_t> plain;
    std::vector<int32_t> deified;
  };
  // Skin id and level -> its buffs before and after deify.
  std::map<std::pair<int32_t, int32_t>, SkinBuffs> skinBuffs;
  // Activity id -> its buffs.
  std::map<int32_t, std::vector<int32_t>> activityBuffs;

  // Reads "vipconfig", the buff tables, "title", "skin" and
  // "activitiesbuff" from the folder.
  [[nodiscard]] static platform::Result<RateFacts> Read(const std::filesystem::path& folder, const std::string& key);
};

// The role's bonuses from every source that reaches its fights: its VIP
// level, every title it owns, the skin it wears, its running buffs (uses
// left, or an end after now) and the running activity's buffs.
[[nodiscard]] RoleRates RatesOf(const RateFacts& facts, const PanelCatalog& panels, const Role& role, int64_t now);

// An amount raised by a bonus in ten-thousandths, rounded down; a bonus at or
// below -100 % pays nothing, and the result stops at the largest count a
// reward entry holds.
[[nodiscard]] int32_t Raised(int64_t amount, int64_t rate);

}  // namespace sandbox

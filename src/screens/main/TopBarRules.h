#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BuffSvrData;
class UserInfoData;

// The rules of the top bar's readouts, apart from its controls: the worn
// title, the level and experience line with its stage gate, which buff goes
// to which icon, the three red dots of the main buttons and the coin shop
// row. Stateless; main thread (the store is).
namespace TopBarRules {

inline constexpr size_t kBuffIcons = 8;
inline constexpr int32_t kCoinItem = 100001;

// "<color=#RRGGBB>name</color>" of the first worn title that has a row;
// empty without one.
[[nodiscard]] std::string WornTitleText(const UserInfoData& user);

// The level frame and experience line.
struct LevelView {
  bool deify = false;
  std::string levelText;
  std::string caption;
  std::string frameSprite;
  std::string expText;
  float expFraction = 0;
  // The stage gate holds the experience: the chapter to clear.
  bool gated = false;
  std::string gateChapter;
};
[[nodiscard]] LevelView Level(const UserInfoData& user);

// One buff icon's content: a user buff, or the running activity buff.
struct BuffSlot {
  const BuffSvrData* buff = nullptr;
  bool activity = false;
  std::string icon;
};
// The active buffs in order, then the activity buff; at most kBuffIcons,
// the later ones are not shown.
[[nodiscard]] std::vector<BuffSlot> BuffSlots(const UserInfoData& user);

// An unplaced, wearable piece better than what the first loadout in use
// holds in one of its slots.
[[nodiscard]] bool HasBetterEquip(const UserInfoData& user);
// A skill of the player's level not yet seen in the skills panel.
[[nodiscard]] bool HasNewSkill(const UserInfoData& user);
// Pets are open and catches are left (or the pet record has not come yet).
[[nodiscard]] bool HasPetCatch(const UserInfoData& user);

// The first shop row selling coin on tab 1; 0 when there is none.
[[nodiscard]] int32_t CoinShopRowId();

}  // namespace TopBarRules

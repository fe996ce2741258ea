#pragma once

#include <cstdint>
#include <string>

#include "app/DateTime.h"

class UserInfoData;

// The rules of the main screen's indicators, kept apart from its controls so
// that they can be checked without a window: which features the player's
// level has opened, the unlock tips, the red-dot rules over the store and
// the world-boss countdown. Stateless; main thread (the store is).
namespace MainScreenRules {

// Feature types of the player table's unlock column.
inline constexpr int32_t kSynthesis = 1;
inline constexpr int32_t kDungeon = 2;
inline constexpr int32_t kTower = 3;
inline constexpr int32_t kPet = 4;
inline constexpr int32_t kArena = 12;
inline constexpr int32_t kWorldBoss = 13;
inline constexpr int32_t kWildBoss = 14;

// The locked-feature tip: text 10063 with the level as {0}, or the level
// followed by "级解锁" for the boss buttons.
enum class UnlockTipStyle { OpensAtLevel, LevelUnlocks };
inline constexpr int32_t kOpensAtLevelText = 10063;
[[nodiscard]] std::string UnlockTip(int32_t type, UnlockTipStyle style);

// LoginInfoData.type is 0: the normal configuration, where the notice,
// world-boss, shortcut and ranking functions exist. Without the version
// record there is no type 0, so those functions stay hidden, as the login
// screen's notice button does.
[[nodiscard]] bool NormalConfiguration();
// The normal configuration and constant 15 reads "1".
[[nodiscard]] bool RankingsShown();

[[nodiscard]] bool HasUnreadNotice();
// A mail not yet received that carries rewards.
[[nodiscard]] bool HasMailReward();
// A claimable task with rewards: daily and weekly tasks (taskType 2 or
// below), or achievements (taskType 3).
[[nodiscard]] bool HasTaskReward(bool achievement);
// A VIP gift of a level from 1 to the VIP level not yet claimed.
[[nodiscard]] bool HasVipGift(const UserInfoData* user);
// Not signed in during the current game day.
[[nodiscard]] bool NeedSignIn(const UserInfoData* user);

// What the world-boss button's countdown group shows.
struct BossCountdown {
  bool shown = false;
  bool running = false;
  // Set only when the texts are to be rewritten.
  bool writeTexts = false;
  std::string title;
  std::string value;
};
// From the server clock and the record's start and end stamps.
[[nodiscard]] BossCountdown WorldBossCountdown(DateTime now, int64_t startTime, int64_t endTime);

}  // namespace MainScreenRules

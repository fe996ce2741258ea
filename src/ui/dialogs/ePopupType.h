#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The view the shared popup shows; also the popup's only open argument.
enum class ePopupType : int32_t {
  OneBtnText = 0,
  TwoBtnDesc = 1,
  GetProp = 2,
  Decomposition = 3,
  NewStage = 4,
  Reborn = 5,
  Adventure = 6,
  GetAchievement = 7,
  GetTitle = 8,
  Offline = 9,
  Question = 10,
};

inline constexpr int32_t kPopupTypeCount = 11;

// A dialog callback without arguments; an empty one is skipped.
using Action = std::function<void()>;
// The seven decomposition choices, in toggle order.
using DecomposeFlags = std::array<bool, 7>;
using DecomposeCallback = std::function<void(const DecomposeFlags& flags)>;
// Reward rows: table id, then count or level, then 0 or the quality; an
// empty row stands for a missing one.
using RewardRows = std::vector<std::vector<int32_t>>;

#pragma once

#include <cstdint>
#include <string>

// Which of the settings window's optional buttons a player sees, and how
// the account line reads, by the version record's type (0 in ordinary
// operation), the SDK channel and the platform code (2 Android). Channels
// below 3 are the maker's own, with the own-account login. Pure.
namespace SettingsRules {

inline constexpr int32_t kFirstSdkChannel = 3;
inline constexpr int32_t kAndroidPlatform = 2;
inline constexpr const char* kHiddenAccount = "*****";

struct Buttons {
  bool reLogin = false;
  bool code = false;
  bool qq = false;
  bool game = false;
  bool score = false;
  bool share = false;
};

[[nodiscard]] Buttons Shown(int32_t type, int32_t channel, int32_t platform);
[[nodiscard]] std::string AccountText(int32_t channel, const std::string& userName);

}  // namespace SettingsRules

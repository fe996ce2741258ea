#include "screens/settings/SettingsRules.h"

namespace SettingsRules {

Buttons Shown(int32_t type, int32_t channel, int32_t platform) {
  const bool ordinary = type == 0;
  Buttons shown;
  shown.reLogin = channel < kFirstSdkChannel;
  shown.code = ordinary;
  shown.qq = ordinary;
  // No store rating or store links inside the Android build.
  shown.game = ordinary && platform != kAndroidPlatform;
  shown.score = ordinary && platform != kAndroidPlatform;
  // The maker's own channel and the Tencent store can share in any type.
  shown.share = ordinary || channel == 2 || channel == 3;
  return shown;
}

std::string AccountText(int32_t channel, const std::string& userName) {
  return channel < kFirstSdkChannel ? userName : kHiddenAccount;
}

}  // namespace SettingsRules

#pragma once

#include <cstdint>

// What the login and role listeners show and play: the window ids and sound
// types they use, and the scene reload of a forced logout. Their popups,
// windows and sounds go through the window service. Main thread.
class ProxyWindows {
 public:
  // Window ids the listeners open.
  static constexpr int32_t kAnnouncementWindow = 9;
  static constexpr int32_t kDrawMarqueeWindow = 49;
  static constexpr int32_t kRankInfoWindow = 52;
  // The announcement window's argument that shows the game notices.
  static constexpr int32_t kGameNoticePage = 1;
  // eSEType values.
  static constexpr int32_t kSeHeCheng = 114;
  static constexpr int32_t kSeSell = 118;

  // Starts loading scene 0 again (at the end of the frame).
  static void LoadFirstScene();
};

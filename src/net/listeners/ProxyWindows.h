#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the login and role listeners show or play, reached through slots that
// the later layers fill at start-up (the window manager its popups and
// windows, the sound manager its effects). Where a slot is empty the call
// falls back to the service that already exists (the boot's window manager
// for windows with arguments, the connection's hook for the return to login,
// the engine for the scene reload) or is skipped, so the listeners run on
// their own in tests. Main thread.
struct ProxyWindowHooks {
  // WindowManager::OpenOneBtnPopup(text, ok): OK closes the popup, then runs
  // ok when there is one.
  std::function<void(const std::string& text, std::function<void()> ok)> openOneBtnPopup;
  // WindowManager::OpenWindow(id, arguments).
  std::function<void(int32_t windowId, std::vector<std::any> arguments)> openWindow;
  // WindowManager::OpenGetProp: the got-items popup with reward rows.
  std::function<void(const std::vector<std::vector<int32_t>>& rows)> openGetProp;
  // SoundManager::PlaySE(eSEType, loop).
  std::function<void(int32_t seType, bool loop)> playSE;
  // WindowManager::ReturnLogin.
  std::function<void()> returnLogin;
  // Starts loading scene 0 again.
  std::function<void()> loadFirstScene;
};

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

  static void SetHooks(ProxyWindowHooks hooks);
  [[nodiscard]] static ProxyWindowHooks& Hooks();

  static void OpenOneBtnPopup(const std::string& text, std::function<void()> ok);
  static void OpenWindow(int32_t windowId, std::vector<std::any> arguments);
  static void OpenGetProp(const std::vector<std::vector<int32_t>>& rows);
  static void PlaySE(int32_t seType);
  static void ReturnLogin();
  static void LoadFirstScene();
};

#pragma once

#include <functional>
#include <string>

// The dialogs the login screens show: the window manager's one-button popup
// and tip, unless a test put slots of its own in their place. Main thread.
struct ScreenDialogHooks {
  std::function<void(const std::string& text, std::function<void()> ok)> openOneBtnPopup;
  std::function<void(const std::string& text)> showTips;
};

namespace ScreenDialogs {

// Shown when an account-server request got no usable reply.
inline constexpr const char* kUnreachableText = "连接服务器失败，请检查网络后重试";

// Replaces the slots; an empty slot falls back to the window.
void SetHooks(ScreenDialogHooks hooks);
// OK closes the popup, then runs ok when there is one.
void OpenOneBtnPopup(const std::string& text, std::function<void()> ok = {});
void ShowTips(const std::string& text);
// The text of a text id in the current language (empty when missing).
[[nodiscard]] std::string Text(int textId);

}  // namespace ScreenDialogs

#pragma once

#include <functional>
#include <string>

// The dialogs the login screens show: the window service's one-button popup
// and tip (so a test's recording service sees them too), and their texts.
// Main thread.
namespace ScreenDialogs {

// Shown when an account-server request got no usable reply.
inline constexpr const char* kUnreachableText = "连接服务器失败，请检查网络后重试";

// OK closes the popup, then runs ok when there is one.
void OpenOneBtnPopup(const std::string& text, std::function<void()> ok = {});
void ShowTips(const std::string& text);
// The text of a text id in the current language (empty when missing).
[[nodiscard]] std::string Text(int textId);

}  // namespace ScreenDialogs

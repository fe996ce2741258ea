#pragma once

#include <string>

#include "ui/windows/Window.h"
#include "ui/windows/WindowID.h"
#include "ui/windows/WindowManager.h"

namespace testsupport {

// Whether the window exists and is showing.
[[nodiscard]] inline bool IsWindowOpen(WindowID id) {
  const Window* window = WindowManager::GetSingleton()->GetWindow(id);
  return window && window->IsActive;
}

// The scene path of an object of a window's template, under the layer the
// window sits on (Normal when it does not exist), for scripted taps.
[[nodiscard]] inline std::string WindowObjectPath(WindowID id, const std::string& relative) {
  static constexpr const char* kLayers[] = {"Normal", "Dialog", "Toast", "Alert"};
  const Window* window = WindowManager::GetSingleton()->GetWindow(id);
  const int layer = window ? static_cast<int>(window->WindowLayer) : 0;
  return std::string("UIRoot/UIWin/") + kLayers[layer] + "/p_" + std::string(WindowIDName(id)) + "/" + relative;
}

}  // namespace testsupport

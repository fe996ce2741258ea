#pragma once

#include <any>
#include <cstdint>
#include <vector>

// What the core asks of the window manager (the UI layer implements it on its
// WindowManager singleton and hands it over through BootServices).
class IWindowManager {
 public:
  virtual ~IWindowManager() = default;

  // Finds or creates the window of that id and opens it on top of its layer.
  virtual void OpenWindow(int32_t windowId, std::vector<std::any> arguments) = 0;
  // Clears the repeated-tap data.
  virtual void ResetData() = 0;
};

// The window ids the core opens.
namespace WindowIDs {
inline constexpr int32_t DefenceIndulgeWindow = 3;
}

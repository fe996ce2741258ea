#pragma once

#include <cstdint>

#include "app/IWindowManager.h"
#include "engine/RectTransform.h"
#include "ui/windows/WindowID.h"

// Small steps the result screen's panels share. Main thread.
namespace FightResultSteps {

// Opens the main window and the top bar with the tab.
inline void OpenMain(IWindowManager& windows, int32_t titleTab) {
  windows.OpenWindow(WindowID::MainWindow);
  windows.OpenWindow(WindowID::MainTitleWindow, {titleTab});
}

inline void SetHeight(engine::RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}  // namespace FightResultSteps

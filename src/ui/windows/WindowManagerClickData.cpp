#include "ui/windows/WindowManager.h"

// The repeated-tap detector counts bursts of presses on the result window's
// centre; until it is in place a press there counts for nothing.
void WindowManager::AddClickData() {}

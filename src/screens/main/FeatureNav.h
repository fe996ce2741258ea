#pragma once

#include <cstdint>
#include <string>

#include "screens/main/MainScreenRules.h"
#include "ui/windows/WindowID.h"

// How the main screen and the top bar open what their buttons lead to: the
// tap sound, the level check of a locked feature with its tip, and the
// feature window itself, or the tip "暂未开放" when this client has no such
// window (yet), so a tap never fails silently. Stateless; main thread.
namespace FeatureNav {

inline constexpr int32_t kNotOpenText = 10085;

void PlayTap();
void PlayBack();

// The player's level has reached the feature's unlock level; otherwise the
// tip of the style is shown and false returned.
[[nodiscard]] bool CheckUnlock(int32_t type, MainScreenRules::UnlockTipStyle style);

// Whether this client can make the window: its class is registered and its
// template exists (or it was made before).
[[nodiscard]] bool CanOpen(WindowID id);
// Opens the window; when it cannot be made shows the not-open tip. True when
// the window opened.
bool OpenFeature(WindowID id, const WindowArgs& args = {});

}  // namespace FeatureNav

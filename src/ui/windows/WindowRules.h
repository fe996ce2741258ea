#pragma once

#include "ui/windows/WindowID.h"

// The few ids the window manager treats apart from the rest; every other id
// takes the default of each rule.
namespace WindowRules {

// What opening a window does to the two mask bars around the usable area.
enum class MaskBars { Unchanged, Transparent, Opaque };

// Transparent for the screens that draw edge to edge (login, battle,
// loading and the like); unchanged for the few that sit over another
// screen; opaque for all others.
[[nodiscard]] MaskBars MaskBarsOnOpen(WindowID id);
// The window keeps the size of its template.
[[nodiscard]] bool KeepsTemplateSize(WindowID id);
// The window is as high as the whole canvas, not only the usable area.
[[nodiscard]] bool IsFullHeight(WindowID id);
// The window's background "winBg" covers the whole canvas.
[[nodiscard]] bool HasFullBackground(WindowID id);
// The group closes leave the window as it is.
[[nodiscard]] bool SparedByGroupClose(WindowID id);

}  // namespace WindowRules

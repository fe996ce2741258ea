#pragma once

#include <cstdint>

#include "ui/windows/ControlSteps.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

// The steps the dialogs repeat on their controls: the shared ones, and the
// small item icon. Main thread.
namespace DialogControls {

using ControlSteps::PlaySE;
using ControlSteps::SetActive;
using ControlSteps::SetText;
using ControlSteps::Wire;

// The small icon of an item ("icon" atlas, the item's resource and "s");
// no sprite when the item has no row.
void ShowItemIcon(engine::ui::Image* image, int32_t itemId);

}  // namespace DialogControls

#pragma once

#include <functional>
#include <string>

#include "assets/SoundTypes.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The small steps every dialog repeats on its controls. Each tolerates a
// control the template lacks (already reported when the window was made), so
// a broken template loses that control and nothing else. Main thread.
namespace DialogControls {

void PlaySE(eSEType type);
// Drops every earlier listener of the button, so the last fill decides what
// a tap does, then plays the sound and runs onTap on each tap while owner
// lives.
void Wire(engine::ui::Button* button, engine::Object& owner, eSEType sound, std::function<void()> onTap);
void SetText(engine::ui::Text* text, std::string value);
void SetActive(engine::GameObject* object, bool active);
// The small icon of an item ("icon" atlas, the item's resource and "s");
// no sprite when the item has no row.
void ShowItemIcon(engine::ui::Image* image, int32_t itemId);

}  // namespace DialogControls

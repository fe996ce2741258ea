#pragma once

#include <functional>
#include <optional>
#include <string>

#include "assets/SoundTypes.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The small steps every window repeats on the controls it looked up. Each
// tolerates a control the template lacks (already reported when the window
// was made), so a broken template loses that control and nothing else. Main
// thread.
namespace ControlSteps {

void PlaySE(eSEType sound);
// Drops every earlier listener of the button, so the last fill decides what
// a tap does, then on each tap plays the sound (none when empty) and runs
// onTap while owner lives.
void Wire(engine::ui::Button* button, engine::Object& owner, std::optional<eSEType> sound,
          std::function<void()> onTap);
void SetText(engine::ui::Text* text, std::string value);
void SetActive(engine::GameObject* object, bool active);

}  // namespace ControlSteps

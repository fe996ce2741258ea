#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowID.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

// The small steps the login screens repeat on their controls. Each tolerates
// a control the template lacks (reported when the window was made). Main
// thread.
namespace ScreenControls {

using ControlSteps::PlaySE;
using ControlSteps::SetActive;
using ControlSteps::SetText;
using ControlSteps::Wire;
// Moves the layout element inside each input to the end of its parent's
// children, so that it is drawn on top.
void RaiseInputLayouts(std::initializer_list<engine::ui::InputField*> inputs);
// The first argument as an int, or fallback when there is none or it is not
// a number.
[[nodiscard]] int32_t FirstInt(const WindowArgs& args, int32_t fallback);
// Length in UTF-16 units, as the login checks count.
[[nodiscard]] std::size_t Utf16Length(std::string_view text);

}  // namespace ScreenControls

#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "assets/SoundTypes.h"
#include "ui/windows/WindowID.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

// The small steps every window, dialog and list item repeats on the
// controls it looked up. Each tolerates a control the template lacks
// (already reported when the window was made), so a broken template loses
// that control and nothing else. Main thread.
namespace ControlSteps {

void PlaySE(eSEType sound);
// Drops every earlier listener of the button, so the last fill decides what
// a tap does, then on each tap plays the sound (none when empty) and runs
// onTap while owner lives.
void Wire(engine::ui::Button* button, engine::Object& owner, std::optional<eSEType> sound,
          std::function<void()> onTap);
void SetText(engine::ui::Text* text, std::string value);
// A dialog's background mask: a tap on it plays the sound (the close sound
// unless told; none when empty) and runs onTap. The mask is a plain node,
// not a control, so it needs no panel.
void WireMask(engine::GameObject* mask, std::function<void()> onTap,
              std::optional<eSEType> sound = eSEType::ui_Button03);
void SetActive(engine::GameObject* object, bool active);

// The small icon of an item ("icon" atlas, the item's resource and "s");
// no sprite when the item has no row.
void ShowItemIcon(engine::ui::Image* image, int32_t itemId);

// Moves the layout element inside each input to the end of its parent's
// children, so that it is drawn on top.
void RaiseInputLayouts(std::initializer_list<engine::ui::InputField*> inputs);
// A window's argument at index when it holds a T; nothing when there are
// fewer arguments or it holds something else. The one way a window reads
// what it was opened with.
template <typename T>
[[nodiscard]] std::optional<T> ArgumentAt(const WindowArgs& args, std::size_t index) {
  if (index >= args.size()) return std::nullopt;
  if (const T* value = std::any_cast<T>(&args[index])) return *value;
  return std::nullopt;
}
// The first argument as an int, or fallback when there is none or it is not
// a number.
[[nodiscard]] int32_t FirstInt(const WindowArgs& args, int32_t fallback);
// Length in UTF-16 units, as the login checks count.
[[nodiscard]] std::size_t Utf16Length(std::string_view text);

}  // namespace ControlSteps

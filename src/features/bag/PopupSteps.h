#pragma once

#include <algorithm>
#include <string>

#include "engine/GameObject.h"

// Small steps the item popup's drawing files share. Main thread.
namespace PopupSteps {

// An item description as shown: "$" marks its line breaks.
inline std::string Description(std::string text) {
  std::replace(text.begin(), text.end(), '$', '\n');
  return text;
}

// The control's object, or nullptr for a control the template lacks.
template <typename Control>
engine::GameObject* ObjectOf(Control* control) {
  return control ? &control->GetGameObject() : nullptr;
}

}  // namespace PopupSteps

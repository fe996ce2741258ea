#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/Transform.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace pet_testing {

// Objects of the pet development window by their path below the window.
// Hidden objects are found too.
inline engine::GameObject* DevelopObject(const std::string& path) {
  Window* window = WindowManager::GetSingleton()->GetWindow(WindowID::PetDevelopWindow);
  engine::Transform* node = window ? window->GetGameObject().GetTransform().Find(path) : nullptr;
  return node ? &node->GetGameObject() : nullptr;
}
inline bool DevelopShown(const std::string& path) {
  const engine::GameObject* object = DevelopObject(path);
  return object && object->ActiveInHierarchy();
}
// The text at the path, "<none>" without a text there.
inline std::string DevelopText(const std::string& path) {
  const engine::GameObject* object = DevelopObject(path);
  const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
  return text ? text->GetText() : "<none>";
}

}  // namespace pet_testing

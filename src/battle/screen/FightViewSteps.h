#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

// Small view steps the battle screen's parts share; each does nothing on a
// missing node. Main thread only.
namespace FightViewSteps {

inline engine::GameObject* ParentObject(const engine::Component* component) {
  engine::Transform* parent = component ? component->GetTransform().Parent() : nullptr;
  return parent ? &parent->GetGameObject() : nullptr;
}

inline engine::GameObject* FirstChild(const engine::GameObject* object) {
  engine::Transform* child = object ? object->GetTransform().GetChild(0) : nullptr;
  return child ? &child->GetGameObject() : nullptr;
}

inline void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* label = text.Get()) label->SetText(value);
}

}  // namespace FightViewSteps

#pragma once

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectUtility.h"

namespace testsupport {

// The screen point at the centre of the object's rect, for a tap on an
// object that a path cannot name (list containers share one name).
inline engine::Vector2 CentreOf(const engine::GameObject& object) {
  const engine::RectTransform* rect = object.GetRectTransform();
  if (!rect) throw std::runtime_error(object.Name() + " has no rect");
  return engine::ui::RectUtility::ScreenCenter(*rect);
}

// A point inside the object's rect, a twentieth of its width from its left
// edge and halfway up: on a full-screen mask, beside the panel it holds.
inline engine::Vector2 NearLeftEdgeOf(const engine::GameObject& object) {
  const engine::RectTransform* rect = object.GetRectTransform();
  if (!rect) throw std::runtime_error(object.Name() + " has no rect");
  const engine::Rect box = engine::ui::RectUtility::ScreenRect(*rect);
  return {box.x + box.width * 0.05f, box.y + box.height * 0.5f};
}

}  // namespace testsupport

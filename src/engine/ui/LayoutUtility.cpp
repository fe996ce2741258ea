/*
 * Answers what size a rect wants by polling the layout elements among its object's components. The
 * three public queries differ only in the getter they hand to LayoutProperty, which settles
 * priorities. Values are read as they stand, so the elements' inputs must have been calculated
 * beforehand.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {
namespace {

template <typename Property>
float LayoutProperty(const RectTransform& rect, Property property, float fallback) {
  const GameObject& object = rect.GetGameObject();
  // An inactive object gets the fallback, whatever its components say.
  if (!object.ActiveInHierarchy()) return fallback;
  float value = fallback;
  int bestPriority = INT_MIN;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    auto* element = component.As<ILayoutElement>();
    if (!element) continue;
    if (auto* behaviour = component.As<Behaviour>(); behaviour && !behaviour->Enabled()) continue;
    const int priority = element->LayoutPriority();
    if (priority < bestPriority) continue;
    const float candidate = property(*element);
    // Skipped before bestPriority is raised, so an element of priority 1 answering -1 still lets
    // one of priority 0 answer 80.
    if (candidate < 0) continue;
    if (priority > bestPriority) {
      value = candidate;
      bestPriority = priority;
    } else {
      // Equal priorities keep the larger value: 30 and 50 give 50, in either order.
      value = std::max(value, candidate);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](ILayoutElement& e) { return e.MinWidth(); }, 0)
                   : LayoutProperty(rect, [](ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = axis == 0 ? LayoutProperty(rect, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                    : LayoutProperty(rect, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0);
  // Minimum and preferred may come from different elements, so the order between them has to be
  // enforced here.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                   : LayoutProperty(rect, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

}  // namespace engine::ui

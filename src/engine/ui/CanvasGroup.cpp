/*
 * Works out what the canvas groups around an object mean for it. The three static queries share
 * ForEachGroup, which climbs from the object to its root: alpha multiplies over the whole climb,
 * while the interaction and raycast queries end at the first group that refuses. Nothing is
 * cached, so a changed value shows at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/SceneChanges.h"

namespace engine::ui {
namespace {

// Visits the enabled groups that apply to an object, innermost first, until
// visit returns false.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
  for (const Transform* node = &object.GetTransform(); node; node = node->Parent()) {
    for (CanvasGroup* group : node->GetGameObject().GetComponents<CanvasGroup>()) {
      // A disabled group is skipped entirely, its ignoreParentGroups included.
      if (!group->Enabled()) continue;
      if (!visit(*group)) return;
      // Tested after the visit, so the group that cuts off its parents still counts itself.
      if (group->IgnoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (ignoreParentGroups_ == value) return;
  ignoreParentGroups_ = value;
  // Which groups an object's alpha comes from is part of the draw list.
  detail::NoteStructure();
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // A group at 0.5 inside another at 0.5 gives 0.25; with no groups the result stays 1.
    alpha *= group.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    // Returning the verdict ends the climb at the first refusal, so a group further up cannot
    // allow it again.
    allowed = group.Interactable();
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    allowed = group.BlocksRaycasts();
    return allowed;
  });
  return allowed;
}

void CanvasGroup::LoadProperties(const PropertyReader& properties) {
  SetAlpha(properties.Float("alpha", alpha_));
  interactable_ = properties.Bool("interactable", interactable_);
  blocksRaycasts_ = properties.Bool("blocksRaycasts", blocksRaycasts_);
  ignoreParentGroups_ = properties.Bool("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine::ui

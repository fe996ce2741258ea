#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

// Settings a UI subtree shares: its alpha multiplies the alpha of everything
// drawn in it, a group that is not interactable disables the controls in it,
// and one that does not block raycasts lets the pointer through to what lies
// underneath. Groups nest (values combine) unless ignoreParentGroups.
class CanvasGroup : public PassiveBehaviour {
 public:
  [[nodiscard]] float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  [[nodiscard]] bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  [[nodiscard]] bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  [[nodiscard]] bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value);

  // The groups' combined verdicts for an object, from it up to the nearest
  // group that ignores its parents.
  [[nodiscard]] static float CombinedAlpha(const GameObject& object);
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
  [[nodiscard]] static bool AllowsRaycasts(const GameObject& object);

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui

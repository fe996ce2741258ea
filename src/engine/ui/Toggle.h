#pragma once

#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// An on/off control. A tap flips it; setting isOn from code does the same and
// also tells the change listeners (SetIsOnWithoutNotify does not). Its check
// mark graphic shows while it is on. In a group, turning one on turns the
// others off, and unless the group allows it the last one on cannot be
// turned off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;

  [[nodiscard]] bool IsOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  [[nodiscard]] Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  [[nodiscard]] ToggleGroup* Group() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool value, bool notify);
  void ShowCheck();

  bool isOn_ = false;
  Handle<Graphic> graphic_;
  Handle<ToggleGroup> group_;
  UiEvent<bool> onValueChanged_;
};

// Keeps at most one of its toggles on. Toggles join it through SetGroup.
class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;
  // A copy starts with no toggles: the copy's toggles join it once enabled.
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff_(other.allowSwitchOff_) {}

  [[nodiscard]] bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  [[nodiscard]] bool AnyTogglesOn() const;
  [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

  // Called by toggles.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<ToggleGroup>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  bool allowSwitchOff_ = false;
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine::ui

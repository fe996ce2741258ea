/*
 * Switches toggles on and off and keeps the toggles of a group exclusive. State changes made by a
 * tap or a setter go through Toggle::Set, which calls the group's NotifyToggleOn, and that calls
 * Set again on the other toggles. A group knows only the toggles registered with it, which they do
 * while active and enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/ui/TemplateProperties.h"

namespace engine::ui {

Toggle::~Toggle() {
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = Handle<Graphic>(graphic);
  ShowCheck();
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
  group_ = Handle<ToggleGroup>(group);
  // An inactive toggle only remembers its group here; OnEnable registers it later.
  if (group && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Awake() { ShowCheck(); }

void Toggle::OnEnable() {
  if (ToggleGroup* group = group_.Get()) {
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
  ShowCheck();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(*this);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  // Stored before the group is asked, because the group's answers depend on it. When B goes on
  // while A is on, A is switched off in a nested Set, finds B already on and so stays off; A's
  // listeners hear of it before B's.
  isOn_ = value;
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // Switching off the last toggle that is on finds none left, so it goes back on unless the
    // group allows otherwise.
    if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowCheck();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowCheck() {
  if (Graphic* graphic = graphic_.Get()) graphic->SetCanvasAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (!Accepts(eventData)) return;
  SetIsOn(!isOn_);
}

void Toggle::LoadProperties(const PropertyReader& properties) {
  Selectable::LoadProperties(properties);
  // Written directly, without listeners or group; OnEnable brings the group into line afterwards.
  isOn_ = properties.Bool("isOn", isOn_);
  if (auto graphic = ReadComponentRef<Graphic>(properties, "graphic")) graphic_ = graphic;
  if (auto group = ReadComponentRef<ToggleGroup>(properties, "group")) group_ = group;
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(graphic_);
  map.Remap(group_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& toggle : toggles_) {
    if (toggle && toggle->IsOn()) on.push_back(toggle.Get());
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff_;
  // Without this, Set would turn the last toggle straight back on.
  allowSwitchOff_ = true;
  const auto toggles = toggles_;
  for (const auto& toggle : toggles) {
    if (!toggle) continue;
    if (notify) {
      toggle->SetIsOn(false);
    } else {
      toggle->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff_ = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Works on a copy, since listeners run by SetIsOn may register or unregister toggles during the
  // loop.
  const auto toggles = toggles_;
  for (const auto& other : toggles) {
    if (!other || other.Get() == &toggle) continue;
    if (notify) {
      other->SetIsOn(false);
    } else {
      other->SetIsOnWithoutNotify(false);
    }
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Clears out handles whose toggle is gone, then adds this one only if it is not yet listed, so
  // registering twice is harmless.
  std::erase_if(toggles_, [](const Handle<Toggle>& t) { return !t; });
  for (const auto& known : toggles_) {
    if (known.Get() == &toggle) return;
  }
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::LoadProperties(const PropertyReader& properties) {
  allowSwitchOff_ = properties.Bool("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine::ui

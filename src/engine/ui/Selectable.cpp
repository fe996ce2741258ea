/*
 * Keeps the pressed, inside and selected flags from pointer and selection events, and decides
 * through Accepts whether a control may react to one. The flags are recorded even while the
 * control is not interactable.
 */
#include "engine/ui/Selectable.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

bool Selectable::Accepts(const PointerEventData& eventData) const {
  return eventData.IsPrimary() && IsActiveAndEnabled() && IsInteractable();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  // Other pointers neither set nor clear the flag, so they cannot end a primary press.
  if (eventData.IsPrimary()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.IsPrimary()) pressed_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }
void Selectable::OnSelect(PointerEventData&) { selected_ = true; }
void Selectable::OnDeselect(PointerEventData&) { selected_ = false; }

void Selectable::OnDisable() {
  // A disabled control may miss the matching up or exit event, which would leave these flags
  // stuck. Selection stays until OnDeselect.
  pressed_ = inside_ = false;
}

void Selectable::LoadProperties(const PropertyReader& properties) {
  interactable_ = properties.Bool("interactable", interactable_);
  if (auto graphic = ReadComponentRef<Graphic>(properties, "targetGraphic")) targetGraphic_ = graphic;
}

void Selectable::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic_); }

void Button::OnPointerClick(PointerEventData& eventData) {
  // Checked at the click itself, since the control may have been switched off after the press.
  if (!Accepts(eventData)) return;
  onClick_.Invoke();
}

}  // namespace engine::ui

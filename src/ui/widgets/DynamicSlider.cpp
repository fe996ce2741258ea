/*
 * Keeps a second fill chasing the slider's value: OnEnable finds it and each Set starts a fresh
 * tween towards the new value. While none is found, Set does only the base step.
 */
#include "ui/widgets/DynamicSlider.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"

void DynamicSlider::OnEnable() {
  engine::ui::Slider::OnEnable();
  engine::RectTransform* fill = FillRect();
  if (!fill) return;
  engine::Transform* smooth = GetTransform().Find(kSmoothFillPath);
  SmoothFill = smooth ? smooth->GetGameObject().GetRectTransform() : nullptr;
  // Starts level with the real fill, so no trail is left over from the template's anchors.
  if (engine::RectTransform* second = SmoothFill.Get()) second->SetAnchorMax(fill->AnchorMax());
}

void DynamicSlider::Set(float input, bool sendCallback) {
  // Comes first, so that NormalizedValue below reflects the new value.
  engine::ui::Slider::Set(input, sendCallback);
  engine::RectTransform* second = SmoothFill.Get();
  if (!second) return;
  follow_.Kill();
  // The fill's anchor runs over the normalised value, which is the value
  // itself on the usual 0 to 1 bar.
  follow_ = engine::ui::Tween::AnchorMax(*second, {NormalizedValue(), 1}, m_SmoothTime);
}

std::unique_ptr<engine::Component> DynamicSlider::Clone() const {
  // make_unique cannot reach the protected copy constructor, which leaves follow_ out of the copy.
  return std::unique_ptr<DynamicSlider>(new DynamicSlider(*this));
}

void DynamicSlider::LoadProperties(const engine::PropertyReader& properties) {
  engine::ui::Slider::LoadProperties(properties);
  m_SmoothTime = properties.Float("smoothTime", m_SmoothTime);
}

void DynamicSlider::RemapReferences(const engine::CloneMap& map) {
  engine::ui::Slider::RemapReferences(map);
  // The copied handle still refers to the source's fill until this point.
  map.Remap(SmoothFill);
}

/*
 * Holds the parts of an image that need the sprite's size or loaded properties. The active sprite
 * gives both the native and the preferred size, so an override sprite changes them too.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/PropertyReader.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/TemplateProperties.h"

namespace engine::ui {

// Keeps the amount in 0 to 1: 1.4 becomes 1.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const Sprite* sprite = ActiveSprite();
  RectTransform* rect = GetRectTransform();
  if (!sprite || !rect) return;
  // With both anchors at one point the size delta is the size itself; apart, the parent's size
  // would be added to a 100 by 40 sprite.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta({static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())});
}

float Image::PreferredWidth() const {
  const Sprite* sprite = ActiveSprite();
  return sprite ? static_cast<float>(sprite->Width()) : 0;
}

float Image::PreferredHeight() const {
  const Sprite* sprite = ActiveSprite();
  return sprite ? static_cast<float>(sprite->Height()) : 0;
}

void Image::LoadProperties(const PropertyReader& properties) {
  Graphic::LoadProperties(properties);
  if (properties.Has("sprite")) {
    const std::string path = properties.String("sprite");
    // A failed load leaves no sprite, not the former one.
    sprite_ = Resources::Load<Sprite>(path);
    if (!sprite_) properties.Warn("sprite", "no sprite at " + path);
  }
  type_ = ReadEnum(properties, "imageType", type_, {"Simple", "Sliced", "Tiled", "Filled"});
  fillMethod_ =
      ReadEnum(properties, "fillMethod", fillMethod_, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
  fillOrigin_ = properties.Int("fillOrigin", fillOrigin_);
  // Goes through the setter so that loaded values are clamped too.
  SetFillAmount(properties.Float("fillAmount", fillAmount_));
  preserveAspect_ = properties.Bool("preserveAspect", preserveAspect_);
}

}  // namespace engine::ui

#pragma once

#include <cstdint>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

// A picture on a canvas: a sprite (an override sprite, when set, is shown in
// its place), tinted by the colour; a Filled image shows only fillAmount of
// itself. Without a sprite it draws as a plain tinted box. It offers the
// sprite's size as its preferred layout size.
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type : uint8_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : uint8_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  [[nodiscard]] const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { SetLayoutInput(sprite_, sprite); }
  [[nodiscard]] const Sprite* OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(const Sprite* sprite) { SetLayoutInput(overrideSprite_, sprite); }
  // What is drawn: the override sprite when set, else the sprite.
  [[nodiscard]] const Sprite* ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  [[nodiscard]] Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  [[nodiscard]] FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  [[nodiscard]] int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  [[nodiscard]] float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  // Sizes the rect to the active sprite's pixels; nothing without a sprite.
  void SetNativeSize();

  [[nodiscard]] float PreferredWidth() const override;
  [[nodiscard]] float PreferredHeight() const override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  const Sprite* sprite_ = nullptr;
  const Sprite* overrideSprite_ = nullptr;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  bool preserveAspect_ = false;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
};

}  // namespace engine::ui

#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

// Clips what is drawn under its object to its rect, and stops the pointer
// from reaching the clipped-away parts (a list's rows scrolled out of the
// viewport cannot be tapped). Mask does the same; its own graphic is drawn
// only with showMaskGraphic.
class RectMask2D : public PassiveBehaviour {
 public:
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(*this); }
};

class Mask : public PassiveBehaviour {
 public:
  [[nodiscard]] bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool value);
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }
  void LoadProperties(const PropertyReader& properties) override;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine::ui

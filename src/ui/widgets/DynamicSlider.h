#pragma once

#include <memory>

#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Tween.h"

// A slider with a second fill ("White/Fill" under the slider's object) that
// follows the value smoothly over smoothTime seconds of game time, so a drop
// of the bar trails behind the real fill. Templates carry it
// ("DynamicSlider"); main thread.
class DynamicSlider : public engine::ui::Slider {
 public:
  static constexpr const char* kSmoothFillPath = "White/Fill";

  engine::Handle<engine::RectTransform> SmoothFill;

  DynamicSlider() = default;

  [[nodiscard]] float smoothTime() const { return m_SmoothTime; }
  void smoothTime(float value) { m_SmoothTime = value; }

  // The slider's own step, then the second fill starts towards the value.
  void Set(float input, bool sendCallback) override;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;
  void LoadProperties(const engine::PropertyReader& properties) override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  DynamicSlider(const DynamicSlider& other)
      : engine::ui::Slider(other), SmoothFill(other.SmoothFill), m_SmoothTime(other.m_SmoothTime) {}
  void OnEnable() override;

 private:
  float m_SmoothTime = 0.3f;
  // The follow under way; a new value replaces it, so two follows never
  // fight over the fill.
  engine::ui::Tween follow_;
};

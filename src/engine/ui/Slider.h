#pragma once

#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between a minimum and a maximum (0 and 1 unless set), shown by a
// fill rect stretched to the value and a handle placed at it, and set by
// pressing and dragging along the control. Every change goes through the
// overridable Set, with or without telling the change listeners.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  [[nodiscard]] float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  [[nodiscard]] float NormalizedValue() const;
  void SetNormalizedValue(float value);
  [[nodiscard]] float MinValue() const { return minValue_; }
  void SetMinValue(float value);
  [[nodiscard]] float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  [[nodiscard]] bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  [[nodiscard]] Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  [[nodiscard]] RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  [[nodiscard]] RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  // Clamps (and rounds for whole numbers), moves the fill and the handle, and
  // tells the listeners when notify is set and the value changed.
  virtual void Set(float input, bool sendCallback);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void UpdateVisuals();

 private:
  [[nodiscard]] float ClampValue(float input) const;
  [[nodiscard]] int TrackAxis() const;
  [[nodiscard]] bool Reversed() const;
  void UpdateDrag(const PointerEventData& eventData);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui

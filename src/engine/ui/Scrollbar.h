/*
 * Declares a scrollbar whose value changes, from code or from a drag, pass through the virtual
 * Set. The size is set apart from the value and moves the handle without telling listeners.
 */
#pragma once

#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A handle in a track, for scrolling: its size is the visible share, its
// value the position (0 to 1). Dragging the handle or setting the value moves
// it and tells the change listeners.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  // LoadProperties turns a name's place in its list into one of these numbers, so the two must
  // keep the same order.
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  [[nodiscard]] float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  [[nodiscard]] float Size() const { return size_; }
  void SetSize(float size);
  [[nodiscard]] int NumberOfSteps() const { return steps_; }
  // Does not snap the current value; the new count applies from the next Set.
  void SetNumberOfSteps(int steps) { steps_ = steps; }
  [[nodiscard]] Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  [[nodiscard]] RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  // An override also receives drags, because UpdateDrag calls SetValue.
  virtual void Set(float input, bool sendCallback);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<Scrollbar>(*this); }
  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  [[nodiscard]] int TrackAxis() const;
  [[nodiscard]] bool Reversed() const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float value_ = 0;
  // Share of the track, held between 0 and 1 by SetSize and LoadProperties.
  float size_ = 0.2f;
  // Values of 0 and 1 both leave the scrolling continuous.
  int steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Handle<RectTransform> handleRect_;
  // Distance from the handle's centre to the grabbed point, set afresh by each OnBeginDrag.
  Vector2 grabOffset_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui

/*
 * Converts between a value in a range, its 0 to 1 fraction and the rects that show it. Presses and
 * drags go through UpdateDrag and SetNormalizedValue to Set, which limits the value, redraws and
 * notifies. Changes to the range or to rounding pass the current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/TrackMath.h"

namespace engine::ui {
namespace {

// ReadEnum casts the index of the matching name, so this order must follow Slider::Direction.
constexpr std::array<std::string_view, 4> kDirections = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

RectTransform* ParentRect(RectTransform* rect) {
  Transform* parent = rect ? rect->Parent() : nullptr;
  return parent ? parent->GetGameObject().GetRectTransform() : nullptr;
}

}  // namespace

float Slider::ClampValue(float input) const {
  // std::clamp requires the minimum not to exceed the maximum. To go from 0..1 to 5..10, set the
  // maximum first, because each setter clamps at once.
  float value = std::clamp(input, minValue_, maxValue_);
  if (wholeNumbers_) value = std::round(value);
  return value;
}

int Slider::TrackAxis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

float Slider::NormalizedValue() const {
  // An empty range would divide by zero, so it counts as the start of the track.
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

// In a range of 10 to 20, 0.25 gives 12.5, or 13 with whole numbers.
void Slider::SetNormalizedValue(float value) { SetValue(minValue_ + (maxValue_ - minValue_) * value); }

void Slider::SetMinValue(float value) {
  minValue_ = value;
  // Raising the minimum to 5 while the value is 3 moves it to 5 and tells the listeners.
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = Handle<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = Handle<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::Set(float input, bool sendCallback) {
  const float value = ClampValue(input);
  if (value_ == value) {
    UpdateVisuals();
    return;
  }
  value_ = value;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a value up to date with its range silently, so enabling a slider does not look like
  // player input.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = TrackAxis();
  const float normalized = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    if (Reversed()) {
      // The fill grows from the far end: a normalized value of 0.25 covers 0.75 to 1.
      SpanAlongAxis(*fill, axis, 1 - normalized, 1);
    } else {
      SpanAlongAxis(*fill, axis, 0, normalized);
    }
  }
  if (RectTransform* handle = handleRect_.Get()) {
    const float at = Reversed() ? 1 - normalized : normalized;
    // Start and end are the same point, as the handle marks a position and covers no share of the
    // track.
    SpanAlongAxis(*handle, axis, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* track = ParentRect(handleRect_.Get());
  // A slider without a usable handle, such as a plain bar, is measured against the fill's parent
  // instead.
  if (!track) track = ParentRect(fillRect_.Get());
  if (!track) return;
  if (auto fraction = TrackFraction(*track, TrackAxis(), eventData.position)) {
    SetNormalizedValue(Reversed() ? 1 - *fraction : *fraction);
  }
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base call comes first so that the press is recorded even if Accepts then refuses to move
  // the value.
  Selectable::OnPointerDown(eventData);
  if (Accepts(eventData)) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (Accepts(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::LoadProperties(const PropertyReader& properties) {
  Selectable::LoadProperties(properties);
  minValue_ = properties.Float("minValue", minValue_);
  maxValue_ = properties.Float("maxValue", maxValue_);
  wholeNumbers_ = properties.Bool("wholeNumbers", wholeNumbers_);
  // Must follow the range and rounding reads: against the default 0..1, a value of 50 meant for
  // 0..100 would be cut to 1.
  value_ = ClampValue(properties.Float("value", value_));
  direction_ = ReadEnum(properties, "direction", direction_, kDirections);
  // An empty result leaves the rect set earlier in place.
  if (auto rect = ReadComponentRef<RectTransform>(properties, "fillRect")) fillRect_ = rect;
  if (auto rect = ReadComponentRef<RectTransform>(properties, "handleRect")) handleRect_ = rect;
}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fillRect_);
  map.Remap(handleRect_);
}

}  // namespace engine::ui

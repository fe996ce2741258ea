/*
 * Draws a handle along its parent's rect from value_ and size_, and turns drags back into a value.
 * A drag records in OnBeginDrag where the handle was grabbed, then OnDrag calls UpdateDrag, which
 * ends in Set; there the value is clamped, snapped, drawn and announced. LoadProperties writes the
 * fields directly, without drawing or notifying, and OnEnable brings the handle into line.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/TrackMath.h"

namespace engine::ui {

int Scrollbar::TrackAxis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

// In these directions value 0 puts the handle at the right or top end, so positions are mirrored
// both when drawing and when dragging.
bool Scrollbar::Reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handleRect_ = Handle<RectTransform>(rect);
  UpdateVisuals();
}

void Scrollbar::Set(float input, bool sendCallback) {
  float value = std::clamp(input, 0.0f, 1.0f);
  // Snaps to evenly spaced stops that include both ends: with 5 steps, 0.6 becomes round(2.4) / 4
  // = 0.5. Requiring more than one step also avoids dividing by zero.
  if (steps_ > 1) value = std::round(value * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  if (value == value_) {
    // An unchanged value is redrawn but not announced, so a listener that sets the same value
    // again does not start a loop.
    UpdateVisuals();
    return;
  }
  value_ = value;
  UpdateVisuals();
  if (sendCallback) onValueChanged_.Invoke(value_);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  // The handle travels only over the part of the track it does not cover: value 0.5 with size 0.2
  // gives 0.4, a span from 0.4 to 0.6, and value 1 ends exactly at 1.
  const float movement = std::clamp(value_, 0.0f, 1.0f) * (1 - size_);
  if (Reversed()) {
    SpanAlongAxis(*handle, TrackAxis(), 1 - movement - size_, 1 - movement);
  } else {
    SpanAlongAxis(*handle, TrackAxis(), movement, movement + size_);
  }
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* handle = handleRect_.Get();
  Transform* parent = handle ? handle->Parent() : nullptr;
  RectTransform* track = parent ? parent->GetGameObject().GetRectTransform() : nullptr;
  if (!track) return;
  const int axis = TrackAxis();
  auto local = RectUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position);
  if (!local) return;
  const Rect rect = track->GetRect();
  const float handleLength = Axis(rect.size(), axis) * size_;
  const float free = Axis(rect.size(), axis) - handleLength;
  // A handle as long as the track has nowhere to go, and the division below needs a positive
  // length.
  if (!(free > 0)) return;
  // Where the handle's start edge should go, keeping the point where it was grabbed under the pointer.
  const float start = Axis(*local, axis) - Axis(grabOffset_, axis) - Axis(rect.min(), axis) - handleLength * 0.5f;
  // On a track of 100 with a handle of 20, a start edge at 40 gives 40 / 80 = 0.5. A pointer
  // beyond the track stops at an end.
  const float fraction = std::clamp(start / free, 0.0f, 1.0f);
  SetValue(Reversed() ? 1 - fraction : fraction);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  // A zero offset, kept when the press missed the handle, makes UpdateDrag centre the handle on
  // the pointer.
  grabOffset_ = {};
  if (!Accepts(eventData)) return;
  RectTransform* handle = handleRect_.Get();
  // Tests where the press began, since the pointer may have moved before the drag started.
  if (handle && RectUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition)) {
    if (auto local = RectUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition)) {
      grabOffset_ = *local - handle->GetRect().center();
    }
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (Accepts(eventData)) UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::LoadProperties(const PropertyReader& properties) {
  Selectable::LoadProperties(properties);
  value_ = std::clamp(properties.Float("value", value_), 0.0f, 1.0f);
  size_ = std::clamp(properties.Float("size", size_), 0.0f, 1.0f);
  steps_ = properties.Int("numberOfSteps", steps_);
  direction_ = ReadEnum(properties, "direction", direction_,
                        {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
  if (auto rect = ReadComponentRef<RectTransform>(properties, "handleRect")) handleRect_ = rect;
}

void Scrollbar::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(handleRect_);
}

}  // namespace engine::ui

/*
 * Latches a fast fling at either horizontal end into moveDirection after the base's late update,
 * until the next drag start clears it.
 */
#include "ui/lists/SlideScrollRect.h"

#include "engine/PropertyReader.h"

void SlideScrollRect::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  ScrollRect::OnBeginDrag(eventData);
  moveDirection = 0;
}

void SlideScrollRect::OnEndDrag(engine::ui::PointerEventData& eventData) {
  ScrollRect::OnEndDrag(eventData);
  // Called after the base's own drag-end handling; an unset callback is skipped.
  if (OnDragEnd) OnDragEnd();
}

void SlideScrollRect::LateUpdate() {
  ScrollRect::LateUpdate();
  const float position = HorizontalNormalizedPosition();
  const float speed = Velocity().x;
  // With moveMax 100, velocity -150 at position 1 records 1; exactly -100 leaves the earlier
  // value.
  if (position == 1 && speed < 0 && speed < -moveMax) {
    moveDirection = 1;
  } else if (position == 0 && speed > 0 && speed > moveMax) {
    moveDirection = 2;
  }
}

void SlideScrollRect::LoadProperties(const engine::PropertyReader& properties) {
  ScrollRect::LoadProperties(properties);
  moveMax = properties.Float("moveMax", moveMax);
}

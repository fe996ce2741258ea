/*
 * Turns the toolkit's pointer events into the callbacks a window has assigned. Most handlers just
 * forward, but two gestures keep state between events: taps are paired through lastClick, and a
 * long press is armed by the press, timed in Update and disarmed by release or exit.
 */
#include "ui/windows/EventTriggerListener.h"

#include "engine/PropertyReader.h"
#include "engine/Time.h"

EventTriggerListener& EventTriggerListener::Get(engine::GameObject& go) {
  if (auto* listener = go.GetComponent<EventTriggerListener>()) return *listener;
  return go.AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Call(const VoidDelegate& callback) {
  if (callback) callback(GetGameObject());
}

void EventTriggerListener::OnPointerClick(engine::ui::PointerEventData& eventData) {
  const float t = eventData.clickTime;
  // A lastClick of 0 means there is no tap to pair with. With onDoubleClick set, taps at 10.0,
  // 10.4 and 10.6 give onClick, onDoubleClick and onClick, because the pair resets lastClick.
  // Without it each of the three gives onClick.
  if (lastClick > 0 && t - lastClick < kDoubleClickSeconds) {
    lastClick = 0;
    if (onDoubleClick) {
      Call(onDoubleClick);
    } else if (onClick) {
      lastClick = t;
      Call(onClick);
    }
    return;
  }
  lastClick = t;
  Call(onClick);
}

void EventTriggerListener::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  Call(onDown);
  isLongpress = true;
  isTouchDown = true;
  touchBegin = engine::Time::GameTime();
}

void EventTriggerListener::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
  Call(onUp);
  isTouchDown = false;
  isLongpress = false;
}

// Leaving the control ends the hold: coming back with the pointer still down does not arm it
// again, only a new press does.
void EventTriggerListener::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) {
  Call(onExit);
  isTouchDown = false;
  isLongpress = false;
}

void EventTriggerListener::Update() {
  if (!isTouchDown || !isLongpress) return;
  if (engine::Time::GameTime() - touchBegin <= longPressDelay) return;
  if (onLongpress) {
    // Cleared before the call so that a press fires this once, although Update goes on running
    // while the pointer is held.
    isLongpress = false;
    Call(onLongpress);
  }
}

void EventTriggerListener::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) { Call(onEnter); }
void EventTriggerListener::OnSelect(engine::ui::PointerEventData& /*eventData*/) { Call(onSelect); }
void EventTriggerListener::OnUpdateSelected(engine::ui::PointerEventData& /*eventData*/) { Call(onUpdateSelect); }
void EventTriggerListener::OnDrop(engine::ui::PointerEventData& /*eventData*/) { Call(onDrop); }

void EventTriggerListener::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  if (onBeginDrag) onBeginDrag(GetGameObject(), eventData);
}
void EventTriggerListener::OnDrag(engine::ui::PointerEventData& eventData) {
  if (onDrag) onDrag(GetGameObject(), eventData);
}
void EventTriggerListener::OnEndDrag(engine::ui::PointerEventData& eventData) {
  if (onDragEnd) onDragEnd(GetGameObject(), eventData);
}

std::unique_ptr<engine::Component> EventTriggerListener::Clone() const {
  auto copy = std::make_unique<EventTriggerListener>(*this);
  for (VoidDelegate* callback : {&copy->onClick, &copy->onDoubleClick, &copy->onDown, &copy->onEnter, &copy->onExit,
                                 &copy->onUp, &copy->onSelect, &copy->onUpdateSelect, &copy->onDrop,
                                 &copy->onLongpress}) {
    *callback = nullptr;
  }
  // These three have another signature and cannot join the list above. A callback field added to
  // the class must be cleared in one of the two places, or a clone would call the original's
  // window.
  copy->onBeginDrag = nullptr;
  copy->onDrag = nullptr;
  copy->onDragEnd = nullptr;
  copy->lastClick = 0;
  copy->isTouchDown = false;
  copy->isLongpress = false;
  return copy;
}

void EventTriggerListener::LoadProperties(const engine::PropertyReader& properties) {
  // A template without the property keeps the delay already set.
  longPressDelay = properties.Float("longPressDelay", longPressDelay);
}


#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"

// Pointer callbacks for any control: tap, double tap (a second tap within a
// second, when a double-tap callback is set), press, release, long press
// (held for longer than longPressDelay seconds of game time, so it follows
// the battle speed), enter, exit, select and drags. Windows attach it with
// Get and assign the callbacks they need; an empty callback is skipped.
// Releasing a long press over the control still reports the tap. Lives on
// the control's object; main thread.
class EventTriggerListener : public engine::Behaviour,
                             public engine::ui::IPointerDownHandler,
                             public engine::ui::IPointerUpHandler,
                             public engine::ui::IPointerEnterHandler,
                             public engine::ui::IPointerExitHandler,
                             public engine::ui::IPointerClickHandler,
                             public engine::ui::ISelectHandler,
                             public engine::ui::IUpdateSelectedHandler,
                             public engine::ui::IBeginDragHandler,
                             public engine::ui::IDragHandler,
                             public engine::ui::IEndDragHandler,
                             public engine::ui::IDropHandler {
 public:
  using VoidDelegate = std::function<void(engine::GameObject& go)>;
  using VoidEventDataDelegate = std::function<void(engine::GameObject& go, engine::ui::PointerEventData& eventData)>;

  static constexpr float kDoubleClickSeconds = 1;

  VoidDelegate onClick;
  VoidDelegate onDoubleClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;
  VoidEventDataDelegate onBeginDrag;
  VoidEventDataDelegate onDrag;
  VoidEventDataDelegate onDragEnd;
  VoidDelegate onDrop;
  VoidDelegate onLongpress;

  // Click time of the last tap that counted as a single tap; 0 when none.
  float lastClick = 0;
  float longPressDelay = 0.2f;
  bool isTouchDown = false;
  // The long press may still fire for the current press.
  bool isLongpress = false;
  // Game time of the press.
  float touchBegin = 0;

  // The listener of the object, added when it has none.
  static EventTriggerListener& Get(engine::GameObject& go);

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnSelect(engine::ui::PointerEventData& eventData) override;
  void OnUpdateSelected(engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrop(engine::ui::PointerEventData& eventData) override;

  // Callbacks belong to the window that assigned them, so a copy starts
  // without any.
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  void Update() override;

 private:
  void Call(const VoidDelegate& callback);
};

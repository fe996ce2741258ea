#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {
class CanvasGroup;
class ScrollRect;
}  // namespace engine::ui

enum class DragShowType : int32_t { None = 0, Move = 1, Copy = 2 };
enum class DragItemType : int32_t { None = 0, TeamSwap = 1 };

// Makes a UI element draggable: a press held past kLongPressSeconds, or the
// toolkit's drag gesture, lifts the element itself (Move) or a copy of it
// (Copy) onto the root canvas, where it follows the pointer until the pointer
// comes up and it goes back home (its parent at creation). Only one drag runs
// in the whole UI at a time: WindowManager::IsDraging is the lock, taken when
// a drag begins and released when the pointer comes up. It also reports taps
// and double taps. Templates carry it ("UIDragItem"); it lives on the
// element's object. Main thread only.
class UIDragItem : public engine::Behaviour,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::IInitializePotentialDragHandler,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IEndDragHandler,
                   public engine::ui::IDropHandler,
                   public engine::ui::IScrollHandler,
                   public engine::ui::IUpdateSelectedHandler,
                   public engine::ui::ISelectHandler,
                   public engine::ui::IDeselectHandler {
 public:
  using VoidDelegate = std::function<void(engine::GameObject& go)>;

  // Both the hold before a press lifts the element and the period at which
  // the hold is checked.
  static constexpr float kLongPressSeconds = 0.3f;
  static constexpr float kDoubleClickSeconds = 1;

  bool dragOnSurfaces = true;
  DragItemType ItemType = DragItemType::None;
  DragShowType ShowType = DragShowType::None;
  std::any ItemID;
  std::any extraParam;
  // Shown while the element is dragged; may be empty.
  engine::Handle<engine::GameObject> dragTip;
  engine::Handle<engine::RectTransform> startTransform;
  engine::Handle<engine::RectTransform> DraggingPlane;
  engine::Handle<engine::GameObject> DragItem;
  engine::Handle<engine::ui::CanvasGroup> group;
  float timePressStarted = 0;
  bool isPointerDown = false;
  bool longPress = false;
  engine::Handle<engine::ui::ScrollRect> mScrollRect;
  bool isscroll = false;
  VoidDelegate pointDown;
  VoidDelegate pointClick;
  VoidDelegate pointDoubleClick;
  VoidDelegate pointBeginDrag;
  VoidDelegate pointEndDrag;
  bool canDoubleClick = true;
  bool canDrag = true;
  bool needLongPress = true;
  float lastClick = 0;
  bool isDraging = false;
  bool IsSelfDrag = false;
  float intenval = 0;
  engine::ui::PointerEventData downdata;
  // The team slot the last TeamSwap drop landed on. No members are exchanged
  // here; a team window that wants the exchange reads it.
  engine::Handle<engine::GameObject> dropSlot;

  void SetItemID(std::any ID) { ItemID = std::move(ID); }
  void SetExtraParam(std::any param) { extraParam = std::move(param); }
  // The hint is set in the template; nothing is changed from code.
  void SetDragTip(engine::GameObject* /*tip*/) {}

  // The slot a drop on `over` targets: for an object tagged "TeamPlayer" or
  // named "Frame", its parent, or its grandparent when the parent is a
  // "SingleAnimation" wrapper; nullptr otherwise.
  [[nodiscard]] static engine::GameObject* FindTeamSlot(engine::GameObject& over);

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnInitializePotentialDrag(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnDrop(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnScroll(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnUpdateSelected(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnSelect(engine::ui::PointerEventData& /*eventData*/) override {}
  void OnDeselect(engine::ui::PointerEventData& /*eventData*/) override {}

  // A copy keeps the template's settings; callbacks, identity and drag state
  // belong to the original.
  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override;
  void LoadProperties(const engine::PropertyReader& properties) override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetDraggedPosition(const engine::ui::PointerEventData& eventData);
  // Puts a lifted Move element back under its home at local position zero.
  void ReturnHome(bool onlyWhenAway);
  void ReportTeamDrop(const engine::ui::PointerEventData& eventData);
};

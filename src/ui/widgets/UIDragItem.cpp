/*
 * Turns pointer events into a drag of the element itself or of a copy of it, and into single and
 * double clicks. A drag begins in OnBeginDrag, called by the toolkit or by Update after a long
 * press with the stored press event. It takes a lock shared through WindowService(), so other
 * items refuse to start meanwhile. OnEndDrag and OnPointerUp both release the lock and undo the
 * move, so the clean-up in ReturnHome has to bear being run twice.
 */
#include "ui/widgets/UIDragItem.h"

#include <charconv>
#include <string>

#include "app/Debuger.h"
#include "engine/CloneMap.h"
#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/PropertyReader.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/TemplateProperties.h"
#include "app/IWindowManager.h"

namespace {

// A reference to the shared flag itself, so assigning through it takes or frees the lock for all
// drag items.
bool& DragLock() { return WindowService().DragLock(); }

engine::RectTransform* ParentRect(const engine::Transform& transform) {
  engine::Transform* parent = transform.Parent();
  return parent ? parent->GetGameObject().GetRectTransform() : nullptr;
}

engine::ui::CanvasGroup& CanvasGroupOf(engine::GameObject& object) {
  if (auto* existing = object.GetComponent<engine::ui::CanvasGroup>()) return *existing;
  return object.AddComponent<engine::ui::CanvasGroup>();
}

// Slot and item objects are named by their slot number; other names are
// template mistakes, logged and left out.
void ReadSlotNumber(const engine::GameObject& object) {
  const std::string& name = object.Name();
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be the number: "3" passes, while "3a" stops short of the end and is
  // logged.
  if (error != std::errc() || end != name.data() + name.size()) {
    engine::Log::Warning("UIDragItem: \"" + name + "\" is not a slot number");
  }
}

}  // namespace

// The home parent is noted before a drag can move the element under the root canvas; ReturnHome
// needs it to find the way back.
void UIDragItem::Awake() { startTransform = ParentRect(GetTransform()); }

void UIDragItem::Update() {
  // This timer runs whether or not the pointer is down, so a long press is noticed at a periodic
  // check, not at the exact moment. If a check falls 0.3 of a period after the press, the drag
  // begins at the next one, about 1.3 periods after it.
  intenval += engine::Time::DeltaTime();
  if (intenval <= kLongPressSeconds) return;
  intenval = 0;
  if (!needLongPress || !isPointerDown) return;
  if (engine::Time::GameTime() - timePressStarted > kLongPressSeconds) {
    longPress = false;
    if (!isDraging) {
      // OnBeginDrag takes a changeable event, so it gets a copy and downdata stays as pressed. If
      // the lock refuses the drag, isDraging stays false and a later check tries again while the
      // pointer is down.
      engine::ui::PointerEventData press = downdata;
      OnBeginDrag(press);
    }
  } else {
    longPress = true;
  }
}

void UIDragItem::OnPointerDown(engine::ui::PointerEventData& eventData) {
  // A press during another item's drag is not recorded, so it cannot grow into a long press.
  if (DragLock()) return;
  timePressStarted = engine::Time::GameTime();
  downdata = eventData;
  isPointerDown = true;
  longPress = true;
  isDraging = false;
  IsSelfDrag = false;
}

// Leaving the element calls off a long press that has not fired yet.
void UIDragItem::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) { isPointerDown = false; }

void UIDragItem::OnBeginDrag(engine::ui::PointerEventData& eventData) {
  bool& lock = DragLock();
  if (lock) return;
  lock = true;
  // The lock stays taken until the pointer comes up, so a control that may
  // not be dragged still keeps every other drag item still meanwhile.
  if (!canDrag) return;
  isDraging = true;
  engine::ui::Canvas* rootCanvas = WindowService().RootCanvas();
  if (!rootCanvas) return;
  // A second try for an element that had no parent rectangle when it awoke. It must come before
  // the move to the canvas, or the canvas would be taken for home.
  if (!startTransform) startTransform = ParentRect(GetTransform());

  engine::Transform& canvasTransform = rootCanvas->GetTransform();
  engine::GameObject& self = GetGameObject();
  if (ShowType == DragShowType::Copy) {
    engine::GameObject& copy =
        engine::Instantiate(self, GetTransform().Position(), GetTransform().Rotation(), nullptr);
    DragItem = copy;
    group = CanvasGroupOf(copy);
    copy.GetTransform().SetParent(&canvasTransform, false);
    copy.GetTransform().SetAsLastSibling();
  } else if (ShowType == DragShowType::Move) {
    // The group is kept because ReturnHome must let it block raycasts again; otherwise the pointer
    // would go on passing through the element after the drag.
    group = CanvasGroupOf(self);
    GetTransform().SetParent(&canvasTransform, false);
    GetTransform().SetAsLastSibling();
  }
  // The pointer must reach what lies under the dragged element: the drop
  // target.
  if (auto* canvasGroup = group.Get()) canvasGroup->SetBlocksRaycasts(false);
  DraggingPlane = dragOnSurfaces ? GetRectTransform() : canvasTransform.GetGameObject().GetRectTransform();
  SetDraggedPosition(eventData);
}

void UIDragItem::OnDrag(engine::ui::PointerEventData& eventData) {
  // A drag this element did not begin (refused by the lock or by canDrag)
  // moves nothing.
  if (!isDraging) return;
  SetDraggedPosition(eventData);
  if (auto* tip = dragTip.Get()) tip->SetActive(true);
}

void UIDragItem::SetDraggedPosition(const engine::ui::PointerEventData& eventData) {
  if (dragOnSurfaces) {
    // The plane follows the surface under the pointer. Over nothing, or over an object without a
    // rectangle, the last plane stays in use.
    if (engine::GameObject* over = eventData.pointerEnter.Get()) {
      if (engine::RectTransform* surface = over->GetRectTransform()) DraggingPlane = surface;
    }
  }
  engine::Transform* moved = nullptr;
  if (ShowType == DragShowType::Copy) {
    if (engine::GameObject* copy = DragItem.Get()) moved = &copy->GetTransform();
  } else if (ShowType == DragShowType::Move && !isscroll) {
    moved = &GetTransform();
  }
  engine::RectTransform* plane = DraggingPlane.Get();
  if (!moved || !plane) return;
  // When the pointer has no point on the plane, the element stays where the previous event put it.
  if (const auto world = engine::ui::RectUtility::ScreenPointToWorldPointInRectangle(*plane, eventData.position)) {
    moved->SetPosition(*world);
    moved->SetRotation(plane->Rotation());
  }
}

void UIDragItem::OnEndDrag(engine::ui::PointerEventData& eventData) {
  if (auto* tip = dragTip.Get()) tip->SetActive(false);
  isDraging = false;
  DragLock() = false;
  if (ShowType == DragShowType::Copy) {
    if (engine::GameObject* copy = DragItem.Get()) engine::Destroy(*copy);
  } else if (ShowType == DragShowType::Move) {
    // If the element is already back under its home parent, its local position is not touched
    // again.
    ReturnHome(true);
  }
  ReportTeamDrop(eventData);
}

void UIDragItem::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
  isPointerDown = false;
  isDraging = false;
  DragLock() = false;
  if (ShowType == DragShowType::Copy) {
    if (engine::GameObject* copy = DragItem.Get()) engine::Destroy(*copy);
  } else if (ShowType == DragShowType::Move) {
    // This also runs after a plain tap without a drag, so an element of type Move must have its
    // resting place at local position zero, or a tap would shift it.
    ReturnHome(false);
  }
}

void UIDragItem::ReturnHome(bool onlyWhenAway) {
  // Done before the early returns, so the element can take the pointer again even when it has no
  // home or is already there.
  if (auto* canvasGroup = group.Get()) canvasGroup->SetBlocksRaycasts(true);
  engine::RectTransform* home = startTransform.Get();
  if (!home) return;
  if (onlyWhenAway && GetTransform().Parent() == home) return;
  GetTransform().SetParent(home, false);
  GetTransform().SetLocalPosition({0, 0, 0});
}

// The slot is the parent of the object hit, or the grandparent when a "SingleAnimation" node lies
// between: both "3/Frame" and "3/SingleAnimation/Frame" give "3". An object with neither the tag
// nor the name "Frame" gives null.
engine::GameObject* UIDragItem::FindTeamSlot(engine::GameObject& over) {
  if (!over.CompareTag("TeamPlayer") && over.Name() != "Frame") return nullptr;
  engine::Transform* parent = over.GetTransform().Parent();
  if (!parent) return nullptr;
  if (parent->GetGameObject().Name() == "SingleAnimation") {
    engine::Transform* grandparent = parent->Parent();
    return grandparent ? &grandparent->GetGameObject() : nullptr;
  }
  return &parent->GetGameObject();
}

void UIDragItem::ReportTeamDrop(const engine::ui::PointerEventData& eventData) {
  engine::GameObject* over = eventData.pointerEnter.Get();
  if (!over || ItemType != DragItemType::TeamSwap) return;
  Debuger::Log("pointerEnter obj " + over->Name());
  engine::GameObject* slot = FindTeamSlot(*over);
  // Stored before the null check, so a drop on an object outside any slot clears the result of an
  // earlier drop.
  dropSlot = slot;
  if (!slot) return;
  ReadSlotNumber(GetGameObject());
  ReadSlotNumber(*slot);
}

void UIDragItem::OnPointerClick(engine::ui::PointerEventData& eventData) {
  if (isDraging) return;
  const float t = eventData.clickTime;
  // A lastClick of 0 means no click is waiting for a partner. After a double click it goes back to
  // 0, so a third quick click starts a new pair. The first click of a pair has already been
  // reported through pointClick by then.
  if (lastClick > 0 && t - lastClick < kDoubleClickSeconds) {
    lastClick = 0;
    if (pointDoubleClick && canDoubleClick) {
      pointDoubleClick(GetGameObject());
    } else if (pointClick) {
      // Where double clicks are not taken, a quick second click counts as another single one.
      lastClick = t;
      pointClick(GetGameObject());
    }
    return;
  }
  lastClick = t;
  if (pointClick) pointClick(GetGameObject());
}

// Only settings are carried over. The callbacks, the press and drag state and the home parent stay
// at their defaults, so the copy made for a Copy drag does not think it is being dragged itself.
std::unique_ptr<engine::Component> UIDragItem::Clone() const {
  auto copy = std::make_unique<UIDragItem>();
  copy->SetEnabled(Enabled());
  copy->dragOnSurfaces = dragOnSurfaces;
  copy->ItemType = ItemType;
  copy->ShowType = ShowType;
  copy->dragTip = dragTip;
  copy->isscroll = isscroll;
  copy->canDoubleClick = canDoubleClick;
  copy->canDrag = canDrag;
  copy->needLongPress = needLongPress;
  return copy;
}

// dragTip is the one handle to another object that Clone copies, so it is the one to pass through
// the map.
void UIDragItem::RemapReferences(const engine::CloneMap& map) { map.Remap(dragTip); }

void UIDragItem::LoadProperties(const engine::PropertyReader& properties) {
  dragOnSurfaces = properties.Bool("dragOnSurfaces", dragOnSurfaces);
  ItemType = engine::ui::ReadEnum(properties, "ItemType", ItemType, {"None", "TeamSwap"});
  ShowType = engine::ui::ReadEnum(properties, "ShowType", ShowType, {"None", "Move", "Copy"});
  // The other settings pass their current value as the default; this one has no default to pass,
  // so the check keeps the present handle when the template does not name one.
  if (properties.Has("dragTip")) dragTip = properties.ObjectAt("dragTip");
  isscroll = properties.Bool("isscroll", isscroll);
  canDoubleClick = properties.Bool("canDoubleClick", canDoubleClick);
  canDrag = properties.Bool("canDrag", canDrag);
  needLongPress = properties.Bool("needLongPress", needLongPress);
}

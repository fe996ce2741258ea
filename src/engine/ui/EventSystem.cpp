/*
 * Finds what lies under the pointer and calls the handlers concerned, once per Tick. Raycast
 * filters the draw list through Hits and sorts what is left; Tick takes the first result as the
 * object under the pointer and passes it to the press, release, hover and drag steps in that
 * order. These steps share pointer_, which carries the pressed, dragged and hovered objects from
 * one frame to the next. It holds them as handles, so an object destroyed in between reads as
 * null.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"

namespace engine::ui {
namespace detail {

// Takes disabled components too: Execute checks each one right before its call, so a component
// that an earlier handler switched off is skipped, and one added meanwhile is not called.
std::vector<Handle<Component>> EventTargets(GameObject& object) {
  std::vector<Handle<Component>> targets;
  for (size_t i = 0; i < object.ComponentCount(); ++i) targets.emplace_back(&object.ComponentAt(i));
  return targets;
}

// A component that is no Behaviour has no enabled flag, so its object being active is enough.
bool IsEventTarget(Component& component) {
  if (!component.GetGameObject().ActiveInHierarchy()) return false;
  auto* behaviour = component.As<Behaviour>();
  return !behaviour || behaviour->Enabled();
}

}  // namespace detail

namespace {

// Two presses of the same object this close together count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;

// How far outside a rect's box on screen a point may lie and still be
// tested exactly: far above the rounding of the two ways of getting there.
constexpr float kBoxMargin = 0.5f;

// Whether the point can lie on the rect: within the box of its corners on
// screen (kept while nothing above moves). A rect with no area on screen
// (scaled to nothing, turned edge-on) is left to the exact test.
bool NearOnScreen(const RectTransform& rect, Vector2 screen) {
  const Rect box = RectUtility::ScreenRect(rect);
  // Negated comparisons, so a NaN size goes to the exact test as well.
  if (!(box.width > 0) || !(box.height > 0)) return true;
  // A box from x 100 to 150 lets through 99.5 to 150.5; the exact test then decides.
  return screen.x >= box.x - kBoxMargin && screen.x <= box.xMax() + kBoxMargin && screen.y >= box.y - kBoxMargin &&
         screen.y <= box.yMax() + kBoxMargin;
}

// With the shared list the masks' clips are taken as they stand now: the
// list may be from the last frame's drawing.
bool Hits(const DrawItem& item, const DrawList* list, Vector2 screen) {
  const Graphic* graphic = item.graphic.Get();
  // The shared list can outlive a graphic or its enabled state, so both are checked again here.
  if (!graphic || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) return false;
  const RectTransform* rect = graphic->GetRectTransform();
  if (!rect || !NearOnScreen(*rect, screen) || !RectUtility::RectangleContainsScreenPoint(*rect, screen)) return false;
  // A list built for this query has fresh clips, so the item's own is used.
  const std::optional<Rect> clip = list ? list->ClipNow(item) : item.clip;
  if (clip && !clip->Contains(screen)) return false;
  if (!CanvasGroup::AllowsRaycasts(graphic->GetGameObject())) return false;
  // Comes last because a graphic's Raycast expects a point already known to lie in its rect.
  return graphic->Raycast(screen);
}

std::vector<RaycastResult> Raycast(Vector2 screen, const Canvas* only) {
  const DrawList* list = CanvasRenderSystem::CurrentDrawList();
  std::vector<DrawItem> own;
  if (!list) own = BuildDrawList();
  const std::vector<DrawItem>& items = list ? list->Items() : own;
  std::vector<RaycastCandidate> candidates;
  for (size_t i = 0; i < items.size(); ++i) {
    if (only) {
      // Canvases are compared by their sorting canvas, so the caller must pass one of those as the
      // filter.
      const Canvas* canvas = items[i].graphic ? items[i].graphic->GetCanvas() : nullptr;
      if (!canvas || &canvas->SortingCanvas() != only) continue;
    }
    // The index leads back to the draw item once sorting has changed the order.
    if (Hits(items[i], list, screen)) candidates.push_back({items[i].sortingOrder, items[i].depth, i});
  }
  SortTopmostFirst(candidates);
  std::vector<RaycastResult> results;
  results.reserve(candidates.size());
  for (const RaycastCandidate& candidate : candidates) {
    const DrawItem& item = items[candidate.index];
    results.push_back({Handle<GameObject>(&item.graphic->GetGameObject()), item.sortingOrder, item.depth, screen});
  }
  return results;
}

}  // namespace

EventSystem* EventSystem::Current() {
  if (!Engine::Exists()) return nullptr;
  return Engine::Current().Loop().Find<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
  return Raycast(screenPosition, nullptr);
}

std::vector<RaycastResult> EventSystem::RaycastCanvas(const Canvas& canvas, Vector2 screenPosition) const {
  return Raycast(screenPosition, &canvas.SortingCanvas());
}

// Casts anew at the input's present position instead of reusing the hit that Tick stored.
bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(input_.PointerPosition()).empty(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Selecting the selected object again sends no events.
  if (selected_.Get() == object) return;
  if (GameObject* old = selected_.Get()) {
    Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(pointer_); });
  }
  // Changed between the two calls: OnDeselect still finds the old object selected, OnSelect
  // already the new one.
  selected_ = Handle<GameObject>(object);
  if (object) Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(pointer_); });
}

void EventSystem::Tick() {
  input_.BeginFrame();
  // Must precede the raycast, which tests rects that depend on the canvas size.
  Canvas::UpdateRootCanvases();

  pointer_.position = input_.PointerPosition();
  pointer_.delta = input_.PointerDelta();
  pointer_.scrollDelta = input_.WheelDelta();
  pointer_.button = PointerButton::Left;
  pointer_.used = false;
  const std::vector<RaycastResult> hits = RaycastAll(pointer_.position);
  // Without a hit the empty result gives a null object, which the steps below accept.
  pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = pointer_.pointerCurrentRaycast.gameObject.Get();

  // Press goes before release, so a tap that starts and ends within one frame still clicks. Drag
  // goes last: a release has cleared pointerDrag by then, and no OnDrag follows OnEndDrag.
  if (input_.PrimaryPressedThisFrame()) ProcessPress(over);
  if (input_.PrimaryReleasedThisFrame()) ProcessRelease(over);
  HandlePointerExitAndEnter(over);
  ProcessDrag();

  if (pointer_.scrollDelta.x != 0 || pointer_.scrollDelta.y != 0) {
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
  }
  // Read after the press step, so a newly selected object gets its first update in the same frame.
  if (GameObject* selected = selected_.Get()) {
    Execute<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(pointer_); });
  }
}

void EventSystem::ProcessPress(GameObject* over) {
  pointer_.eligibleForClick = true;
  // The movement that led to the press is not part of it, so handlers see none.
  pointer_.delta = {};
  pointer_.dragging = false;
  pointer_.useDragThreshold = true;
  pointer_.pressPosition = pointer_.position;
  pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;

  // Pressing elsewhere than the selected control takes the selection away.
  if (GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
  // Sends enter before down, even when the pointer arrives and presses in the same frame.
  HandlePointerExitAndEnter(over);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) {
    h.OnPointerDown(pointer_);
  });
  // An object that takes clicks but no down event still has to be remembered, or ProcessRelease
  // could not match it.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);

  const float now = Time::UnscaledTime();
  // Measured from press to press: presses at 1.0, 1.2 and 1.4 s count 1, 2, 3, and one at 1.8 s
  // starts again at 1. lastPress is set on release, so a press cancelled by a drag leaves it null
  // and breaks the series.
  if (pressed && pressed == pointer_.lastPress.Get() && now - pointer_.clickTime < kMultiClickSeconds) {
    ++pointer_.clickCount;
  } else {
    pointer_.clickCount = 1;
  }
  pointer_.clickTime = now;
  pointer_.pointerPress = Handle<GameObject>(pressed);
  pointer_.rawPointerPress = Handle<GameObject>(over);

  if (GameObject* selectable = GetEventHandler<ISelectHandler>(over)) SetSelectedGameObject(selectable);

  pointer_.pointerDrag = Handle<GameObject>(GetEventHandler<IDragHandler>(over));
  if (GameObject* drag = pointer_.pointerDrag.Get()) {
    // useDragThreshold is already set to true here, so a handler can turn it off to have the drag
    // begin without the distance check.
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) {
      h.OnInitializePotentialDrag(pointer_);
    });
  }
}

void EventSystem::ProcessRelease(GameObject* over) {
  GameObject* pressed = pointer_.pointerPress.Get();
  // Goes to the object that was pressed, wherever the pointer is now.
  Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });

  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  // A click needs the release over the same click handler that took the press. A drag on that same
  // object does not rule it out, unless a handler clears eligibleForClick.
  if (pressed && pressed == clickHandler && pointer_.eligibleForClick) {
    Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  GameObject* drag = pointer_.pointerDrag.Get();
  if (drag && pointer_.dragging) {
    // Drop comes before end drag, while pointerDrag and dragging still describe the drag.
    ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(pointer_); });
  }
  pointer_.eligibleForClick = false;
  pointer_.lastPress = pointer_.pointerPress;
  pointer_.pointerPress.Reset();
  pointer_.rawPointerPress.Reset();
  if (drag && pointer_.dragging) {
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  }
  pointer_.dragging = false;
  pointer_.pointerDrag.Reset();
}

void EventSystem::ProcessDrag() {
  GameObject* drag = pointer_.pointerDrag.Get();
  if (!drag || !input_.PrimaryHeld() || !pointer_.IsPointerMoving()) return;
  if (!pointer_.dragging) {
    const Vector2 moved = pointer_.position - pointer_.pressPosition;
    // Squares avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and begins the
    // drag, (6, 7) gives 85 and does not.
    const bool farEnough = moved.x * moved.x + moved.y * moved.y >= dragThreshold_ * dragThreshold_;
    if (!pointer_.useDragThreshold || farEnough) {
      Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
      // Set after the begin handlers; the first OnDrag follows in the same frame.
      pointer_.dragging = true;
    }
  }
  if (!pointer_.dragging) return;
  // Stays true on later frames once the press is cleared, but Execute ignores a null object, so up
  // is sent once.
  if (pointer_.pointerPress.Get() != pointer_.pointerDrag.Get()) {
    Execute<IPointerUpHandler>(pointer_.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
  }
  // Looked up again because a begin or up handler may have destroyed the object.
  if (GameObject* still = pointer_.pointerDrag.Get()) {
    Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(pointer_); });
  }
}

void EventSystem::HandlePointerExitAndEnter(GameObject* newEnter) {
  GameObject* oldEnter = pointer_.pointerEnter.Get();
  // Two nulls do not end it here: the entered object may have been destroyed while its parents are
  // still in hovered and are owed an exit.
  if (oldEnter == newEnter && pointer_.pointerEnter) return;
  if (!newEnter || !oldEnter) {
    // Everything hovered is left (also objects destroyed meanwhile drop out).
    for (const auto& hovered : pointer_.hovered) {
      Execute<IPointerExitHandler>(hovered.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    pointer_.hovered.clear();
    pointer_.pointerEnter.Reset();
    if (!newEnter) return;
  }
  // The deepest object both chains share stays entered.
  GameObject* common = nullptr;
  if (oldEnter) {
    // Climbs from the old object, so the first match is the deepest. Moving from a button to an
    // icon in the same panel exits the button, enters the icon and leaves the panel alone.
    for (Transform* a = &oldEnter->GetTransform(); a && !common; a = a->Parent()) {
      for (Transform* b = &newEnter->GetTransform(); b; b = b->Parent()) {
        if (a == b) {
          common = &a->GetGameObject();
          break;
        }
      }
    }
    for (Transform* node = &oldEnter->GetTransform(); node && &node->GetGameObject() != common; node = node->Parent()) {
      GameObject& left = node->GetGameObject();
      Execute<IPointerExitHandler>(&left, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
      std::erase_if(pointer_.hovered, [&](const Handle<GameObject>& h) { return h.Get() == &left || !h; });
    }
  }
  pointer_.pointerEnter = Handle<GameObject>(newEnter);
  // The chain is gathered before any call, so a handler that reparents an object does not change
  // who is entered.
  std::vector<GameObject*> entered;
  for (Transform* node = &newEnter->GetTransform(); node && &node->GetGameObject() != common; node = node->Parent()) {
    entered.push_back(&node->GetGameObject());
  }
  for (GameObject* object : entered) {
    Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    // Listed even without an enter handler, since an exit handler may still need its call.
    pointer_.hovered.emplace_back(object);
  }
}

}  // namespace engine::ui

/*
 * Moves a content rect within a view rect in answer to drags, the wheel, scrollbars and its own
 * inertia or spring. Each of these paths first refreshes the stored view and content boxes, both
 * in the view's local space, then lets the scroll arithmetic work out a position and writes it to
 * the content. LateUpdate runs the free movement, compares the outcome with the values kept from
 * the last change, and only on a difference updates the scrollbars and notifies listeners. The
 * boxes must be fresh before any offset is computed from them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TemplateProperties.h"

namespace engine::ui {

// Copies settings and references only. Velocity, drag state, listener ids and the listeners of the
// value event stay behind, so the copy never tries to remove a listener that belongs to the
// original. The references still point at the original's objects until RemapReferences runs.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movement_(other.movement_),
      scrollSensitivity_(other.scrollSensitivity_),
      horizontalScrollbar_(other.horizontalScrollbar_),
      verticalScrollbar_(other.verticalScrollbar_),
      horizontalVisibility_(other.horizontalVisibility_),
      verticalVisibility_(other.verticalVisibility_) {}

// Leaves the registry here as well as in OnDisable, so that no rebuild stays queued for a
// destroyed object.
ScrollRect::~ScrollRect() { CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this); }

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = Handle<RectTransform>(viewport); }

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
  const bool listening = IsActiveAndEnabled();
  // The listener id belongs to the old bar, so it has to be removed before the handle is replaced.
  // While the component is inactive nothing is wired, and OnEnable does it later.
  if (listening) ListenToScrollbars(false);
  horizontalScrollbar_ = Handle<Scrollbar>(scrollbar);
  if (listening) ListenToScrollbars(true);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
  const bool listening = IsActiveAndEnabled();
  if (listening) ListenToScrollbars(false);
  verticalScrollbar_ = Handle<Scrollbar>(scrollbar);
  if (listening) ListenToScrollbars(true);
}

// An id of 0 means no listener is held. Pass false before passing true again: a second true would
// overwrite the id, and the first listener could no longer be removed through it.
void ScrollRect::ListenToScrollbars(bool listen) {
  auto wire = [&](Handle<Scrollbar>& scrollbar, ListenerId& id, int axis) {
    Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    if (listen) {
      id = bar->OnValueChanged().AddListener([this, axis](float value) { SetNormalizedPosition(value, axis); },
                                             Handle<Object>(this));
    } else if (id != 0) {
      bar->OnValueChanged().RemoveListener(id);
      id = 0;
    }
  };
  wire(horizontalScrollbar_, horizontalListener_, 0);
  wire(verticalScrollbar_, verticalListener_, 1);
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return GetRectTransform();
}

// The pointer handlers use content_ without a further check once this has returned true.
bool ScrollRect::IsScrollActive() const { return IsActiveAndEnabled() && content_; }

void ScrollRect::OnEnable() {
  ListenToScrollbars(true);
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
}

void ScrollRect::OnDisable() {
  CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
  ListenToScrollbars(false);
  // The next time the component is enabled, its layout counts as not yet built, and neither an old
  // speed nor a drag cut short carries over.
  hasRebuiltLayout_ = false;
  velocity_ = {};
  dragging_ = false;
}

void ScrollRect::Rebuild(CanvasUpdate stage) {
  // The boxes are measured only once layout has settled the sizes. Saving them as the previous
  // values means the first LateUpdate raises no event unless something has moved since.
  if (stage != CanvasUpdate::PostLayout) return;
  UpdateBounds();
  UpdateScrollbars({});
  UpdatePrevData();
  hasRebuiltLayout_ = true;
}

void ScrollRect::EnsureLayoutHasRebuilt() {
  // Forcing an update from within a layout rebuild would re-enter it, so the call is skipped there
  // and the current sizes are used.
  if (!hasRebuiltLayout_ && !CanvasUpdateRegistry::IsRebuildingLayout()) CanvasUpdateRegistry::ForceUpdateCanvases();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  if (!view) return;
  const Rect viewRect = view->GetRect();
  viewBounds_ = {viewRect.center(), viewRect.size()};
  RectTransform* content = content_.Get();
  if (!content) {
    contentBounds_ = {};
    return;
  }
  // The content may be scaled or turned against the view, so its four world corners are brought
  // into the view's space and boxed there. The infinite start values let the first corner set both
  // limits.
  const auto corners = content->GetWorldCorners();
  Vector2 min{INFINITY, INFINITY};
  Vector2 max{-INFINITY, -INFINITY};
  for (const Vector3& corner : corners) {
    const Vector2 local = static_cast<Vector2>(view->InverseTransformPoint(corner));
    min = {std::min(min.x, local.x), std::min(min.y, local.y)};
    max = {std::max(max.x, local.x), std::max(max.y, local.y)};
  }
  contentBounds_ = AdjustContentBounds(viewBounds_, Bounds2::FromMinMax(min, max), content->Pivot());
}

// Works on the stored boxes, so delta must be measured from the content position they were taken
// at.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  return EdgeOffset(viewBounds_, contentBounds_, horizontal_, vertical_, movement_.movement, delta);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vector2 current = content->AnchoredPosition();
  // An axis that does not scroll keeps its present position, whatever the caller asks for.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (NearlyEqual(position, current)) return;
  content->SetAnchoredPosition(position);
  // Callers go on to use the boxes after the move, so they are measured again at once.
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  // A press stops content that is still gliding, even if no drag follows.
  if (eventData.IsPrimary()) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!eventData.IsPrimary() || !IsScrollActive()) return;
  UpdateBounds();
  // Stays at the view's origin when the pointer cannot be projected onto the view.
  pointerStartLocalCursor_ = {};
  if (RectTransform* view = ViewRect()) {
    if (auto local = RectUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position)) {
      pointerStartLocalCursor_ = *local;
    }
  }
  // Together with the cursor's start this anchors the whole drag; OnDrag measures from both.
  contentStartPosition_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!eventData.IsPrimary() || !IsScrollActive()) return;
  RectTransform* view = ViewRect();
  auto local = view ? RectUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position) : std::nullopt;
  if (!local) return;
  UpdateBounds();
  // Computed from the start of the drag and not from the last event, so the rubber band's
  // shortening does not add up from one event to the next.
  Vector2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
  // The boxes describe the content where it is now, so the offset is asked for the move from
  // there.
  const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
  position += offset;
  if (movement_.movement == MovementType::Elastic) {
    // The offset has just brought the content back to the edge; this lets part of the pull show
    // again. Pulled 50 past the left edge of a view 100 wide, the offset is -50 and the content
    // ends about 21.6 past the edge.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  // The velocity is kept, so LateUpdate can carry the movement on.
  if (eventData.IsPrimary()) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsScrollActive()) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const Vector2 delta = WheelDelta(eventData.scrollDelta, horizontal_, vertical_);
  const Vector2 current = content_->AnchoredPosition();
  Vector2 position = current + delta * scrollSensitivity_;
  // Only Clamped is held at the edge here. Elastic may overshoot, and the spring in LateUpdate
  // brings it back.
  if (movement_.movement == MovementType::Clamped) position += CalculateOffset(position - current);
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float deltaTime = Time::UnscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  // At rest, with no gap at an edge and no speed, the content is left alone. During a drag the
  // pointer alone decides its position.
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    const Vector2 start = content->AnchoredPosition();
    Vector2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
      const AxisState step =
          FreeMovementStep(movement_, Axis(position, axis), Axis(offset, axis), Axis(velocity_, axis), deltaTime);
      AxisRef(position, axis) = step.position;
      AxisRef(velocity_, axis) = step.velocity;
    }
    // The boxes still belong to the start position, so the correction is computed for the whole
    // step from there.
    if (movement_.movement == MovementType::Clamped) position += CalculateOffset(position - start);
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && movement_.inertia) {
    // Must come before UpdatePrevData, which overwrites the position it measures from. Holding the
    // pointer still measures no movement, so the speed dies down and a late release does not fling
    // the content.
    velocity_ = DragVelocity(velocity_, content->AnchoredPosition() - prevPosition_, deltaTime);
  }
  if (!NearlyEqual(viewBounds_, prevViewBounds_) || !NearlyEqual(contentBounds_, prevContentBounds_) ||
      !NearlyEqual(content->AnchoredPosition(), prevPosition_)) {
    UpdateScrollbars(offset);
    // Listeners may move the content themselves. The previous values are saved afterwards, so such
    // a move is taken in and raises no second event in the next frame.
    onValueChanged_.Invoke(NormalizedPosition());
    UpdatePrevData();
  }
  UpdateScrollbarVisibility();
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content_ ? content_->AnchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* bar = horizontalScrollbar_.Get()) {
    bar->SetSize(ScrollbarSize(viewBounds_.size.x, offset.x, contentBounds_.size.x));
    // Set without notifying, since the bar's event would call SetNormalizedPosition and move the
    // content again. The size shrinks with the overshoot: a view of 100, an overshoot of 20 and
    // content of 400 give 0.2.
    bar->SetValueWithoutNotify(engine::ui::NormalizedPosition(viewBounds_, contentBounds_, 0));
  }
  if (Scrollbar* bar = verticalScrollbar_.Get()) {
    bar->SetSize(ScrollbarSize(viewBounds_.size.y, offset.y, contentBounds_.size.y));
    bar->SetValueWithoutNotify(engine::ui::NormalizedPosition(viewBounds_, contentBounds_, 1));
  }
}

void ScrollRect::UpdateScrollbarVisibility() {
  auto refresh = [](Scrollbar* bar, ScrollbarVisibility visibility, bool axisEnabled, bool needed) {
    if (!bar) return;
    // A permanent bar follows whether its axis scrolls at all; both automatic modes follow whether
    // the content exceeds the view. SetActive is called only on a change.
    const bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
    if (bar->GetGameObject().ActiveSelf() != show) bar->GetGameObject().SetActive(show);
  };
  refresh(horizontalScrollbar_.Get(), horizontalVisibility_, horizontal_,
          ScrollingNeeded(viewBounds_.size.x, contentBounds_.size.x));
  refresh(verticalScrollbar_.Get(), verticalVisibility_, vertical_,
          ScrollingNeeded(viewBounds_.size.y, contentBounds_.size.y));
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

float ScrollRect::HorizontalNormalizedPosition() {
  // Measured on each call, so the answer includes moves made since the last LateUpdate.
  UpdateBounds();
  return engine::ui::NormalizedPosition(viewBounds_, contentBounds_, 0);
}

float ScrollRect::VerticalNormalizedPosition() {
  UpdateBounds();
  return engine::ui::NormalizedPosition(viewBounds_, contentBounds_, 1);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

// Also the target of the scrollbars' events. It writes the local position directly, so it moves
// the content even on an axis whose scrolling is switched off. The value is not clamped.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float shift = NormalizedPositionShift(viewBounds_, contentBounds_, axis, value);
  Vector3 local = content->LocalPosition();
  const float current = axis == 0 ? local.x : local.y;
  // Shifts this small are dropped, and the velocity is then left as it is.
  if (std::fabs(shift) <= 0.01f) return;
  (axis == 0 ? local.x : local.y) = current + shift;
  content->SetLocalPosition(local);
  // A position that was set outright must not be carried on by earlier inertia.
  AxisRef(velocity_, axis) = 0;
  UpdateBounds();
}

void ScrollRect::LoadProperties(const PropertyReader& properties) {
  // A reference is replaced only when one was read, and the plain settings pass their present
  // value as the fallback.
  if (auto rect = ReadComponentRef<RectTransform>(properties, "content")) content_ = rect;
  if (auto rect = ReadComponentRef<RectTransform>(properties, "viewport")) viewport_ = rect;
  horizontal_ = properties.Bool("horizontal", horizontal_);
  vertical_ = properties.Bool("vertical", vertical_);
  // The names stand in the order of MovementType's values, 0 to 2; keep the two in step.
  movement_.movement = ReadEnum(properties, "movementType", movement_.movement,
                                {"Unrestricted", "Elastic", "Clamped"});
  movement_.elasticity = properties.Float("elasticity", movement_.elasticity);
  movement_.inertia = properties.Bool("inertia", movement_.inertia);
  movement_.decelerationRate = properties.Float("decelerationRate", movement_.decelerationRate);
  scrollSensitivity_ = properties.Float("scrollSensitivity", scrollSensitivity_);
  if (auto bar = ReadComponentRef<Scrollbar>(properties, "horizontalScrollbar")) horizontalScrollbar_ = bar;
  if (auto bar = ReadComponentRef<Scrollbar>(properties, "verticalScrollbar")) verticalScrollbar_ = bar;
  static constexpr std::array<std::string_view, 3> kVisibility = {"Permanent", "AutoHide",
                                                                   "AutoHideAndExpandViewport"};
  horizontalVisibility_ = ReadEnum(properties, "horizontalScrollbarVisibility", horizontalVisibility_, kVisibility);
  verticalVisibility_ = ReadEnum(properties, "verticalScrollbarVisibility", verticalVisibility_, kVisibility);
}

// After cloning, the copied handles still name the original's objects; the map is given each of
// the four to redirect. A new reference member needs a line here and one in the copy constructor.
void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(content_);
  map.Remap(viewport_);
  map.Remap(horizontalScrollbar_);
  map.Remap(verticalScrollbar_);
}

}  // namespace engine::ui

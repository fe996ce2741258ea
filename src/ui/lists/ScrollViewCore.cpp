/*
 * Moves a content rect inside a view rect and keeps two scrollbars in step with it. The layout
 * pass measures both boxes, the drag and wheel handlers place the content directly, and LateUpdate
 * applies spring and inertia once a frame before it reports changes. Subclasses steer the movement
 * through CalculateOffset and follow it through OnContentMoved. Nearly everything reads the shared
 * view and content boxes, both in the view's local space, so they must be measured again after a
 * move or resize and before the next decision.
 */
#include "ui/lists/ScrollViewCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/PropertyReader.h"
#include "engine/Time.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TemplateProperties.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Axis;
using engine::ui::AxisRef;
using engine::ui::CanvasUpdate;
using engine::ui::CanvasUpdateRegistry;
using engine::ui::LayoutRebuilder;
using engine::ui::PointerEventData;
using engine::ui::Scrollbar;

namespace {

// Compares exactly, so even a tiny offset or velocity keeps the movement step in LateUpdate
// running.
bool IsZero(Vector2 v) { return v.x == 0 && v.y == 0; }

// 0 at the left or bottom end, 1 at the right or top end. A content that is
// not larger than the view reads 1 once its lower edge lies below the view's.
float NormalizedOnAxis(const engine::ui::Bounds2& view, const engine::ui::Bounds2& content, int axis,
                       bool nearlyFullIsNotLarger) {
  const float contentSize = Axis(content.size, axis);
  const float viewSize = Axis(view.size, axis);
  // The tolerance scales with the view: at a size of 500, a difference up to 0.0005 counts as
  // equal. This keeps the division below away from a hidden length close to zero.
  const bool notLarger =
      contentSize <= viewSize ||
      (nearlyFullIsNotLarger && std::fabs(contentSize - viewSize) <= 1e-6f * std::max(1.0f, std::fabs(viewSize)));
  if (notLarger) return Axis(view.min(), axis) > Axis(content.min(), axis) ? 1.0f : 0.0f;
  // The part hidden before the view's lower edge over all that is hidden: a view from 0 to 100 and
  // a content from -50 to 150 give 50 / 100 = 0.5.
  return (Axis(view.min(), axis) - Axis(content.min(), axis)) / (contentSize - viewSize);
}

}  // namespace

// Copies settings only, so a new setting must be added to this list by hand. Velocity, drag state,
// boxes, the cached view rect and the listener ids start fresh: a copied id would refer to a
// listener the clone never added, and a copied view rect would keep it measuring the original's
// view.
ScrollViewCore::ScrollViewCore(const ScrollViewCore& other)
    : engine::Behaviour(other),
      policy_(other.policy_),
      m_Content(other.m_Content),
      m_Horizontal(other.m_Horizontal),
      m_Vertical(other.m_Vertical),
      m_MovementType(other.m_MovementType),
      m_Elasticity(other.m_Elasticity),
      m_Inertia(other.m_Inertia),
      m_DecelerationRate(other.m_DecelerationRate),
      m_ScrollSensitivity(other.m_ScrollSensitivity),
      m_Viewport(other.m_Viewport),
      m_HorizontalScrollbar(other.m_HorizontalScrollbar),
      m_VerticalScrollbar(other.m_VerticalScrollbar),
      m_HorizontalScrollbarVisibility(other.m_HorizontalScrollbarVisibility),
      m_VerticalScrollbarVisibility(other.m_VerticalScrollbarVisibility),
      m_HorizontalScrollbarSpacing(other.m_HorizontalScrollbarSpacing),
      m_VerticalScrollbarSpacing(other.m_VerticalScrollbarSpacing) {}

// Takes the view out of the rebuild queue, so that no later layout pass calls a destroyed element.
ScrollViewCore::~ScrollViewCore() { CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this); }

// --- settings ---------------------------------------------------------------

void ScrollViewCore::SetViewport(RectTransform* viewport) {
  m_Viewport = viewport;
  SetDirtyCaching();
}

// Removal goes through the current handle, so the listener must come off before the handle
// changes. Both bars are unhooked and hooked again, which is harmless for the one that stays. On a
// disabled view nothing is hooked, and OnEnable does it later.
void ScrollViewCore::SetHorizontalScrollbar(Scrollbar* scrollbar) {
  const bool listening = IsActiveAndEnabled();
  if (listening) ListenToScrollbars(false);
  m_HorizontalScrollbar = scrollbar;
  if (listening) ListenToScrollbars(true);
  SetDirtyCaching();
}

void ScrollViewCore::SetVerticalScrollbar(Scrollbar* scrollbar) {
  const bool listening = IsActiveAndEnabled();
  if (listening) ListenToScrollbars(false);
  m_VerticalScrollbar = scrollbar;
  if (listening) ListenToScrollbars(true);
  SetDirtyCaching();
}

void ScrollViewCore::SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) {
  m_HorizontalScrollbarVisibility = visibility;
  SetDirtyCaching();
}

void ScrollViewCore::SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) {
  m_VerticalScrollbarVisibility = visibility;
  SetDirtyCaching();
}

// Spacing only enters the layout sums. The cached bar sizes stay valid, so a plain layout request
// is enough.
void ScrollViewCore::SetHorizontalScrollbarSpacing(float spacing) {
  m_HorizontalScrollbarSpacing = spacing;
  SetDirty();
}

void ScrollViewCore::SetVerticalScrollbarSpacing(float spacing) {
  m_VerticalScrollbarSpacing = spacing;
  SetDirty();
}

// Hooks or unhooks both bars, with one id kept per axis and 0 meaning none. Calls must alternate:
// a second call with true would overwrite the id and leave the first listener on the bar with no
// way to remove it.
void ScrollViewCore::ListenToScrollbars(bool listen) {
  auto wire = [&](engine::Handle<Scrollbar>& scrollbar, engine::ui::ListenerId& id, int axis) {
    Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    if (listen) {
      // The bar drives the content here, while UpdateScrollbars writes the bar without notifying,
      // so the two do not set each other off in a loop.
      id = bar->OnValueChanged().AddListener([this, axis](float value) { SetNormalizedPosition(value, axis); },
                                             engine::Handle<engine::Object>(this));
    } else if (id != 0) {
      bar->OnValueChanged().RemoveListener(id);
      id = 0;
    }
  };
  wire(m_HorizontalScrollbar, horizontalListener_, 0);
  wire(m_VerticalScrollbar, verticalListener_, 1);
}

// Resolved on first use and then cached; without a viewport the view's own rect serves. The result
// can be null, so callers check it.
RectTransform* ScrollViewCore::viewRect() {
  if (!m_ViewRect) m_ViewRect = m_Viewport ? m_Viewport.Get() : GetRectTransform();
  return m_ViewRect.Get();
}

// The input handlers use m_Content without a check of their own once this has returned true.
bool ScrollViewCore::IsScrollActive() const { return IsActiveAndEnabled() && m_Content; }

// --- lifecycle and layout requests -------------------------------------------

void ScrollViewCore::OnEnable() {
  ListenToScrollbars(true);
  // Asks for a Rebuild, which reads the bars and measures the boxes.
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
  if (policy_.eagerLayoutRefresh) SetDirty();
}

void ScrollViewCore::OnDisable() {
  CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
  ListenToScrollbars(false);
  // Makes the first use after the next enable wait for a fresh layout pass, as the old boxes may
  // no longer fit.
  m_HasRebuiltLayout = false;
  // A glide cut short by disabling must not go on when the view is shown again.
  m_Velocity = {};
  if (policy_.eagerLayoutRefresh) {
    // A drag left set would keep LateUpdate from springing or gliding after the next enable.
    m_Dragging = false;
    m_Scrolling = false;
  }
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ScrollViewCore::SetDirty() {
  if (!IsScrollActive()) return;
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Goes further than SetDirty: registering for a rebuild brings the Prelayout stage, which reads
// the bars' parents, sizes and visibility modes again.
void ScrollViewCore::SetDirtyCaching() {
  if (!IsScrollActive()) return;
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  // The next viewRect() call then chooses again between the viewport and the own rect.
  if (policy_.eagerLayoutRefresh) m_ViewRect.Reset();
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Forces a layout pass when none has finished since the last enable, so that positions are not
// worked out from unmeasured boxes. During a running layout pass it does nothing, as forcing
// another would re-enter it.
void ScrollViewCore::EnsureLayoutHasRebuilt() {
  if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout()) CanvasUpdateRegistry::ForceUpdateCanvases();
}

// Prelayout gathers what the layout steps need, and PostLayout measures the outcome. Saving the
// previous data there makes the laid-out state the base for LateUpdate's comparison, so layout
// alone raises no value-changed event.
void ScrollViewCore::Rebuild(CanvasUpdate stage) {
  if (stage == CanvasUpdate::Prelayout) UpdateCachedData();
  if (stage == CanvasUpdate::PostLayout) {
    UpdateBounds();
    UpdateScrollbars({});
    UpdatePrevData();
    m_HasRebuiltLayout = true;
  }
}

void ScrollViewCore::UpdateCachedData() {
  const engine::Transform* self = &GetTransform();
  Scrollbar* hBar = m_HorizontalScrollbar.Get();
  Scrollbar* vBar = m_VerticalScrollbar.Get();
  const bool viewIsChild = viewRect() && viewRect()->Parent() == self;
  const bool hIsChild = !hBar || hBar->GetTransform().Parent() == self;
  const bool vIsChild = !vBar || vBar->GetTransform().Parent() == self;
  // The viewport may be resized for the bars only if it and both bars are direct children; a
  // missing bar does not stand in the way. A view without a separate viewport uses its own rect,
  // which is not its own child, so expansion stays off and SetLayoutHorizontal never stretches
  // that rect.
  const bool allAreChildren = viewIsChild && hIsChild && vIsChild;
  m_HSliderExpand =
      allAreChildren && hBar && m_HorizontalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  m_VSliderExpand =
      allAreChildren && vBar && m_VerticalScrollbarVisibility == ScrollbarVisibility::AutoHideAndExpandViewport;
  const RectTransform* hRect = hBar ? hBar->GetRectTransform() : nullptr;
  const RectTransform* vRect = vBar ? vBar->GetRectTransform() : nullptr;
  // Only the thickness across each bar's direction is kept, as that is the room the viewport gives
  // up.
  m_HSliderHeight = hRect ? hRect->GetRect().height : 0;
  m_VSliderWidth = vRect ? vRect->GetRect().width : 0;
}

bool ScrollViewCore::HScrollingNeeded() const {
  return engine::ui::ScrollingNeeded(m_ViewBounds.size.x, m_ContentBounds.size.x);
}
bool ScrollViewCore::VScrollingNeeded() const {
  return engine::ui::ScrollingNeeded(m_ViewBounds.size.y, m_ContentBounds.size.y);
}

// Fits the viewport by trial: give it the full area, measure, then take away room for each bar
// that proves necessary. Every step measures again because the next decision depends on the size
// just set.
void ScrollViewCore::SetLayoutHorizontal() {
  if (policy_.eagerLayoutRefresh) UpdateCachedData();
  RectTransform* view = viewRect();
  RectTransform* content = m_Content.Get();
  if (!view || !content) return;
  if (m_HSliderExpand || m_VSliderExpand) {
    // Anchors from 0 to 1 with no size delta fill the parent. Starting from full size lets a
    // viewport shrunk earlier grow back when its bars are no longer needed.
    view->SetAnchorMin({0, 0});
    view->SetAnchorMax({1, 1});
    view->SetSizeDelta({0, 0});
    view->SetAnchoredPosition({0, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Remeasure();
  }
  if (m_VSliderExpand && VScrollingNeeded()) {
    // With a bar 20 wide and a spacing of 4 the delta is -24, so the viewport ends 24 units
    // narrower than its parent. The content is laid out again because a narrower view can change
    // its height.
    view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Remeasure();
  }
  if (m_HSliderExpand && HScrollingNeeded()) {
    view->SetSizeDelta({view->SizeDelta().x, -(m_HSliderHeight + m_HorizontalScrollbarSpacing)});
    Remeasure();
  }
  // Lowering the viewport can make vertical scrolling needed after all.
  if (m_VSliderExpand && VScrollingNeeded() && view->SizeDelta().x == 0 && view->SizeDelta().y < 0) {
    view->SetSizeDelta({-(m_VSliderWidth + m_VerticalScrollbarSpacing), view->SizeDelta().y});
  }
}

// Relies on the boxes and expand flags left by SetLayoutHorizontal, so it has to run after it. The
// bars are placed first, then the final boxes are taken.
void ScrollViewCore::SetLayoutVertical() {
  UpdateScrollbarLayout();
  Remeasure();
}

// Stretches each bar along its side and shortens it by the other bar's thickness and spacing while
// that other bar is needed, so the two do not overlap in the corner. That is why the horizontal
// bar depends on the vertical bar's expand flag, and the other way round.
void ScrollViewCore::UpdateScrollbarLayout() {
  if (m_VSliderExpand && m_HorizontalScrollbar) {
    if (RectTransform* rect = m_HorizontalScrollbar->GetRectTransform()) {
      rect->SetAnchorMin({0, rect->AnchorMin().y});
      rect->SetAnchorMax({1, rect->AnchorMax().y});
      rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
      const float width = VScrollingNeeded() ? -(m_VSliderWidth + m_VerticalScrollbarSpacing) : 0;
      rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
  }
  if (m_HSliderExpand && m_VerticalScrollbar) {
    if (RectTransform* rect = m_VerticalScrollbar->GetRectTransform()) {
      rect->SetAnchorMin({rect->AnchorMin().x, 0});
      rect->SetAnchorMax({rect->AnchorMax().x, 1});
      rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});
      const float height = HScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalScrollbarSpacing) : 0;
      rect->SetSizeDelta({rect->SizeDelta().x, height});
    }
  }
}

// --- boxes ------------------------------------------------------------------

ScrollViewCore::Bounds2 ScrollViewCore::MeasureContent(bool widen) {
  RectTransform* view = viewRect();
  RectTransform* content = m_Content.Get();
  // Without a view or a content the box is empty, at the origin.
  if (!view || !content) return {};
  Vector2 min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  Vector2 max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  // The corners pass through world space, so scale or rotation between content and view is taken
  // into account; the box encloses all four.
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector2 local = static_cast<Vector2>(view->InverseTransformPoint(corner));
    min = {std::min(min.x, local.x), std::min(min.y, local.y)};
    max = {std::max(max.x, local.x), std::max(max.y, local.y)};
  }
  const Bounds2 box = Bounds2::FromMinMax(min, max);
  // The widened form reads m_ViewBounds, so the view box must be current before the call.
  return widen ? engine::ui::AdjustContentBounds(m_ViewBounds, box, content->Pivot()) : box;
}

// The boxes used for moving. The view box is set first because the widened content box is derived
// from it.
void ScrollViewCore::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  const engine::Rect rect = view->GetRect();
  m_ViewBounds = {rect.center(), rect.size()};
  m_ContentBounds = MeasureContent(true);
}

// The boxes used for layout. The content keeps its raw size here, since deciding whether a bar is
// needed means comparing what the content really takes up with the view.
void ScrollViewCore::Remeasure() {
  RectTransform* view = viewRect();
  if (!view) return;
  const engine::Rect rect = view->GetRect();
  m_ViewBounds = {rect.center(), rect.size()};
  m_ContentBounds = MeasureContent(false);
}

Vector2 ScrollViewCore::EdgeOffset(Vector2 delta) const {
  return engine::ui::EdgeOffset(m_ViewBounds, m_ContentBounds, m_Horizontal, m_Vertical, m_MovementType, delta,
                                policy_.edgeTolerance);
}

// An override is called more than once a frame: by OnDrag with the step from the current position,
// by LateUpdate with zero even during a drag, and again for clamped movement. One that keeps
// state, as the paging views do, must tell these calls apart by m_Dragging and the delta.
Vector2 ScrollViewCore::CalculateOffset(Vector2 delta) { return EdgeOffset(delta); }

// --- pages ------------------------------------------------------------------

int ScrollViewCore::ContentChildCount() const { return m_Content ? m_Content->ChildCount() : 0; }

// Takes the distance between the first two children as the spacing of all pages. Children at x 0
// and 600 give 600; on a vertical view, y 0 and -400 give 400, so the usual order is positive both
// ways.
float ScrollViewCore::PageSpacing() const {
  if (ContentChildCount() < 2) return 0;
  const Vector3 first = m_Content->GetChild(0)->LocalPosition();
  const Vector3 second = m_Content->GetChild(1)->LocalPosition();
  // Pages run left to right, or top to bottom on a view that only scrolls vertically.
  if (!m_Horizontal && m_Vertical) return first.y - second.y;
  return second.x - first.x;
}

float ScrollViewCore::ContentLocalX() const { return m_Content ? m_Content->LocalPosition().x : 0; }

// --- moving -----------------------------------------------------------------

void ScrollViewCore::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  const Vector2 current = content->AnchoredPosition();
  // An axis that does not scroll keeps its present coordinate, whatever the caller worked out.
  if (!m_Horizontal) position.x = current.x;
  if (!m_Vertical) position.y = current.y;
  // Skipping an unchanged position saves a needless transform write and a new measurement.
  if (engine::ui::NearlyEqual(position, current)) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollViewCore::OnInitializePotentialDrag(PointerEventData& eventData) {
  // Pressing on a gliding content stops it, even if no drag follows.
  if (eventData.IsPrimary()) m_Velocity = {};
}

void ScrollViewCore::OnBeginDrag(PointerEventData& eventData) {
  if (!eventData.IsPrimary() || !IsScrollActive() || !UserScrollAllowed()) return;
  // Paging subclasses compare the content's later position with this to decide whether the drag
  // went far enough.
  if (policy_.paging) beginDragX = ContentLocalX();
  UpdateBounds();
  // Pointer and content starts are recorded together, and OnDrag adds the pointer's whole way to
  // the content's start. Errors therefore do not build up from step to step. If the screen point
  // cannot be converted, the pointer start stays at the view's origin.
  m_PointerStartLocalCursor = {};
  if (RectTransform* view = viewRect()) {
    if (auto local = engine::ui::RectUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position)) {
      m_PointerStartLocalCursor = *local;
    }
  }
  m_ContentStartPosition = m_Content->AnchoredPosition();
  m_Dragging = true;
}

void ScrollViewCore::OnDrag(PointerEventData& eventData) {
  // Under this policy a drag whose start was turned down, for instance while user scrolling was
  // off, is ignored. Its start positions would be those of an earlier drag.
  if (policy_.dragNeedsDragStart && !m_Dragging) return;
  if (!eventData.IsPrimary() || !IsScrollActive() || !UserScrollAllowed()) return;
  RectTransform* view = viewRect();
  auto local =
      view ? engine::ui::RectUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position) : std::nullopt;
  if (!local) return;
  UpdateBounds();
  Vector2 pointerDelta = *local - m_PointerStartLocalCursor;
  if (policy_.paging && ContentChildCount() >= 2) {
    // At most one and a half pages from where the drag began.
    const float limit = 1.5f * PageSpacing();
    if (m_Horizontal) {
      // With pages 600 apart the limit is 900: a pull of -1000 counts as -900, and the movement
      // across the pages is dropped.
      if (std::fabs(pointerDelta.x) > limit) pointerDelta = {std::copysign(1.0f, pointerDelta.x) * limit, 0};
    } else if (m_Vertical) {
      if (std::fabs(pointerDelta.y) > limit) pointerDelta = {0, std::copysign(1.0f, pointerDelta.y) * limit};
    }
  }
  Vector2 position = m_ContentStartPosition + pointerDelta;
  // The hook gets the step from where the content is now, not the whole way since the drag began.
  const Vector2 offset = CalculateOffset(position - m_Content->AnchoredPosition());
  position += offset;
  // Adding the offset has put the content back on the edge. Taking away the rubber delta lets it
  // out past the edge again, by an amount that depends on the overshoot and the view's size.
  if (m_MovementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size.y);
  }
  SetContentAnchoredPosition(position);
  OnContentMoved();
}

void ScrollViewCore::OnEndDrag(PointerEventData& eventData) {
  // Only the flag changes. The velocity gathered during the drag carries on in LateUpdate, and the
  // paging views make their turn at the next CalculateOffset call.
  if (eventData.IsPrimary()) m_Dragging = false;
}

void ScrollViewCore::OnScroll(PointerEventData& eventData) {
  if (!IsScrollActive() || !UserScrollAllowed()) return;
  // Lets LateUpdate scale the spring by the policy's wheel factor; it clears the flag at the end
  // of the frame.
  if (!IsZero(eventData.scrollDelta)) m_Scrolling = true;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const Vector2 delta = engine::ui::WheelDelta(eventData.scrollDelta, m_Horizontal, m_Vertical);
  const Vector2 current = m_Content->AnchoredPosition();
  Vector2 position = current + delta * m_ScrollSensitivity;
  // Only clamped movement is held at the edge here. An elastic overshoot stays and is pulled back
  // by the spring in LateUpdate.
  if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - current);
  SetContentAnchoredPosition(position);
  UpdateBounds();
  OnContentMoved();
}

void ScrollViewCore::LateUpdate() {
  RectTransform* content = m_Content.Get();
  if (!content) return;
  // The policy decides whether bars are shown or hidden before this frame's movement, from the
  // last measured boxes, or after it, from the new ones.
  if (policy_.scrollbarVisibilityFirst) {
    EnsureLayoutHasRebuilt();
    UpdateScrollbarVisibility();
  }
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  // Unscaled time keeps lists moving while the game's time scale is zero.
  const float deltaTime = engine::Time::UnscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  if (!m_Dragging && (!IsZero(offset) || !IsZero(m_Velocity))) {
    const Vector2 start = content->AnchoredPosition();
    Vector2 position = start;
    engine::ui::FreeMovement movement;
    movement.movement = m_MovementType;
    movement.inertia = m_Inertia;
    movement.elasticity = m_Scrolling ? m_Elasticity * policy_.wheelSpringFactor : m_Elasticity;
    movement.decelerationRate = m_DecelerationRate;
    movement.stopSlowSpring = policy_.stopSlowSpring;
    // Each axis moves on its own, so one can spring back from an edge while the other still
    // glides.
    for (int axis = 0; axis < 2; ++axis) {
      const auto step = engine::ui::FreeMovementStep(movement, Axis(position, axis), Axis(offset, axis),
                                                     Axis(m_Velocity, axis), deltaTime);
      AxisRef(position, axis) = step.position;
      AxisRef(m_Velocity, axis) = step.velocity;
    }
    // Under this policy a step that ends without velocity is not applied, and the content stays
    // where it was.
    if (!policy_.moveOnlyWithVelocity || !IsZero(m_Velocity)) {
      // A clamped glide that would pass the edge is brought back to it within the same frame.
      if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - start);
      SetContentAnchoredPosition(position);
    }
  }
  // The speed of the drag comes from the movement since the last frame, so this must run before
  // UpdatePrevData replaces m_PrevPosition. On release it becomes the glide's starting velocity.
  if (m_Dragging && m_Inertia) {
    m_Velocity = engine::ui::DragVelocity(m_Velocity, content->AnchoredPosition() - m_PrevPosition, deltaTime);
  }
  if (!engine::ui::NearlyEqual(m_ViewBounds, m_PrevViewBounds) ||
      !engine::ui::NearlyEqual(m_ContentBounds, m_PrevContentBounds) ||
      !engine::ui::NearlyEqual(content->AnchoredPosition(), m_PrevPosition)) {
    UpdateScrollbars(offset);
    // The policy can keep drags silent. The previous data is saved either way, so each change is
    // compared only once.
    if (!m_Dragging || policy_.valueChangedWhileDragging) m_OnValueChanged.Invoke(NormalizedPosition());
    UpdatePrevData();
  }
  if (!policy_.scrollbarVisibilityFirst) UpdateScrollbarVisibility();
  m_Scrolling = false;
  // Runs every frame with a content, moved or not, so overrides should be cheap and bear
  // repetition.
  OnContentMoved();
  // A viewport that makes room for its scrollbars is fitted again each frame,
  // to what needs scrolling now.
  if (m_HSliderExpand || m_VSliderExpand) SetDirty();
}

void ScrollViewCore::UpdatePrevData() {
  m_PrevPosition = m_Content ? m_Content->AnchoredPosition() : Vector2{};
  m_PrevViewBounds = m_ViewBounds;
  m_PrevContentBounds = m_ContentBounds;
}

// LateUpdate passes the current edge offset so that the bar's size can answer to an overshoot; the
// layout pass passes zero. The boxes must be current.
void ScrollViewCore::UpdateScrollbars(Vector2 offset) {
  auto update = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    bar->SetSize(engine::ui::ScrollbarSize(Axis(m_ViewBounds.size, axis), Axis(offset, axis),
                                           Axis(m_ContentBounds.size, axis)));
    bar->SetValueWithoutNotify(NormalizedOnAxis(m_ViewBounds, m_ContentBounds, axis, policy_.nearlyFullIsNotLarger));
  };
  update(m_HorizontalScrollbar.Get(), 0);
  update(m_VerticalScrollbar.Get(), 1);
}

void ScrollViewCore::UpdateScrollbarVisibility() {
  auto refresh = [&](Scrollbar* bar, ScrollbarVisibility visibility, bool axisEnabled, bool needed) {
    if (!bar) return;
    // Under this policy a permanent bar is left as the template or window set it; otherwise it
    // follows whether its axis scrolls at all.
    if (visibility == ScrollbarVisibility::Permanent && policy_.scrollbarVisibilityFirst) return;
    const bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
    // Switching only on a change avoids needless activation calls every frame.
    if (bar->GetGameObject().ActiveSelf() != show) bar->GetGameObject().SetActive(show);
  };
  refresh(m_HorizontalScrollbar.Get(), m_HorizontalScrollbarVisibility, m_Horizontal, HScrollingNeeded());
  refresh(m_VerticalScrollbar.Get(), m_VerticalScrollbarVisibility, m_Vertical, VScrollingNeeded());
}

// --- normalized position ----------------------------------------------------

Vector2 ScrollViewCore::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

float ScrollViewCore::HorizontalNormalizedPosition() {
  UpdateBounds();
  return NormalizedOnAxis(m_ViewBounds, m_ContentBounds, 0, policy_.nearlyFullIsNotLarger);
}

float ScrollViewCore::VerticalNormalizedPosition() {
  UpdateBounds();
  return NormalizedOnAxis(m_ViewBounds, m_ContentBounds, 1, policy_.nearlyFullIsNotLarger);
}

// Each axis measures again, so the second starts from where the first left the content.
void ScrollViewCore::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

// Used by the bars' listeners as well as by callers, so it may arrive before the first layout
// pass; the boxes are made ready before the shift is worked out.
void ScrollViewCore::SetNormalizedPosition(float value, int axis) {
  if (!m_Content) return;
  EnsureLayoutHasRebuilt();
  UpdateBounds();
  const float shift = engine::ui::NormalizedPositionShift(m_ViewBounds, m_ContentBounds, axis, value);
  // Within a hundredth of a unit the content stays, and so does the velocity.
  if (!(std::fabs(shift) > 0.01f)) return;
  ShiftContent(axis, shift);
  // A glide still running would carry the content away from the position just set.
  AxisRef(m_Velocity, axis) = 0;
  UpdateBounds();
}

// The caller has checked m_Content. The write bypasses SetContentAnchoredPosition, which would
// hold back an axis closed to scrolling, so a normalized position can be set on either axis.
void ScrollViewCore::ShiftContent(int axis, float shift) {
  RectTransform& content = *m_Content;
  if (policy_.normalizedMovesAnchored) {
    Vector2 anchored = content.AnchoredPosition();
    AxisRef(anchored, axis) += shift;
    content.SetAnchoredPosition(anchored);
    return;
  }
  Vector3 local = content.LocalPosition();
  (axis == 0 ? local.x : local.y) += shift;
  content.SetLocalPosition(local);
}

// --- templates --------------------------------------------------------------

void ScrollViewCore::LoadProperties(const engine::PropertyReader& properties) {
  using engine::ui::ReadComponentRef;
  using engine::ui::ReadEnum;
  // A reference that is not found leaves the current one, and the other reads fall back to the
  // current value, so a template overrides only what it names. The fields are written without the
  // setters' rewiring of listeners, so loading belongs before the view is enabled.
  if (auto rect = ReadComponentRef<RectTransform>(properties, "content")) m_Content = rect;
  if (auto rect = ReadComponentRef<RectTransform>(properties, "viewport")) m_Viewport = rect;
  m_Horizontal = properties.Bool("horizontal", m_Horizontal);
  m_Vertical = properties.Bool("vertical", m_Vertical);
  m_MovementType = ReadEnum(properties, "movementType", m_MovementType, {"Unrestricted", "Elastic", "Clamped"});
  m_Elasticity = properties.Float("elasticity", m_Elasticity);
  m_Inertia = properties.Bool("inertia", m_Inertia);
  m_DecelerationRate = properties.Float("decelerationRate", m_DecelerationRate);
  m_ScrollSensitivity = properties.Float("scrollSensitivity", m_ScrollSensitivity);
  if (auto bar = ReadComponentRef<Scrollbar>(properties, "horizontalScrollbar")) m_HorizontalScrollbar = bar;
  if (auto bar = ReadComponentRef<Scrollbar>(properties, "verticalScrollbar")) m_VerticalScrollbar = bar;
  static constexpr std::array<std::string_view, 3> kVisibility = {"Permanent", "AutoHide",
                                                                   "AutoHideAndExpandViewport"};
  m_HorizontalScrollbarVisibility =
      ReadEnum(properties, "horizontalScrollbarVisibility", m_HorizontalScrollbarVisibility, kVisibility);
  m_VerticalScrollbarVisibility =
      ReadEnum(properties, "verticalScrollbarVisibility", m_VerticalScrollbarVisibility, kVisibility);
  m_HorizontalScrollbarSpacing = properties.Float("horizontalScrollbarSpacing", m_HorizontalScrollbarSpacing);
  m_VerticalScrollbarSpacing = properties.Float("verticalScrollbarSpacing", m_VerticalScrollbarSpacing);
}

// The copy constructor takes over handles to the original's objects, and here they are passed
// through the clone map. The cached view rect needs no entry, as it starts empty in a copy and is
// resolved from the remapped viewport.
void ScrollViewCore::RemapReferences(const engine::CloneMap& map) {
  map.Remap(m_Content);
  map.Remap(m_Viewport);
  map.Remap(m_HorizontalScrollbar);
  map.Remap(m_VerticalScrollbar);
}

/*
 * Declares the scrolling view's interface and the state it keeps between calls: handles to the
 * content, viewport and scrollbars, a FreeMovement with the movement settings, and the bounds,
 * velocity and drag fields. The setters written inline store one value and do nothing more, so
 * they neither move the content nor invoke onValueChanged_. The single-axis position setters go
 * through a protected virtual overload, where a derived class can step in.
 */
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Named here through pointers and handles, so a forward declaration is enough and the header need
// not include Scrollbar.h.
class Scrollbar;

// Moves a content rect inside a viewport (its own rect when none is set) in
// answer to drags and the wheel: rubber-banded past the edges (Elastic),
// held inside them (Clamped) or free (Unrestricted), coasting after a
// release with inertia, springing back over the elasticity time. It works in
// unscaled time, so the battle speed never changes how a list scrolls, and
// reports its normalized position to listeners and scrollbars. Drag start,
// drag end and the late update are overridable for views that extend it.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ICanvasElement {
 public:
  // Chosen for each axis on its own; both start as Permanent.
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  ScrollRect() = default;
  // Clone copies through this constructor. Declaring it suppresses the implicit default
  // constructor, hence the explicit default above.
  ScrollRect(const ScrollRect& other);
  ~ScrollRect() override;

  [[nodiscard]] RectTransform* Content() const { return content_.Get(); }
  // Swaps the handle only: the stored bounds, velocity and drag state still describe the previous
  // content until something updates them.
  void SetContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }
  [[nodiscard]] RectTransform* Viewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* viewport);
  [[nodiscard]] bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  [[nodiscard]] bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  [[nodiscard]] MovementType GetMovementType() const { return movement_.movement; }
  // Takes effect when the movement settings are next read; content lying past an edge is not moved
  // by this call.
  void SetMovementType(MovementType type) { movement_.movement = type; }
  [[nodiscard]] float Elasticity() const { return movement_.elasticity; }
  void SetElasticity(float seconds) { movement_.elasticity = seconds; }
  [[nodiscard]] bool Inertia() const { return movement_.inertia; }
  void SetInertia(bool value) { movement_.inertia = value; }
  [[nodiscard]] float DecelerationRate() const { return movement_.decelerationRate; }
  void SetDecelerationRate(float rate) { movement_.decelerationRate = rate; }
  [[nodiscard]] float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }
  [[nodiscard]] Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* scrollbar);
  [[nodiscard]] Scrollbar* VerticalScrollbar() const { return verticalScrollbar_.Get(); }
  void SetVerticalScrollbar(Scrollbar* scrollbar);
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) { horizontalVisibility_ = visibility; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) { verticalVisibility_ = visibility; }
  UiEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

  [[nodiscard]] Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  // Clears the velocity but leaves dragging_ alone, so a drag under way is not ended by it.
  void StopMovement() { velocity_ = {}; }
  [[nodiscard]] bool Dragging() const { return dragging_; }

  [[nodiscard]] Vector2 NormalizedPosition();
  // Sets both axes, unlike the protected overload that takes one value and an axis. A derived
  // class that overrides that overload hides this one for calls through its own type unless it
  // adds a using declaration.
  void SetNormalizedPosition(Vector2 value);
  [[nodiscard]] float HorizontalNormalizedPosition();
  // Axis 0 is horizontal and axis 1 vertical. The call is virtual, so an override sees these
  // changes too.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  [[nodiscard]] float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  // The rect content moves in: the viewport, else this object's rect.
  [[nodiscard]] RectTransform* ViewRect() const;
  // Hands out the stored field without recomputing it. The reference follows later updates, so
  // copy it to compare bounds across a change.
  [[nodiscard]] const Bounds2& ContentBounds() const { return contentBounds_; }
  [[nodiscard]] const Bounds2& ViewBounds() const { return viewBounds_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void Rebuild(CanvasUpdate stage) override;
  [[nodiscard]] Transform* ElementTransform() const override { return &GetTransform(); }
  [[nodiscard]] bool IsDestroyed() const override { return false; }

  // Builds exactly a ScrollRect. A derived view must override this as well, or its clone loses the
  // derived part.
  [[nodiscard]] std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }
  void LoadProperties(const PropertyReader& properties) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void SetNormalizedPosition(float value, int axis);
  // Const, so an override can work out an offset from the stored state but cannot write to the
  // members.
  [[nodiscard]] virtual Vector2 CalculateOffset(Vector2 delta) const;
  [[nodiscard]] bool IsScrollActive() const;
  void UpdateBounds();

 private:
  void EnsureLayoutHasRebuilt();
  void UpdatePrevData();
  void UpdateScrollbars(Vector2 offset);
  void UpdateScrollbarVisibility();
  void ListenToScrollbars(bool listen);

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  // Movement type, elasticity, inertia and deceleration rate live together here; the public
  // accessors read and write its fields directly.
  FreeMovement movement_;
  float scrollSensitivity_ = 1;
  Handle<Scrollbar> horizontalScrollbar_;
  Handle<Scrollbar> verticalScrollbar_;
  ScrollbarVisibility horizontalVisibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;
  UiEvent<Vector2> onValueChanged_;

  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Bounds2 contentBounds_;
  Bounds2 viewBounds_;
  Vector2 velocity_;
  // Can be read from outside through Dragging() but has no public setter.
  bool dragging_ = false;
  Vector2 prevPosition_;
  Bounds2 prevContentBounds_;
  Bounds2 prevViewBounds_;
  bool hasRebuiltLayout_ = false;
  ListenerId horizontalListener_ = 0;
  ListenerId verticalListener_ = 0;
};

}  // namespace engine::ui

#pragma once

#include <array>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/ScrollMath.h"
#include "engine/ui/UiEvent.h"
#include "ui/lists/ScrollViewPolicy.h"

namespace engine::ui {
class Scrollbar;
}

// The scroll behaviour shared by the game's own scroll views (the two
// virtualised lists and the two paging views): it moves a content rect
// inside a viewport (its own rect when none is set) in answer to drags, the
// wheel, its late update and the layout passes — rubber-banded past the
// edges, clamped or free, coasting with inertia and springing back, in
// unscaled time so the battle speed never changes how a list scrolls. The
// views differ only by their ScrollViewPolicy and the paging hooks they
// override (CalculateOffset, UserScrollAllowed, OnContentMoved). A UI
// component on the view's object; main thread only.
//
// Template properties: "content", "viewport" (paths), "horizontal",
// "vertical", "movementType", "elasticity", "inertia", "decelerationRate",
// "scrollSensitivity", "horizontalScrollbar", "verticalScrollbar" (paths),
// "horizontalScrollbarVisibility", "verticalScrollbarVisibility",
// "horizontalScrollbarSpacing", "verticalScrollbarSpacing".
class ScrollViewCore : public engine::Behaviour,
                       public engine::ui::IInitializePotentialDragHandler,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler,
                       public engine::ui::IScrollHandler,
                       public engine::ui::ILayoutElement,
                       public engine::ui::ILayoutGroup,
                       public engine::ui::ICanvasElement {
 public:
  using MovementType = engine::ui::MovementType;
  using Bounds2 = engine::ui::Bounds2;
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
  using ScrollRectEvent = engine::ui::UiEvent<engine::Vector2>;

  ~ScrollViewCore() override;

  [[nodiscard]] engine::RectTransform* Content() const { return m_Content.Get(); }
  void SetContent(engine::RectTransform* content) { m_Content = content; }
  [[nodiscard]] bool Horizontal() const { return m_Horizontal; }
  void SetHorizontal(bool value) { m_Horizontal = value; }
  [[nodiscard]] bool Vertical() const { return m_Vertical; }
  void SetVertical(bool value) { m_Vertical = value; }
  [[nodiscard]] MovementType GetMovementType() const { return m_MovementType; }
  void SetMovementType(MovementType type) { m_MovementType = type; }
  [[nodiscard]] float Elasticity() const { return m_Elasticity; }
  void SetElasticity(float seconds) { m_Elasticity = seconds; }
  [[nodiscard]] bool Inertia() const { return m_Inertia; }
  void SetInertia(bool value) { m_Inertia = value; }
  [[nodiscard]] float DecelerationRate() const { return m_DecelerationRate; }
  void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
  [[nodiscard]] float ScrollSensitivity() const { return m_ScrollSensitivity; }
  void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
  [[nodiscard]] engine::RectTransform* Viewport() const { return m_Viewport.Get(); }
  void SetViewport(engine::RectTransform* viewport);
  [[nodiscard]] engine::ui::Scrollbar* HorizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
  void SetHorizontalScrollbar(engine::ui::Scrollbar* scrollbar);
  [[nodiscard]] engine::ui::Scrollbar* VerticalScrollbar() const { return m_VerticalScrollbar.Get(); }
  void SetVerticalScrollbar(engine::ui::Scrollbar* scrollbar);
  [[nodiscard]] ScrollbarVisibility HorizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility);
  [[nodiscard]] ScrollbarVisibility VerticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility);
  [[nodiscard]] float HorizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
  void SetHorizontalScrollbarSpacing(float spacing);
  [[nodiscard]] float VerticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
  void SetVerticalScrollbarSpacing(float spacing);
  ScrollRectEvent& OnValueChanged() { return m_OnValueChanged; }

  [[nodiscard]] engine::Vector2 Velocity() const { return m_Velocity; }
  void SetVelocity(engine::Vector2 velocity) { m_Velocity = velocity; }
  virtual void StopMovement() { m_Velocity = {}; }
  [[nodiscard]] bool Dragging() const { return m_Dragging; }

  [[nodiscard]] engine::Vector2 NormalizedPosition();
  void SetNormalizedPosition(engine::Vector2 value);
  [[nodiscard]] float HorizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  [[nodiscard]] float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  [[nodiscard]] const Bounds2& ContentBounds() const { return m_ContentBounds; }
  [[nodiscard]] const Bounds2& ViewBounds() const { return m_ViewBounds; }
  // The viewport, else this object's rect; fixed at first use.
  [[nodiscard]] engine::RectTransform* viewRect();

  // Driven by the event system.
  void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void OnScroll(engine::ui::PointerEventData& eventData) override;

  // As a layout element the view asks for nothing.
  [[nodiscard]] float MinWidth() const override { return -1; }
  [[nodiscard]] float PreferredWidth() const override { return -1; }
  [[nodiscard]] float FlexibleWidth() const override { return -1; }
  [[nodiscard]] float MinHeight() const override { return -1; }
  [[nodiscard]] float PreferredHeight() const override { return -1; }
  [[nodiscard]] float FlexibleHeight() const override { return -1; }
  [[nodiscard]] int LayoutPriority() const override { return -1; }
  // As a layout controller it fits the viewport and the scrollbars to what
  // needs scrolling.
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  // As a canvas element it refreshes its cache before layout and its boxes
  // after.
  void Rebuild(engine::ui::CanvasUpdate stage) override;
  [[nodiscard]] engine::Transform* ElementTransform() const override { return &GetTransform(); }
  [[nodiscard]] bool IsDestroyed() const override { return false; }

  void LoadProperties(const engine::PropertyReader& properties) override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  explicit ScrollViewCore(const ScrollViewPolicy& policy) : policy_(policy) {}
  // A copy carries the settings, not the run-time state.
  ScrollViewCore(const ScrollViewCore& other);

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  virtual void SetContentAnchoredPosition(engine::Vector2 position);
  virtual void SetNormalizedPosition(float value, int axis);
  // What must be added to the content moved by delta to keep it over the
  // view: the edge offset, plus whatever paging a view adds. Called with the
  // trial delta of each drag move, with zero at the start of each late
  // update and with the step of Clamped movement.
  virtual engine::Vector2 CalculateOffset(engine::Vector2 delta);
  // False while a view refuses wheel steps, drag starts and drag moves.
  [[nodiscard]] virtual bool UserScrollAllowed() const { return true; }
  // After each wheel step, each drag move and at the end of each late update.
  virtual void OnContentMoved() {}
  [[nodiscard]] virtual float RubberDelta(float overStretching, float viewSize) const {
    return engine::ui::RubberDelta(overStretching, viewSize);
  }

  [[nodiscard]] engine::Vector2 EdgeOffset(engine::Vector2 delta) const;
  [[nodiscard]] bool IsScrollActive() const;
  void UpdateBounds();
  void UpdatePrevData();
  void UpdateScrollbars(engine::Vector2 offset);
  // Lays out the scrollbars as the vertical layout step does.
  void UpdateScrollbarLayout();
  void SetDirty();
  void SetDirtyCaching();
  void EnsureLayoutHasRebuilt();

  // The pages (the content's children) and their spacing, and the
  // content's local x; a virtualised list counts its items as the pages.
  [[nodiscard]] virtual int ContentChildCount() const;
  [[nodiscard]] virtual float PageSpacing() const;
  [[nodiscard]] float ContentLocalX() const;

  const ScrollViewPolicy policy_;

  engine::Handle<engine::RectTransform> m_Content;
  bool m_Horizontal = true;
  bool m_Vertical = true;
  MovementType m_MovementType = MovementType::Elastic;
  float m_Elasticity = 0.1f;
  bool m_Inertia = true;
  float m_DecelerationRate = 0.135f;
  float m_ScrollSensitivity = 1;
  engine::Handle<engine::RectTransform> m_Viewport;
  engine::Handle<engine::ui::Scrollbar> m_HorizontalScrollbar;
  engine::Handle<engine::ui::Scrollbar> m_VerticalScrollbar;
  ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float m_HorizontalScrollbarSpacing = 0;
  float m_VerticalScrollbarSpacing = 0;
  ScrollRectEvent m_OnValueChanged;

  engine::Vector2 m_PointerStartLocalCursor;
  engine::Vector2 m_ContentStartPosition;
  engine::Handle<engine::RectTransform> m_ViewRect;
  Bounds2 m_ContentBounds;
  Bounds2 m_ViewBounds;
  engine::Vector2 m_Velocity;
  bool m_Dragging = false;
  // A wheel scroll happened since the last late update.
  bool m_Scrolling = false;
  engine::Vector2 m_PrevPosition;
  Bounds2 m_PrevContentBounds;
  Bounds2 m_PrevViewBounds;
  bool m_HasRebuiltLayout = false;
  bool m_HSliderExpand = false;
  bool m_VSliderExpand = false;
  float m_HSliderHeight = 0;
  float m_VSliderWidth = 0;
  // The content's local x at the last drag start (paging views).
  float beginDragX = 0;

 private:
  void UpdateCachedData();
  void UpdateScrollbarVisibility();
  void ListenToScrollbars(bool listen);
  [[nodiscard]] bool HScrollingNeeded() const;
  [[nodiscard]] bool VScrollingNeeded() const;
  // The content box in the view rect's space, widened to the view on axes
  // where it is smaller (widen) or as it is.
  [[nodiscard]] Bounds2 MeasureContent(bool widen);
  void Remeasure();
  // Moves the content on one axis by shift, through its anchored position
  // or its local position as the policy says.
  void ShiftContent(int axis, float shift);

  engine::ui::ListenerId horizontalListener_ = 0;
  engine::ui::ListenerId verticalListener_ = 0;
};

#pragma once

// The points at which the game's four scroll views differ from one another,
// as settings of the one scroll core they share. Each view passes its preset
// to the core's constructor; nothing changes it afterwards.
struct ScrollViewPolicy {
  // An overshoot past an edge counts only beyond this many units.
  float edgeTolerance = 0;
  // Pages: the content's local x is remembered at drag start, and a drag
  // carries the content at most one and a half page spacings from there.
  bool paging = false;
  // Drag moves are ignored unless a drag was started on this view.
  bool dragNeedsDragStart = false;
  // While a wheel scroll is under way the spring back is this many times slower.
  float wheelSpringFactor = 1;
  // A spring speed below 1 unit per second stops the spring.
  bool stopSlowSpring = true;
  // The late update moves the content only while the velocity is not zero.
  bool moveOnlyWithVelocity = false;
  // The value-changed event is raised while a drag is in progress too.
  bool valueChangedWhileDragging = true;
  // Scrollbar visibility is refreshed at the start of the late update and
  // leaves a Permanent scrollbar alone (otherwise: at the end, and Permanent
  // shows exactly when its axis scrolls).
  bool scrollbarVisibilityFirst = false;
  // A content nearly as large as the view counts as not larger for the
  // normalized position.
  bool nearlyFullIsNotLarger = false;
  // Setting a normalized position moves the anchored position (otherwise the
  // local position).
  bool normalizedMovesAnchored = false;
  // Enabling also requests a layout rebuild; disabling also ends a drag and a
  // wheel scroll; a rebuild request with a cache refresh also forgets the
  // cached view rect; the horizontal layout step refreshes the cache first.
  bool eagerLayoutRefresh = false;

  // The virtualised list.
  [[nodiscard]] static constexpr ScrollViewPolicy List() {
    ScrollViewPolicy policy;
    policy.stopSlowSpring = false;
    policy.moveOnlyWithVelocity = true;
    policy.scrollbarVisibilityFirst = true;
    return policy;
  }
  // The page-snapping virtualised list.
  [[nodiscard]] static constexpr ScrollViewPolicy PageList() {
    ScrollViewPolicy policy;
    policy.edgeTolerance = 0.001f;
    policy.paging = true;
    policy.dragNeedsDragStart = true;
    policy.wheelSpringFactor = 3;
    policy.nearlyFullIsNotLarger = true;
    policy.normalizedMovesAnchored = true;
    policy.eagerLayoutRefresh = true;
    return policy;
  }
  // The paging scroll views (page snapping and page counting).
  [[nodiscard]] static constexpr ScrollViewPolicy Paging() {
    ScrollViewPolicy policy;
    policy.paging = true;
    policy.valueChangedWhileDragging = false;
    return policy;
  }
};

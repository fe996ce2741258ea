#pragma once

#include "engine/Math.h"

namespace engine::ui {

// The arithmetic of scrolling, kept apart from the components so the scroll
// rect and the game's own scroll views share one tested version.

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// An axis-aligned box in a rect's local space.
struct Bounds2 {
  Vector2 center;
  Vector2 size;
  [[nodiscard]] Vector2 min() const { return center - size * 0.5f; }
  [[nodiscard]] Vector2 max() const { return center + size * 0.5f; }
  [[nodiscard]] static Bounds2 FromMinMax(Vector2 min, Vector2 max) { return {(min + max) * 0.5f, max - min}; }
  friend bool operator==(const Bounds2&, const Bounds2&) = default;
};

[[nodiscard]] inline float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline float& AxisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Two vectors count as one position when closer than 1e-5 (squared 1e-10).
[[nodiscard]] bool NearlyEqual(Vector2 a, Vector2 b);
[[nodiscard]] bool NearlyEqual(const Bounds2& a, const Bounds2& b);

// A content smaller than the view on an axis counts as filling the view from
// its pivot: the box takes the view's size there and moves accordingly.
[[nodiscard]] Bounds2 AdjustContentBounds(const Bounds2& view, Bounds2 content, Vector2 contentPivot);

// What must be added to the content, moved by `delta`, to bring it back to
// cover the view; zero for Unrestricted and on axes that do not scroll. An
// overshoot counts only beyond `tolerance`.
[[nodiscard]] Vector2 EdgeOffset(const Bounds2& view, const Bounds2& content, bool horizontal, bool vertical,
                                 MovementType movement, Vector2 delta, float tolerance = 0);

// The overstretch shown for a pull of `overStretching` past an edge of a view
// `viewSize` long; a pull of one whole view shows about 0.355 of it.
[[nodiscard]] float RubberDelta(float overStretching, float viewSize);

// One step of the critically damped spring toward `target` (the published
// smoothing approximation). A zero or negative time step changes nothing.
struct DampResult {
  float value;
  float velocity;
};
[[nodiscard]] DampResult SmoothDamp(float current, float target, float velocity, float smoothTime, float maxSpeed,
                                     float deltaTime);

// One axis of the free movement after a release: a spring back while an edge
// offset remains (Elastic), else inertia decaying by decelerationRate per
// second; a speed below 1 unit per second stops.
struct FreeMovement {
  MovementType movement = MovementType::Elastic;
  bool inertia = true;
  float elasticity = 0.1f;
  float decelerationRate = 0.135f;
  bool stopSlowSpring = true;  // a spring speed below 1 also stops
};
struct AxisState {
  float position;
  float velocity;
};
[[nodiscard]] AxisState FreeMovementStep(const FreeMovement& settings, float position, float offset, float velocity,
                                         float deltaTime);

// While dragging, the velocity follows the measured speed with a lag of about
// a tenth of a second.
[[nodiscard]] Vector2 DragVelocity(Vector2 velocity, Vector2 moved, float deltaTime);

// The wheel's delta as a content move: y is turned (the UI's y grows upward),
// and a one-axis view takes the larger part of the turn on its own axis.
[[nodiscard]] Vector2 WheelDelta(Vector2 scrollDelta, bool horizontal, bool vertical);

// 0 at the left or bottom end, 1 at the right or top end.
[[nodiscard]] float NormalizedPosition(const Bounds2& view, const Bounds2& content, int axis);
// How far the content must move on `axis` to show normalized position `value`.
[[nodiscard]] float NormalizedPositionShift(const Bounds2& view, const Bounds2& content, int axis, float value);

// A scrollbar's handle size: the share of the content in view, less the overshoot.
[[nodiscard]] float ScrollbarSize(float viewSize, float offset, float contentSize);

// Scrolling is needed when the content exceeds the view by more than 0.01.
[[nodiscard]] bool ScrollingNeeded(float viewSize, float contentSize);

}  // namespace engine::ui

/*
 * Pure functions over boxes and positions that share one coordinate space and keep no state
 * between calls. A caller first widens a small content box to the view, then asks for the edge
 * offset, and feeds that offset to the rubber band while dragging or to the free movement
 * afterwards. The normalized position and its shift are inverses of each other for content larger
 * than the view.
 */
#include "engine/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

bool NearlyEqual(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}

bool NearlyEqual(const Bounds2& a, const Bounds2& b) {
  return NearlyEqual(a.center, b.center) && NearlyEqual(a.size, b.size);
}

Bounds2 AdjustContentBounds(const Bounds2& view, Bounds2 content, Vector2 contentPivot) {
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Axis(view.size, axis) - Axis(content.size, axis);
    if (excess > 0) {
      // Keeps the pivot's side in place. With a view from -50 to 50 and content from 10 to 50 with
      // pivot 1, the excess is 60, the centre goes from 30 to 0 and the top stays at 50.
      AxisRef(content.center, axis) -= excess * (Axis(contentPivot, axis) - 0.5f);
      AxisRef(content.size, axis) = Axis(view.size, axis);
    }
  }
  return content;
}

Vector2 EdgeOffset(const Bounds2& view, const Bounds2& content, bool horizontal, bool vertical, MovementType movement,
                   Vector2 delta, float tolerance) {
  Vector2 offset;
  if (movement == MovementType::Unrestricted) return offset;
  const Vector2 min = content.min() + delta;
  const Vector2 max = content.max() + delta;
  if (horizontal) {
    const float minOffset = view.min().x - min.x;
    const float maxOffset = view.max().x - max.x;
    // A negative value is a gap at the low edge, a positive one below a gap at the high edge. With
    // the view starting at 0 and the content at 20, the offset is -20. If both edges show a gap,
    // left wins here and top wins on the vertical axis.
    if (minOffset < -tolerance) {
      offset.x = minOffset;
    } else if (maxOffset > tolerance) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    const float minOffset = view.min().y - min.y;
    const float maxOffset = view.max().y - max.y;
    if (maxOffset > tolerance) {
      offset.y = maxOffset;
    } else if (minOffset < -tolerance) {
      offset.y = minOffset;
    }
  }
  return offset;
}

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize == 0) return 0;  // a collapsed view shows no overstretch rather than NaN
  // Grows ever more slowly and stays below the view's size: a pull of 50 in a view of 100 shows
  // about 21.6.
  const float shown = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -shown : shown;
}

DampResult SmoothDamp(float current, float target, float velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  // Written as a negation so that NaN is turned away too; the division by deltaTime below relies
  // on it.
  if (!(deltaTime > 0)) return {current, velocity};
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // Stands in for exp(-x): at x = 1 it gives 1 / 2.715, about 0.368.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits speed by limiting the distance the spring sees; an infinite maxSpeed leaves it whole.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float value = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0) == (value > originalTarget)) {
    value = originalTarget;
    // The value is already the target here, so the velocity becomes 0.
    velocity = (value - originalTarget) / deltaTime;
  }
  return {value, velocity};
}

AxisState FreeMovementStep(const FreeMovement& settings, float position, float offset, float velocity,
                           float deltaTime) {
  // An edge offset takes precedence over inertia, and the spring aims at the position where that
  // offset would be gone.
  if (settings.movement == MovementType::Elastic && offset != 0) {
    auto step = SmoothDamp(position, position + offset, velocity, settings.elasticity,
                           std::numeric_limits<float>::infinity(), deltaTime);
    if (settings.stopSlowSpring && std::fabs(step.velocity) < 1) step.velocity = 0;
    return {step.value, step.velocity};
  }
  if (settings.inertia) {
    // The power makes the decay independent of frame rate: at 0.135 a speed of 1000 falls to 135
    // after one second, however many steps that takes.
    velocity *= std::pow(settings.decelerationRate, deltaTime);
    if (std::fabs(velocity) < 1) velocity = 0;
    return {position + velocity * deltaTime, velocity};
  }
  return {position, 0};
}

Vector2 DragVelocity(Vector2 velocity, Vector2 moved, float deltaTime) {
  if (!(deltaTime > 0)) return velocity;
  const Vector2 measured = moved / deltaTime;
  // A step of 1/60 s closes a sixth of the gap to the measured speed; from 0.1 s on the measured
  // speed is taken outright.
  return velocity + (measured - velocity) * std::clamp(deltaTime * 10, 0.0f, 1.0f);
}

Vector2 WheelDelta(Vector2 scrollDelta, bool horizontal, bool vertical) {
  Vector2 delta{scrollDelta.x, -scrollDelta.y};
  if (vertical && !horizontal) {
    // On a vertical view a turn of (3, 1) is first (3, -1), then moves y by 3.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  return delta;
}

float NormalizedPosition(const Bounds2& view, const Bounds2& content, int axis) {
  const float contentSize = Axis(content.size, axis);
  const float viewSize = Axis(view.size, axis);
  const float viewMin = Axis(view.min(), axis);
  const float contentMin = Axis(content.min(), axis);
  // Nothing is hidden, so the answer is only one end or the other, and the division below never
  // meets zero.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

float NormalizedPositionShift(const Bounds2& view, const Bounds2& content, int axis, float value) {
  const float hidden = Axis(content.size, axis) - Axis(view.size, axis);
  // With a view of 100 starting at 0 and content of 300, value 0.25 puts the content's low edge at
  // -50. Values outside 0 to 1 are not clamped and lead past the ends.
  const float targetMin = Axis(view.min(), axis) - value * hidden;
  return targetMin - Axis(content.min(), axis);
}

float ScrollbarSize(float viewSize, float offset, float contentSize) {
  if (contentSize == 0) return 1;
  return std::clamp((viewSize - std::fabs(offset)) / contentSize, 0.0f, 1.0f);
}

bool ScrollingNeeded(float viewSize, float contentSize) { return contentSize - viewSize > 0.01f; }

}  // namespace engine::ui

#pragma once

#include "engine/Math.h"

namespace engine {

// A rotation. Euler angles are in degrees, applied z, then x, then y, as the
// engine the game was written for does.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static Quaternion Identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  [[nodiscard]] Vector3 EulerAngles() const;
  [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }
  [[nodiscard]] Vector3 Rotate(Vector3 v) const;

  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace engine

#include "engine/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quaternion AxisAngle(float ax, float ay, float az, float radians) {
  const float s = std::sin(radians * 0.5f);
  return {ax * s, ay * s, az * s, std::cos(radians * 0.5f)};
}

float NormalizeDegrees(float degrees) {
  float result = std::fmod(degrees, 360.0f);
  if (result < 0) result += 360.0f;
  return result;
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  // Rotation about z first, then x, then y: q = qy * qx * qz.
  const Quaternion qx = AxisAngle(1, 0, 0, degrees.x * kDegToRad);
  const Quaternion qy = AxisAngle(0, 1, 0, degrees.y * kDegToRad);
  const Quaternion qz = AxisAngle(0, 0, 1, degrees.z * kDegToRad);
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler for the z-x-y order.
  const float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey;
  float ez;
  if (std::fabs(sinX) >= 0.9999f) {
    // Gimbal lock: put the whole turn into y.
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (x * y - w * z), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {NormalizeDegrees(ex), NormalizeDegrees(ey), NormalizeDegrees(ez)};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
  // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z).
  const Vector3 u{x, y, z};
  auto cross = [](Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const Vector3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

}  // namespace engine

#pragma once

#include <cmath>

namespace engine {

// Small value types of the scene model. Single precision, as the engine the
// game was written for; arithmetic is spelled out so results do not depend on
// contraction.
struct Vector2 {
  float x = 0;
  float y = 0;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  friend bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  // Component-wise product.
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: as the engine converts
  explicit operator Vector2() const { return {x, y}; }

  friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Colours in 0..1 per channel, alpha last.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// An axis-aligned rectangle given by its minimum corner and its size.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] float xMin() const { return x; }
  [[nodiscard]] float yMin() const { return y; }
  [[nodiscard]] float xMax() const { return x + width; }
  [[nodiscard]] float yMax() const { return y + height; }
  [[nodiscard]] Vector2 min() const { return {x, y}; }
  [[nodiscard]] Vector2 max() const { return {x + width, y + height}; }
  [[nodiscard]] Vector2 size() const { return {width, height}; }
  [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine

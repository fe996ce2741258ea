#pragma once

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "Raster.h"

namespace artgen {

// Shapes are written in a unit square (0..1 both ways, y down) and placed in
// the area, optionally turned about its centre.
class Pen {
 public:
  Pen(Canvas& canvas, const Box& area, float turn = 0) : canvas_(canvas), area_(area), turn_(turn) {}

  // The same pen turned further by turn (radians) about the area's centre.
  [[nodiscard]] Pen Turned(float turn) const { return Pen(canvas_, area_, turn_ + turn); }

  [[nodiscard]] Point At(float x, float y) const {
    if (turn_ != 0) {
      const float c = std::cos(turn_), s = std::sin(turn_);
      const float dx = x - 0.5f, dy = y - 0.5f;
      x = 0.5f + dx * c - dy * s;
      y = 0.5f + dx * s + dy * c;
    }
    return {area_.x + x * area_.width, area_.y + y * area_.height};
  }
  void Polygon(std::initializer_list<Point> unit, Rgba color, Canvas::Mode mode = Canvas::Mode::Paint) {
    std::vector<Point> points;
    for (const Point& p : unit) points.push_back(At(p.x, p.y));
    canvas_.FillPolygon(points, color, mode);
  }
  void Polygon(const std::vector<Point>& unit, Rgba color, Canvas::Mode mode = Canvas::Mode::Paint) {
    std::vector<Point> points;
    for (const Point& p : unit) points.push_back(At(p.x, p.y));
    canvas_.FillPolygon(points, color, mode);
  }
  // Ellipses are not turned: every one used is round or upright.
  void Ellipse(float cx, float cy, float rx, float ry, Rgba color, Canvas::Mode mode = Canvas::Mode::Paint) {
    const Point centre = At(cx, cy);
    canvas_.FillEllipse(centre, rx * area_.width, ry * area_.height, color, mode);
  }
  void Rect(float x, float y, float w, float h, float radius, Rgba color, Canvas::Mode mode = Canvas::Mode::Paint) {
    const Point corner = At(x, y);
    canvas_.FillRoundBox({corner.x, corner.y, w * area_.width, h * area_.height}, radius * area_.width, color, mode);
  }
  void Ring(float cx, float cy, float outer, float inner, Rgba color) {
    Ellipse(cx, cy, outer, outer, color);
    Ellipse(cx, cy, inner, inner, color, Canvas::Mode::Erase);
  }

 private:
  Canvas& canvas_;
  Box area_;
  float turn_;
};

// A star of points tips around (cx, cy), outer and inner radii in units.
inline std::vector<Point> Star(float cx, float cy, int points, float outer, float inner, float start = -std::numbers::pi_v<float> / 2) {
  std::vector<Point> star;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = start + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
    const float radius = i % 2 == 0 ? outer : inner;
    star.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
  }
  return star;
}

}  // namespace artgen

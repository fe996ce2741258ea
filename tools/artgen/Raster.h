#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/sdl/SdlHandles.h"

namespace artgen {

// A colour with straight alpha, each channel 0..1.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
};

// Mixes two colours: t = 0 gives a, t = 1 gives b.
[[nodiscard]] Rgba Mix(Rgba a, Rgba b, float t);
// The colour with its red, green and blue scaled by factor (clamped).
[[nodiscard]] Rgba Shade(Rgba color, float factor);

struct Point {
  float x = 0;
  float y = 0;
};

struct Box {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// A picture being drawn: coordinates are in pixels of the finished picture,
// origin top left, but every shape is filled on a grid oversample times
// finer and the grid is averaged down at the end, which smooths the edges.
// Shapes are filled span by span (one or two spans a row for a box or an
// ellipse, the even-odd rule for a polygon), so a picture costs its area, not
// its area times its shapes. Single-threaded.
class Canvas {
 public:
  Canvas(int width, int height, int oversample);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }

  // Paints a colour over what is there; Erase takes coverage away instead.
  enum class Mode { Paint, Erase };

  void FillPolygon(std::span<const Point> points, Rgba color, Mode mode = Mode::Paint);
  void FillEllipse(Point centre, float radiusX, float radiusY, Rgba color, Mode mode = Mode::Paint);
  void FillRoundBox(const Box& box, float radius, Rgba color, Mode mode = Mode::Paint);
  // A box whose colour runs from top to bottom.
  void FillRoundBoxGradient(const Box& box, float radius, Rgba top, Rgba bottom);
  // The band of width inside the edge of a rounded box.
  void StrokeRoundBox(const Box& box, float radius, float width, Rgba color);
  // Paints an ARGB8888 surface's alpha in the colour, its top left corner
  // at x, y and scaled by scale (sampled bilinearly).
  void PaintMask(const SDL_Surface& argb, float x, float y, float scale, Rgba color);
  // Paints an ARGB8888 surface as it is, scaled into the box.
  void PaintPicture(const SDL_Surface& argb, const Box& box);

  // The finished picture, ARGB8888.
  [[nodiscard]] engine::sdl::UniqueSurface Finish() const;

  [[nodiscard]] int Oversample() const { return oversample_; }

 private:
  // Covers grid cells [x0, x1) of grid row y.
  void Span(int y, float x0, float x1, Rgba color, Mode mode);
  void Blend(size_t index, Rgba color, float coverage, Mode mode);
  [[nodiscard]] int Rows() const { return height_ * oversample_; }
  [[nodiscard]] int Columns() const { return width_ * oversample_; }

  int width_;
  int height_;
  int oversample_;
  // Premultiplied RGBA, row by row, on the fine grid.
  std::vector<float> pixels_;
};

}  // namespace artgen

/*
 * Draws filled shapes, masks and pictures into a grid of float cells, oversample cells to a final
 * pixel each way, and averages that grid down to an ARGB surface. Shape calls take final-pixel
 * coordinates, work out where each grid row crosses the shape and hand that stretch to Span, which
 * clips it and passes cells to Blend; masks and pictures visit their cells directly. Cells hold
 * colour already multiplied by alpha, so painting and erasing are plain scaling and adding. Each
 * call works on what earlier calls left, so drawing order decides what lies on top. Finish only
 * reads the grid.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The span [x0, x1) of a rounded box's row at height y (final pixels);
// false where the row misses the box.
bool RoundBoxSpan(const Box& box, float radius, float y, float& x0, float& x1) {
  if (y < box.y || y >= box.y + box.height) return false;
  // A radius over half the shorter side would make the corner zones overlap; a 20 by 10 box asked
  // for radius 8 gets 5.
  radius = std::min({radius, box.width / 2, box.height / 2});
  float inset = 0;
  const float top = box.y + radius;
  const float bottom = box.y + box.height - radius;
  if (radius > 0 && (y < top || y > bottom)) {
    const float dy = y < top ? top - y : y - bottom;
    // Circle equation for the corner: radius 5 with the row 3 into the corner zone gives 5 -
    // sqrt(25 - 9) = 1 pixel cut from each end. The max keeps rounding from handing sqrt a
    // negative number.
    inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
  }
  x0 = box.x + inset;
  x1 = box.x + box.width - inset;
  return x1 > x0;
}

}  // namespace

// t is not limited here, so callers keep it within 0..1; 0 gives a and 1 gives b.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Factors above 1 brighten until a channel reaches 1; alpha is left alone.
Rgba Shade(Rgba color, float factor) {
  return {Clamp01(color.r * factor), Clamp01(color.g * factor), Clamp01(color.b * factor), color.a};
}

// The buffer holds four floats a cell and starts fully transparent: 64 by 64 at oversample 4 is
// 256 by 256 cells, 262144 floats. Its size is computed from oversample_, which therefore has to
// be declared before pixels_.
Canvas::Canvas(int width, int height, int oversample)
    : width_(width),
      height_(height),
      oversample_(std::max(1, oversample)),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(oversample_) *
                  static_cast<size_t>(oversample_) * 4,
              0.0f) {}

// index counts cells, not floats, and is not checked, so callers clip to the grid first.
void Canvas::Blend(size_t index, Rgba color, float coverage, Mode mode) {
  float* pixel = &pixels_[index * 4];
  const float alpha = color.a * coverage;
  if (mode == Mode::Erase) {
    // All four channels shrink together, which keeps the colour premultiplied; the erasing
    // colour's own red, green and blue play no part.
    for (int c = 0; c < 4; ++c) pixel[c] *= 1 - alpha;
    return;
  }
  pixel[0] = color.r * alpha + pixel[0] * (1 - alpha);
  pixel[1] = color.g * alpha + pixel[1] * (1 - alpha);
  pixel[2] = color.b * alpha + pixel[2] * (1 - alpha);
  pixel[3] = alpha + pixel[3] * (1 - alpha);
}

// y is a grid row while x0 and x1 are final pixels, so only the x values are scaled here.
void Canvas::Span(int y, float x0, float x1, Rgba color, Mode mode) {
  if (y < 0 || y >= Rows()) return;
  const float scale = static_cast<float>(oversample_);
  // A cell is covered when its centre lies in the span.
  const int first = std::max(0, static_cast<int>(std::ceil(x0 * scale - 0.5f)));
  // The end is exclusive: at oversample 4, a span from 1.0 to 1.5 covers cells 4 and 5. Two spans
  // meeting at one x share no cell, so translucent colour is not blended twice along the seam.
  const int last = std::min(Columns(), static_cast<int>(std::ceil(x1 * scale - 0.5f)));
  const size_t row = static_cast<size_t>(y) * static_cast<size_t>(Columns());
  for (int x = first; x < last; ++x) Blend(row + static_cast<size_t>(x), color, 1, mode);
}

// Even-odd fill: the outline closes itself from last point to first, and areas it encloses twice
// stay empty.
void Canvas::FillPolygon(std::span<const Point> points, Rgba color, Mode mode) {
  if (points.size() < 3) return;
  const float scale = static_cast<float>(oversample_);
  std::vector<float> crossings;
  for (int y = 0; y < Rows(); ++y) {
    const float cy = (static_cast<float>(y) + 0.5f) / scale;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      // Counting only one end as inclusive makes a vertex lying exactly on the row count once
      // where the outline passes through it. Level edges are skipped too, so the division below
      // never meets a zero height.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      crossings.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit: 1, 3, 5, 8 fills 1 to 3 and 5 to 8, which is how
    // concave shapes keep their gaps.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) Span(y, crossings[i], crossings[i + 1], color, mode);
  }
}

void Canvas::FillEllipse(Point centre, float radiusX, float radiusY, Rgba color, Mode mode) {
  if (radiusX <= 0 || radiusY <= 0) return;
  const float scale = static_cast<float>(oversample_);
  const int top = std::max(0, static_cast<int>((centre.y - radiusY) * scale));
  const int bottom = std::min(Rows(), static_cast<int>((centre.y + radiusY) * scale) + 1);
  for (int y = top; y < bottom; ++y) {
    const float dy = ((static_cast<float>(y) + 0.5f) / scale - centre.y) / radiusY;
    // The row range is rounded outwards, so its end rows can miss the ellipse; this drops them and
    // keeps the root below real.
    if (dy * dy >= 1) continue;
    const float half = radiusX * std::sqrt(1 - dy * dy);
    Span(y, centre.x - half, centre.x + half, color, mode);
  }
}

void Canvas::FillRoundBox(const Box& box, float radius, Rgba color, Mode mode) {
  const float scale = static_cast<float>(oversample_);
  // Truncation can start one row too early; RoundBoxSpan turns down a row whose centre is above
  // the box.
  for (int y = std::max(0, static_cast<int>(box.y * scale)); y < Rows(); ++y) {
    const float cy = (static_cast<float>(y) + 0.5f) / scale;
    if (cy >= box.y + box.height) break;
    float x0 = 0, x1 = 0;
    if (RoundBoxSpan(box, radius, cy, x0, x1)) Span(y, x0, x1, color, mode);
  }
}

void Canvas::FillRoundBoxGradient(const Box& box, float radius, Rgba top, Rgba bottom) {
  const float scale = static_cast<float>(oversample_);
  for (int y = std::max(0, static_cast<int>(box.y * scale)); y < Rows(); ++y) {
    const float cy = (static_cast<float>(y) + 0.5f) / scale;
    if (cy >= box.y + box.height) break;
    float x0 = 0, x1 = 0;
    // The blend runs over the whole box height, corners included: 2.5 pixels down a box 10 high
    // gives a quarter of the way to bottom.
    const float t = box.height > 0 ? Clamp01((cy - box.y) / box.height) : 0;
    if (RoundBoxSpan(box, radius, cy, x0, x1)) Span(y, x0, x1, Mix(top, bottom, t), Mode::Paint);
  }
}

// Paints only the border cells, in one pass, so whatever is already inside the frame stays. The
// border grows inwards from the box's edge.
void Canvas::StrokeRoundBox(const Box& box, float radius, float width, Rgba color) {
  const Box inner{box.x + width, box.y + width, box.width - 2 * width, box.height - 2 * width};
  // Reducing the radius by the width gives both corner arcs the same centre, so the border keeps
  // its thickness round the bend.
  const float innerRadius = std::max(0.0f, radius - width);
  const float scale = static_cast<float>(oversample_);
  for (int y = std::max(0, static_cast<int>(box.y * scale)); y < Rows(); ++y) {
    const float cy = (static_cast<float>(y) + 0.5f) / scale;
    if (cy >= box.y + box.height) break;
    float x0 = 0, x1 = 0;
    if (!RoundBoxSpan(box, radius, cy, x0, x1)) continue;
    float i0 = 0, i1 = 0;
    // Rows through the inner box get a left and a right piece; rows above or below it, or a border
    // too thick to leave an inside, are filled right across.
    if (inner.width > 0 && inner.height > 0 && RoundBoxSpan(inner, innerRadius, cy, i0, i1)) {
      Span(y, x0, i0, color, Mode::Paint);
      Span(y, i1, x1, color, Mode::Paint);
    } else {
      Span(y, x0, x1, color, Mode::Paint);
    }
  }
}

// Uses only the surface's alpha, as coverage for color. The surface must have 32-bit pixels with
// alpha in the top byte, and scale, the final pixels per source pixel, must be above zero because
// it divides.
void Canvas::PaintMask(const SDL_Surface& argb, float x, float y, float scale, Rgba color) {
  const float grid = static_cast<float>(oversample_);
  const auto* source = static_cast<const Uint8*>(argb.pixels);
  auto alphaAt = [&](int sx, int sy) -> float {
    // Reading outside the mask as transparent lets its borders fade instead of repeating the edge
    // pixels.
    if (sx < 0 || sy < 0 || sx >= argb.w || sy >= argb.h) return 0;
    const auto* pixel = reinterpret_cast<const Uint32*>(source + static_cast<ptrdiff_t>(sy) * argb.pitch) + sx;
    return static_cast<float>((*pixel >> 24) & 0xff) / 255.0f;
  };
  const int left = std::max(0, static_cast<int>(x * grid));
  const int top = std::max(0, static_cast<int>(y * grid));
  const int right = std::min(Columns(), static_cast<int>((x + static_cast<float>(argb.w) * scale) * grid) + 1);
  const int bottom = std::min(Rows(), static_cast<int>((y + static_cast<float>(argb.h) * scale) * grid) + 1);
  for (int gy = top; gy < bottom; ++gy) {
    // Maps the cell's centre back to the source, where pixel centres sit at whole numbers after
    // the half is taken off. With oversample 1, y 0 and scale 2, row 0 gives -0.25: a quarter from
    // outside and three quarters from source row 0. That is why floor is used, as truncation would
    // give 0.
    const float sy = ((static_cast<float>(gy) + 0.5f) / grid - y) / scale - 0.5f;
    const int sy0 = static_cast<int>(std::floor(sy));
    const float fy = sy - static_cast<float>(sy0);
    for (int gx = left; gx < right; ++gx) {
      const float sx = ((static_cast<float>(gx) + 0.5f) / grid - x) / scale - 0.5f;
      const int sx0 = static_cast<int>(std::floor(sx));
      const float fx = sx - static_cast<float>(sx0);
      const float a = (alphaAt(sx0, sy0) * (1 - fx) + alphaAt(sx0 + 1, sy0) * fx) * (1 - fy) +
                      (alphaAt(sx0, sy0 + 1) * (1 - fx) + alphaAt(sx0 + 1, sy0 + 1) * fx) * fy;
      if (a > 0) Blend(static_cast<size_t>(gy) * static_cast<size_t>(Columns()) + static_cast<size_t>(gx), color, a, Mode::Paint);
    }
  }
}

// Stretches the picture to the box by nearest pixel, each axis on its own. An empty box yields no
// cells, so its zero size is never divided by.
void Canvas::PaintPicture(const SDL_Surface& argb, const Box& box) {
  const float grid = static_cast<float>(oversample_);
  const auto* source = static_cast<const Uint8*>(argb.pixels);
  const int left = std::max(0, static_cast<int>(box.x * grid));
  const int top = std::max(0, static_cast<int>(box.y * grid));
  const int right = std::min(Columns(), static_cast<int>((box.x + box.width) * grid));
  const int bottom = std::min(Rows(), static_cast<int>((box.y + box.height) * grid));
  for (int gy = top; gy < bottom; ++gy) {
    const int sy = std::clamp(static_cast<int>(((static_cast<float>(gy) + 0.5f) / grid - box.y) / box.height *
                                               static_cast<float>(argb.h)),
                              0, argb.h - 1);
    for (int gx = left; gx < right; ++gx) {
      const int sx = std::clamp(static_cast<int>(((static_cast<float>(gx) + 0.5f) / grid - box.x) / box.width *
                                                 static_cast<float>(argb.w)),
                                0, argb.w - 1);
      const Uint32 value = reinterpret_cast<const Uint32*>(source + static_cast<ptrdiff_t>(sy) * argb.pitch)[sx];
      // The picture's colours are taken as not multiplied by alpha, since Blend does that itself.
      const Rgba color{static_cast<float>((value >> 16) & 0xff) / 255.0f, static_cast<float>((value >> 8) & 0xff) / 255.0f,
                       static_cast<float>(value & 0xff) / 255.0f, static_cast<float>((value >> 24) & 0xff) / 255.0f};
      if (color.a > 0) Blend(static_cast<size_t>(gy) * static_cast<size_t>(Columns()) + static_cast<size_t>(gx), color, 1, Mode::Paint);
    }
  }
}

engine::sdl::UniqueSurface Canvas::Finish() const {
  engine::sdl::UniqueSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
  // On failure the caller gets the null surface.
  if (!surface) return surface;
  const size_t columns = static_cast<size_t>(Columns());
  const float cells = static_cast<float>(oversample_ * oversample_);
  auto* out = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<Uint32*>(out + static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < width_; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < oversample_; ++dy) {
        const size_t base = (static_cast<size_t>(y * oversample_ + dy) * columns + static_cast<size_t>(x * oversample_)) * 4;
        for (int dx = 0; dx < oversample_; ++dx) {
          for (int c = 0; c < 4; ++c) sum[c] += pixels_[base + static_cast<size_t>(dx) * 4 + static_cast<size_t>(c)];
        }
      }
      const float alpha = sum[3] / cells;
      // The surface wants plain colour, so the averaged alpha is divided out again. With one of
      // four cells opaque white, alpha averages 0.25 and is stored as 64, while the colour returns
      // to 255; empty cells thus thin an edge without darkening it.
      auto channel = [&](float premultiplied) {
        const float straight = alpha > 0 ? premultiplied / cells / alpha : 0;
        return static_cast<Uint32>(std::lround(Clamp01(straight) * 255.0f));
      };
      const auto a = static_cast<Uint32>(std::lround(Clamp01(alpha) * 255.0f));
      row[x] = (a << 24) | (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
    }
  }
  return surface;
}

}  // namespace artgen

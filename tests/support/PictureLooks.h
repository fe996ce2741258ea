#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/Sprite.h"
#include "engine/sdl/SdlHandles.h"

namespace testsupport {

// How a picture looks at a glance, in two parts: its colouring (the frame
// shrunk to a few cells a side, each the average colour over it,
// alpha-weighted so that what is see-through counts as nothing) and its
// shape (the brightness over a finer grid, measured against its own mean
// and spread, so that one drawing in another colour has one shape). Two
// pictures of one shape and colouring are one picture to a player; one shape
// in two colourings is one thing at two grades.
class PictureLooks {
 public:
  static constexpr int kCells = 8;
  using Look = std::array<float, kCells * kCells * 3>;
  // The difference of two looks (0 to 1) under which a player takes them
  // for one colouring.
  static constexpr float kAlike = 0.08f;

  // The sprite's look, or nullptr for a sprite without a readable picture.
  const Look* LookOf(const engine::Sprite& sprite) {
    const std::string key = sprite.File().string() + "#" + std::to_string(sprite.Frame().x) + "," +
                            std::to_string(sprite.Frame().y) + "," + std::to_string(sprite.Frame().width) + "," +
                            std::to_string(sprite.Frame().height);
    if (const auto known = looks_.find(key); known != looks_.end()) return &known->second;
    const SDL_Surface* sheet = Sheet(sprite);
    if (!sheet || sprite.Frame().width <= 0 || sprite.Frame().height <= 0) return nullptr;
    return &looks_.emplace(key, Shrink(*sheet, sprite.Frame())).first->second;
  }

  // The sprite's shape: its brightness (alpha-weighted) over a finer grid,
  // less its own mean and over its own spread, so that a picture in another
  // colour or grade of brightness has the same shape; nullptr as LookOf.
  static constexpr int kShapeCells = 12;
  using Shape = std::array<float, kShapeCells * kShapeCells>;
  // The mean difference of two shapes (in spreads) under which a player takes
  // them for one picture in two colours.
  static constexpr float kSameShape = 0.045f;
  // Below the top part of the picture, when that part holds a caption.
  const Shape* ShapeOf(const engine::Sprite& sprite, float skipTop = 0) {
    const std::string key = sprite.File().string() + "#" + std::to_string(sprite.Frame().x) + "," +
                            std::to_string(sprite.Frame().y) + "-" + std::to_string(skipTop);
    if (const auto known = shapes_.find(key); known != shapes_.end()) return &known->second;
    const SDL_Surface* sheet = Sheet(sprite);
    engine::PixelRect frame = sprite.Frame();
    const int skip = static_cast<int>(static_cast<float>(frame.height) * skipTop);
    frame.y += skip;
    frame.height -= skip;
    if (!sheet || frame.width <= 0 || frame.height <= 0) return nullptr;
    return &shapes_.emplace(key, Outline(*sheet, frame)).first->second;
  }
  [[nodiscard]] static float ShapeDistance(const Shape& a, const Shape& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
  }

  // The largest difference of a cell's colour (the mean of its channels'),
  // so that one part drawn in another colour (a medal's metal) tells two
  // pictures apart however much else they share.
  [[nodiscard]] static float Distance(const Look& a, const Look& b) {
    float largest = 0;
    for (size_t cell = 0; cell < a.size(); cell += 3) {
      const float difference =
          (std::fabs(a[cell] - b[cell]) + std::fabs(a[cell + 1] - b[cell + 1]) + std::fabs(a[cell + 2] - b[cell + 2])) / 3;
      largest = std::max(largest, difference);
    }
    return largest;
  }
  [[nodiscard]] static bool Alike(const Look& a, const Look& b) { return Distance(a, b) < kAlike; }

 private:
  const SDL_Surface* Sheet(const engine::Sprite& sprite) {
    if (sprite.IsPlaceholder()) return nullptr;
    auto& sheet = sheets_[sprite.File().string()];
    if (!sheet) {
      engine::sdl::UniqueSurface loaded(IMG_Load(sprite.File().c_str()));
      if (loaded) sheet.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return sheet.get();
  }

  static Look Shrink(const SDL_Surface& sheet, const engine::PixelRect& frame) {
    Look look{};
    std::array<float, kCells * kCells> counts{};
    const int right = std::min(frame.x + frame.width, sheet.w);
    const int bottom = std::min(frame.y + frame.height, sheet.h);
    for (int y = std::max(0, frame.y); y < bottom; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet.pixels) +
                                                        static_cast<ptrdiff_t>(y) * sheet.pitch);
      const int cy = (y - frame.y) * kCells / frame.height;
      for (int x = std::max(0, frame.x); x < right; ++x) {
        const int cx = (x - frame.x) * kCells / frame.width;
        const Uint32 pixel = row[x];
        const float alpha = static_cast<float>((pixel >> 24) & 0xff) / 255.0f;
        const size_t cell = static_cast<size_t>(cy * kCells + cx);
        look[cell * 3] += alpha * static_cast<float>((pixel >> 16) & 0xff) / 255.0f;
        look[cell * 3 + 1] += alpha * static_cast<float>((pixel >> 8) & 0xff) / 255.0f;
        look[cell * 3 + 2] += alpha * static_cast<float>(pixel & 0xff) / 255.0f;
        counts[cell] += 1;
      }
    }
    for (size_t cell = 0; cell < counts.size(); ++cell) {
      if (counts[cell] == 0) continue;
      for (size_t c = 0; c < 3; ++c) look[cell * 3 + c] /= counts[cell];
    }
    return look;
  }

  static Shape Outline(const SDL_Surface& sheet, const engine::PixelRect& frame) {
    Shape shape{};
    std::array<float, kShapeCells * kShapeCells> counts{};
    const int right = std::min(frame.x + frame.width, sheet.w);
    const int bottom = std::min(frame.y + frame.height, sheet.h);
    for (int y = std::max(0, frame.y); y < bottom; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sheet.pixels) +
                                                        static_cast<ptrdiff_t>(y) * sheet.pitch);
      const int cy = (y - frame.y) * kShapeCells / frame.height;
      for (int x = std::max(0, frame.x); x < right; ++x) {
        const int cx = (x - frame.x) * kShapeCells / frame.width;
        const Uint32 pixel = row[x];
        const float alpha = static_cast<float>((pixel >> 24) & 0xff) / 255.0f;
        const float light = (0.3f * static_cast<float>((pixel >> 16) & 0xff) +
                             0.59f * static_cast<float>((pixel >> 8) & 0xff) + 0.11f * static_cast<float>(pixel & 0xff)) /
                            255.0f;
        const size_t cell = static_cast<size_t>(cy * kShapeCells + cx);
        shape[cell] += alpha * light;
        counts[cell] += 1;
      }
    }
    float mean = 0;
    for (size_t cell = 0; cell < shape.size(); ++cell) {
      if (counts[cell] > 0) shape[cell] /= counts[cell];
      mean += shape[cell];
    }
    mean /= static_cast<float>(shape.size());
    float spread = 0;
    for (const float value : shape) spread += (value - mean) * (value - mean);
    spread = std::sqrt(spread / static_cast<float>(shape.size()));
    for (float& value : shape) value = spread > 0 ? (value - mean) / spread : 0;
    return shape;
  }

  std::map<std::string, engine::sdl::UniqueSurface> sheets_;
  std::map<std::string, Look> looks_;
  std::map<std::string, Shape> shapes_;
};

}  // namespace testsupport

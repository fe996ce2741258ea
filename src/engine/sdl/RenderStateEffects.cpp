/*
 * Computes the grey and white looks for a single float colour and for a whole surface of packed
 * 32-bit pixels, using the same luma weights in both, so a tint and a texture agree. Alpha passes
 * through both. A separate helper hashes a name into a repeatable light tint.
 */
#include "engine/sdl/RenderStateEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {
namespace {

// Rec. 601 luma weights, as greyscale shaders of game engines use them.
constexpr float kRed = 0.299f;
constexpr float kGreen = 0.587f;
constexpr float kBlue = 0.114f;

}  // namespace

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

Color ApplyState(Color color, RenderState state) {
  switch (state) {
    case RenderState::Normal:
      return color;
    case RenderState::Grey: {
      const float grey = color.r * kRed + color.g * kGreen + color.b * kBlue;
      return {grey, grey, grey, color.a};
    }
    case RenderState::White:
      return {1, 1, 1, color.a};
  }
  // A state not listed above leaves the colour as it is.
  return color;
}

void ApplyState(SDL_Surface& surface, RenderState state) {
  // The masks and shifts below fit only ARGB8888, so other formats are left untouched.
  if (state == RenderState::Normal || surface.format->format != SDL_PIXELFORMAT_ARGB8888) return;
  if (SDL_LockSurface(&surface) != 0) return;
  for (int y = 0; y < surface.h; ++y) {
    // Rows lie pitch bytes apart, which can exceed w * 4, so the offset is added in bytes before
    // the cast.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const uint32_t pixel = row[x];
      const uint32_t alpha = pixel & 0xff000000u;
      uint32_t value = 0xff;
      if (state == RenderState::Grey) {
        const float r = static_cast<float>((pixel >> 16) & 0xff);
        const float g = static_cast<float>((pixel >> 8) & 0xff);
        const float b = static_cast<float>(pixel & 0xff);
        // Pure red gives 255 * 0.299 = 76.245, stored as 76 in all three colour channels.
        value = static_cast<uint32_t>(std::lround(std::min(255.0f, r * kRed + g * kGreen + b * kBlue)));
      }
      row[x] = alpha | (value << 16) | (value << 8) | value;
    }
  }
  SDL_UnlockSurface(&surface);
}

Color PlaceholderTint(std::string_view spriteName) {
  // FNV-1a: stable across runs and platforms, unlike std::hash.
  uint32_t hash = 2166136261u;
  for (const char c : spriteName) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  // Light channels (0.55..0.95) keep the dark name text readable on the box.
  auto channel = [&](int shift) { return 0.55f + static_cast<float>((hash >> shift) & 0xff) / 255.0f * 0.4f; };
  return {channel(0), channel(8), channel(16), 1};
}

}  // namespace engine::sdl

#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <string_view>

#include "engine/Material.h"
#include "engine/Math.h"

namespace engine::sdl {

// The grey and white materials done on the CPU, as SDL has no shaders: grey
// keeps each pixel's luminance, white keeps only its alpha. Applied once to a
// texture's pixels when it is made, and to the tint of every draw.

// The tint colour a draw uses in a state (alpha unchanged).
[[nodiscard]] Color ApplyState(Color color, RenderState state);

// Rewrites an ARGB8888 surface's pixels in place for the state.
void ApplyState(SDL_Surface& argb8888, RenderState state);

// The tint of the placeholder box drawn for a sprite with no picture: a light
// colour derived from its name, so different missing pictures tell apart and
// one picture looks the same in every run.
[[nodiscard]] Color PlaceholderTint(std::string_view spriteName);

// 0..1 to 0..255, rounded and clamped.
[[nodiscard]] Uint8 ToByte(float channel);

}  // namespace engine::sdl

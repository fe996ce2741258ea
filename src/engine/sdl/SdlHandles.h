/*
 * Gives std::unique_ptr a single deleter type whose overloads choose the matching SDL or SDL_ttf
 * release call from the pointer's type.
 */
#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <memory>

namespace engine::sdl {

// Owning pointers for SDL objects, so every early return frees them.
struct SdlDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  // Destroying a renderer also frees its textures, so a UniqueTexture must be reset before the
  // renderer it came from.
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using UniqueSurface = std::unique_ptr<SDL_Surface, SdlDeleter>;
using UniqueTexture = std::unique_ptr<SDL_Texture, SdlDeleter>;
using UniqueRenderer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using UniqueWindow = std::unique_ptr<SDL_Window, SdlDeleter>;
using UniqueFont = std::unique_ptr<TTF_Font, SdlDeleter>;

}  // namespace engine::sdl

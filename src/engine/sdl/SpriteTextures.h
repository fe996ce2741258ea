#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <map>
#include <string>
#include <utility>

#include "engine/Material.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {
class Sprite;
}

namespace engine::sdl {

// The textures of sprite pictures, one per file and render state (the grey
// and white states are baked into their own copy of the pixels). A file that
// cannot be read is reported once and remembered, so the caller draws its
// placeholder every frame without retrying. Owned by the renderer; its
// textures belong to the SDL renderer they were made with. Main thread.
class SpriteTextures {
 public:
  // nullptr when the picture cannot be read.
  [[nodiscard]] SDL_Texture* Get(SDL_Renderer& renderer, const Sprite& sprite, RenderState state);
  void Clear() { textures_.clear(); }

 private:
  [[nodiscard]] static UniqueTexture Load(SDL_Renderer& renderer, const Sprite& sprite, RenderState state);

  std::map<std::pair<std::string, RenderState>, UniqueTexture> textures_;
};

}  // namespace engine::sdl

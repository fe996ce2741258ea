/*
 * Loads sprite pictures into textures on first use and caches them by file path and render state.
 * Get answers from the map where it can; otherwise Load reads, converts, applies the state and
 * uploads.
 */
#include "engine/sdl/SpriteTextures.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/sdl/ImageLibrary.h"
#include "engine/sdl/RenderStateEffects.h"

namespace engine::sdl {

SDL_Texture* SpriteTextures::Get(SDL_Renderer& renderer, const Sprite& sprite, RenderState state) {
  auto key = std::make_pair(sprite.File().string(), state);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
  UniqueTexture texture = Load(renderer, sprite, state);
  SDL_Texture* raw = texture.get();
  // A null texture is stored too, so a failed picture is found by the lookup above next time and
  // is neither loaded nor logged again until Clear.
  textures_.emplace(std::move(key), std::move(texture));
  return raw;
}

UniqueTexture SpriteTextures::Load(SDL_Renderer& renderer, const Sprite& sprite, RenderState state) {
  std::string error;
  const ImageLibrary* images = ImageLibrary::Open(&error);
  UniqueSurface loaded(images ? images->Load(sprite.File().c_str()) : nullptr);
  if (!loaded) {
    // Without the image library the reason is already in error; IMG_GetError may be called only
    // once the library is there.
    if (images) error = IMG_GetError();
    Log::Warning(sprite.File().string() + ": cannot read the picture (" + error + "); drawn as a placeholder");
    return nullptr;
  }
  // One fixed format with alpha, whatever the file held, before the state changes the pixels.
  UniqueSurface pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!pixels) {
    Log::Warning(sprite.File().string() + ": cannot convert the picture (" + SDL_GetError() + ")");
    return nullptr;
  }
  ApplyState(*pixels, state);
  UniqueTexture texture(SDL_CreateTextureFromSurface(&renderer, pixels.get()));
  if (!texture) {
    Log::Warning(sprite.File().string() + ": cannot make a texture (" + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace engine::sdl

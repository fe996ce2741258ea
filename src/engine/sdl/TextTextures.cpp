#include "engine/sdl/TextTextures.h"

#include "engine/Log.h"
#include "engine/sdl/FontSet.h"

namespace engine::sdl {

std::optional<TextTextures::Entry> TextTextures::Get(SDL_Renderer& renderer, FontSet& fonts, const std::string& utf8,
                                                     int pixelSize) {
  auto key = std::make_pair(utf8, pixelSize);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TTF_Font* font = fonts.At(pixelSize);
    if (!font) return std::nullopt;
    Cached cached;
    UniqueSurface surface(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) {
      cached.texture.reset(SDL_CreateTextureFromSurface(&renderer, surface.get()));
      cached.width = surface->w;
      cached.height = surface->h;
    } else {
      // Remembered as empty so a text the font cannot draw is not retried each frame.
      Log::Warning("cannot draw the text \"" + utf8 + "\": " + TTF_GetError());
    }
    if (cached.texture) {
      SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
      // Drawn a pixel or two wider or narrower than made (see DrawText):
      // filtered, the glyphs keep their strokes even.
      SDL_SetTextureScaleMode(cached.texture.get(), SDL_ScaleModeLinear);
    }
    it = entries_.emplace(std::move(key), std::move(cached)).first;
  }
  it->second.lastUsed = frame_;
  if (!it->second.texture) return std::nullopt;
  return Entry{it->second.texture.get(), it->second.width, it->second.height};
}

void TextTextures::EndFrame() {
  ++frame_;
  if (frame_ % kKeepFrames != 0) return;
  std::erase_if(entries_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace engine::sdl

#pragma once

#include "engine/sdl/SdlLibraries.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

class FontSet;

// Rendered lines of text, white on transparent, so one texture serves every
// colour (the draw tints it). Keyed by text and pixel size; entries not drawn
// for a while are dropped, as counters and timers make new texts every
// second. Owned by the renderer; main thread.
class TextTextures {
 public:
  struct Entry {
    SDL_Texture* texture;
    int width;
    int height;
  };

  // Nothing when there is no usable font or the text renders to nothing.
  [[nodiscard]] std::optional<Entry> Get(SDL_Renderer& renderer, FontSet& fonts, const std::string& utf8,
                                         int pixelSize);
  // Call once per frame: ages the entries and drops the stale ones.
  void EndFrame();
  void Clear() { entries_.clear(); }

  // Frames an entry survives without being drawn.
  static constexpr int kKeepFrames = 90;

 private:
  struct Cached {
    UniqueTexture texture;
    int width = 0;
    int height = 0;
    long lastUsed = 0;
  };
  std::map<std::pair<std::string, int>, Cached> entries_;
  long frame_ = 0;
};

}  // namespace engine::sdl

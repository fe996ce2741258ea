#include "engine/sdl/SdlLibraries.h"

#include "engine/LateLibraries.h"

namespace engine::sdl {
namespace {

// The libraries by the prefix of their functions, with the names they are
// installed under (their sonames, stable across every 2.x release).
constexpr LateLibrary kLibraries[] = {
    {"TTF_", "libSDL2_ttf-2.0.so.0"},
    {"IMG_", "libSDL2_image-2.0.so.0"},
    {"Mix_", "libSDL2_mixer-2.0.so.0"},
    {"SDL_", "libSDL2-2.0.so.0"},
};

LateLibraries& Libraries() {
  static LateLibraries libraries(kLibraries);
  return libraries;
}

}  // namespace

void* ImportSdlSymbol(const char* name) noexcept { return Libraries().Import(name); }

bool AnySdlLibraryOpened() noexcept { return Libraries().AnyOpened(); }

}  // namespace engine::sdl

#include "engine/fonts/FontLibraries.h"

#include "engine/LateLibraries.h"

namespace engine::fonts {
namespace {

// HarfBuzz needs FreeType itself, so either prefix opening first is fine.
constexpr LateLibrary kLibraries[] = {
    {"FT_", "libfreetype.so.6"},
    {"hb_", "libharfbuzz.so.0"},
};

LateLibraries& Libraries() {
  static LateLibraries libraries(kLibraries);
  return libraries;
}

}  // namespace

void* ImportFontSymbol(const char* name) noexcept { return Libraries().Import(name); }

bool AnyFontLibraryOpened() noexcept { return Libraries().AnyOpened(); }

}  // namespace engine::fonts

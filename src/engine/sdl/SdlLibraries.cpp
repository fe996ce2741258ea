#include "engine/sdl/SdlLibraries.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::sdl {
namespace {

// The libraries by the prefix of their functions, with the names they are
// installed under (their sonames, stable across every 2.x release).
struct SdlLibrary {
  const char* prefix;
  const char* file;
};
constexpr SdlLibrary kLibraries[] = {
    {"TTF_", "libSDL2_ttf-2.0.so.0"},
    {"IMG_", "libSDL2_image-2.0.so.0"},
    {"Mix_", "libSDL2_mixer-2.0.so.0"},
    {"SDL_", "libSDL2-2.0.so.0"},
};
constexpr int kLibraryCount = static_cast<int>(sizeof kLibraries / sizeof kLibraries[0]);
std::atomic<bool> anyOpened{false};

[[noreturn]] void Missing(const char* what, const char* name) {
  const char* error = ::dlerror();
  std::fprintf(stderr, "cannot load %s for %s: %s\n", what, name, error ? error : "not found");
  std::abort();
}

// Opened once each, on the first call that needs it, however many threads
// ask at once. Lazy binding: only the functions the client calls are bound.
void* Library(int index) {
  static std::once_flag opened[kLibraryCount];
  static void* handles[kLibraryCount] = {};
  std::call_once(opened[index], [index] {
    anyOpened.store(true);
    handles[index] = ::dlopen(kLibraries[index].file, RTLD_LAZY | RTLD_LOCAL);
  });
  return handles[index];
}

}  // namespace

void* ImportSdlSymbol(const char* name) noexcept {
  for (int index = 0; index < kLibraryCount; ++index) {
    if (std::strncmp(name, kLibraries[index].prefix, std::strlen(kLibraries[index].prefix)) != 0) continue;
    void* library = Library(index);
    if (!library) Missing(kLibraries[index].file, name);
    void* function = ::dlsym(library, name);
    if (!function) Missing(name, kLibraries[index].file);
    return function;
  }
  Missing("a library", name);
}

bool AnySdlLibraryOpened() noexcept { return anyOpened.load(); }

}  // namespace engine::sdl

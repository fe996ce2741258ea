#include "engine/LateLibraries.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

[[noreturn]] void Missing(const char* what, const char* name) {
  const char* error = ::dlerror();
  std::fprintf(stderr, "cannot load %s for %s: %s\n", what, name, error ? error : "not found");
  std::abort();
}

}  // namespace

LateLibraries::LateLibraries(std::span<const LateLibrary> libraries) noexcept : libraries_(libraries) {
  if (libraries_.size() > kMaxLibraries) Missing("more libraries than a table holds", libraries_.front().file);
}

// Opened once each, on the first call that needs it, however many threads
// ask at once. Lazy binding: only the functions the client calls are bound.
void* LateLibraries::Open(int index) noexcept {
  std::call_once(opened_[index], [this, index] {
    anyOpened_.store(true);
    handles_[index] = ::dlopen(libraries_[static_cast<size_t>(index)].file, RTLD_LAZY | RTLD_LOCAL);
  });
  return handles_[index];
}

void* LateLibraries::Import(const char* name) noexcept {
  for (int index = 0; index < static_cast<int>(libraries_.size()); ++index) {
    const LateLibrary& library = libraries_[static_cast<size_t>(index)];
    if (std::strncmp(name, library.prefix, std::strlen(library.prefix)) != 0) continue;
    void* handle = Open(index);
    if (!handle) Missing(library.file, name);
    void* function = ::dlsym(handle, name);
    if (!function) Missing(name, library.file);
    return function;
  }
  Missing("a library", name);
}

}  // namespace engine

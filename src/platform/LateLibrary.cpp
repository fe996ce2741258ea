#include "platform/LateLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {

[[noreturn]] void Missing(const char* what, const char* name, const char* error) {
  std::fprintf(stderr, "cannot load %s for %s: %s\n", what, name, error != nullptr && *error ? error : "not found");
  std::abort();
}

}  // namespace

void* LateLibrary::Handle() noexcept {
  asked_.store(true);
  // Lazy binding: only the functions the program calls are ever bound.
  std::call_once(opened_, [this] {
    handle_ = ::dlopen(file_, RTLD_LAZY | RTLD_LOCAL);
    if (handle_ == nullptr) {
      const char* error = ::dlerror();
      error_ = error != nullptr ? error : "";
    } else if (afterOpen_ != nullptr) {
      afterOpen_(handle_, file_);
    }
  });
  return handle_;
}

void* LateLibrary::Symbol(const char* name) noexcept {
  void* library = Handle();
  if (library == nullptr) Missing(file_, name, error_.c_str());
  return Lookup(library, file_, name);
}

void* LateLibrary::Lookup(void* handle, const char* file, const char* name) noexcept {
  void* function = ::dlsym(handle, name);
  if (function == nullptr) Missing(name, file, ::dlerror());
  return function;
}

void LateLibrary::OpenInBackground() {
  if (asked_.exchange(true)) return;
  // Detached: a process that ends first waits in its exit for the loader
  // to finish, and the library is kept for the run either way.
  std::thread([this] { static_cast<void>(Handle()); }).detach();
}

}  // namespace platform

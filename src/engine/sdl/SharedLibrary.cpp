/*
 * Opens a library with dlopen and looks up its symbols, keeping failures as text. The handle is
 * never closed, so found functions outlive the object.
 */
#include "engine/sdl/SharedLibrary.h"

#include <dlfcn.h>

namespace engine::sdl {

SharedLibrary::SharedLibrary(std::string name) : name_(std::move(name)) {
  handle_ = ::dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = ::dlerror();
    error_ = why ? why : "cannot open " + name_;
  }
}

void* SharedLibrary::Symbol(const char* symbol) {
  if (!handle_) return nullptr;
  void* found = ::dlsym(handle_, symbol);
  if (!found) error_ = name_ + " has no " + symbol;
  return found;
}

}  // namespace engine::sdl

#pragma once

#include <string>

namespace engine::sdl {

// A shared library opened at run time rather than linked, so a run that
// never needs it does not map it (nor the libraries it pulls in). Once
// opened it stays for the run: what it made may outlive its users. Main
// thread.
class SharedLibrary {
 public:
  explicit SharedLibrary(std::string name);

  [[nodiscard]] bool Ok() const { return error_.empty(); }
  // Why the library or the last function asked for is missing.
  [[nodiscard]] const std::string& Error() const { return error_; }

  // Points `into` at the library's function `symbol`; false, with the
  // reason in Error(), when it has none.
  template <typename Function>
  bool Find(const char* symbol, Function& into) {
    void* found = Symbol(symbol);
    if (!found) return false;
    into = reinterpret_cast<Function>(found);
    return true;
  }

 private:
  [[nodiscard]] void* Symbol(const char* symbol);

  std::string name_;
  std::string error_;
  void* handle_ = nullptr;
};

// A table of a library's functions, filled by `fill` the first time it is
// asked for and kept for the run (one per table type); nullptr, with the
// reason in *error, when the library or one of the functions is missing.
template <typename Functions>
const Functions* OpenFunctions(const char* library, bool (*fill)(SharedLibrary&, Functions&), std::string* error) {
  struct Loaded {
    Functions functions;
    std::string error;
    bool ok = false;
  };
  static const Loaded loaded = [&] {
    Loaded made;
    SharedLibrary opened(library);
    made.ok = opened.Ok() && fill(opened, made.functions);
    if (!made.ok) made.error = opened.Error();
    return made;
  }();
  if (!loaded.ok) {
    if (error) *error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace engine::sdl

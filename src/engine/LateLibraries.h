#pragma once

#include <atomic>
#include <mutex>
#include <span>

namespace engine {

// A shared library opened the first time one of its functions is looked up.
// Its functions are told apart by their names' prefix ("SDL_", "FT_").
struct LateLibrary {
  const char* prefix;
  const char* file;  // the soname it is installed under
};

// A few libraries the client calls through pointers looked up on first use
// instead of linking them, so a process that never needs them never loads
// them nor what they pull in. Any thread.
class LateLibraries {
 public:
  static constexpr int kMaxLibraries = 8;
  // The table must outlive this (a constant array).
  explicit LateLibraries(std::span<const LateLibrary> libraries) noexcept;

  // The address of the named function, its library opened on first need;
  // ends the process with a message when the library or the function is
  // missing, as a missing library at start-up would.
  [[nodiscard]] void* Import(const char* name) noexcept;
  // Whether any of the libraries has been opened yet.
  [[nodiscard]] bool AnyOpened() const noexcept { return anyOpened_.load(); }

 private:
  void* Open(int index) noexcept;

  std::span<const LateLibrary> libraries_;
  std::once_flag opened_[kMaxLibraries];
  void* handles_[kMaxLibraries] = {};
  std::atomic<bool> anyOpened_{false};
};

}  // namespace engine

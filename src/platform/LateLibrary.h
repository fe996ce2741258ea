#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace platform {

// A shared library the program opens the first time it needs it rather than
// at start: the loader maps a library and everything it pulls in, binds and
// relocates them before `main`, which costs every process, even one that
// never calls into it. Opened once, by whichever thread asks first (others
// wait for it); `OpenInBackground` lets a thread of its own take that cost
// while the caller goes on. A library that cannot be opened, or a function
// missing from it, ends the process with a message naming it, as a missing
// library at start would. Made once for the run and never destroyed (a
// thread may still be opening it as the process ends), in the one file that
// uses the library.
class LateLibrary {
 public:
  // `file` is the library's soname; `afterOpen`, if any, runs once on the
  // opened library (its handle) before any of its functions is handed out.
  using AfterOpen = void (*)(void* handle, const char* file);
  explicit LateLibrary(const char* file, AfterOpen afterOpen = nullptr) noexcept
      : file_(file), afterOpen_(afterOpen) {}
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // The named function, the library opened first if it is not yet; ends the
  // process when either is missing. Any thread.
  [[nodiscard]] void* Symbol(const char* name) noexcept;

  // Starts opening the library on a thread of its own and returns at once;
  // nothing when it is open or being opened already.
  void OpenInBackground();

  // Whether anything has asked for the library yet (it may still be opening).
  [[nodiscard]] bool Asked() const noexcept { return asked_.load(); }

  // The named function of an opened library; ends the process when it is
  // missing.
  [[nodiscard]] static void* Lookup(void* handle, const char* file, const char* name) noexcept;

 private:
  void* Handle() noexcept;

  const char* file_;
  AfterOpen afterOpen_;
  std::once_flag opened_;
  std::atomic<bool> asked_{false};
  void* handle_ = nullptr;
  // dlerror's text is the opening thread's own: kept for the thread that
  // reports it.
  std::string error_;
};

}  // namespace platform

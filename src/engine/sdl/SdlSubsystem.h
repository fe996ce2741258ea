#pragma once

#include <cstdint>
#include <string>

namespace engine::sdl {

// Keeps SDL subsystems (video, audio, events) initialised while it lives.
// SDL counts nested inits, so the window, the mixer and tests may each hold
// one. Not copyable; main thread.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(uint32_t flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;

  [[nodiscard]] bool Ok() const { return ok_; }
  // Why the init failed; empty when it did not.
  [[nodiscard]] const std::string& Error() const { return error_; }

 private:
  uint32_t flags_;
  bool ok_;
  std::string error_;
};

// SDL2_ttf, with the same counting (TTF_Init and TTF_Quit nest).
class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;

  [[nodiscard]] bool Ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace engine::sdl

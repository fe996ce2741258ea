#pragma once

#include <SDL_image.h>

#include <string>

namespace engine::sdl {

// SDL2_image, opened the first time a picture is decoded or a screenshot
// saved rather than linked: a run that draws nothing (headless, or the
// benchmarks' frames without pixels) maps neither it nor its decoders
// (TIFF, WebP, JPEG and what they pull in). Each entry has the type of the
// function of the same name in SDL_image.h. Main thread.
struct ImageLibrary {
  decltype(&::IMG_Load) Load = nullptr;
  decltype(&::IMG_SavePNG) SavePNG = nullptr;

  // The library, opened once and kept for the run; nullptr, with the reason
  // in *error, when it or one of its functions is missing.
  [[nodiscard]] static const ImageLibrary* Open(std::string* error);
  // Whether it has been opened in this process (for tests).
  [[nodiscard]] static bool IsOpen();
};

}  // namespace engine::sdl

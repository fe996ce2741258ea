/*
 * Fills a table of SDL2_image entry points through OpenFunctions and keeps the resulting pointer,
 * which IsOpen tests against null.
 */
#include "engine/sdl/ImageLibrary.h"

#include "engine/sdl/SharedLibrary.h"

namespace engine::sdl {
namespace {

// The name the SDL2_image 2.x runtime package installs.
constexpr const char* kLibraryName = "libSDL2_image-2.0.so.0";

bool Fill(SharedLibrary& library, ImageLibrary& f) {
  // Stops at the first name not found, so the table is usable only when this returns true.
  return library.Find("IMG_Load", f.Load) && library.Find("IMG_SavePNG", f.SavePNG);
}

const ImageLibrary* opened = nullptr;

}  // namespace

const ImageLibrary* ImageLibrary::Open(std::string* error) {
  opened = OpenFunctions<ImageLibrary>(kLibraryName, Fill, error);
  return opened;
}

bool ImageLibrary::IsOpen() { return opened != nullptr; }

}  // namespace engine::sdl

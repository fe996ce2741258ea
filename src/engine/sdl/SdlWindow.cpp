#include "engine/sdl/SdlWindow.h"

#include "engine/Log.h"

namespace engine::sdl {

SdlWindow::SdlWindow(std::unique_ptr<SdlSubsystem> video, UniqueWindow window)
    : video_(std::move(video)), window_(std::move(window)), router_(window_.get()) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
  auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!video->Ok()) {
    Log::Error("no video driver for a window (" + video->Error() + "); run with --headless where there is no display");
    return nullptr;
  }
  UniqueWindow window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  Log::Info(std::string("window opened with the SDL video driver \"") + SDL_GetCurrentVideoDriver() + "\"");
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(video), std::move(window)));
}

int SdlWindow::PixelWidth() const {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
  return width;
}

int SdlWindow::PixelHeight() const {
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_.get(), &width, &height);
  return height;
}

void SdlWindow::PumpEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) router_.Handle(event, engine);
}

}  // namespace engine::sdl

/*
 * Opens the desktop window and feeds its events to the engine. Open starts the video subsystem,
 * rejects a driver that shows nothing, picks a size and creates the window, then hands both to the
 * constructor. After that PumpEvents is to be called each frame; it settles text input first and
 * then drains SDL's queue through the router.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/Log.h"

namespace engine::sdl {
namespace {

constexpr int kAspectWidth = 9;
constexpr int kAspectHeight = 16;

// The part of the first display that windows may take (without task bars),
// or its whole size where the desktop does not say.
std::optional<WindowSize> DisplayArea() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return std::nullopt;
  }
  return WindowSize{bounds.w, bounds.h};
}

// Shrinks a fitted window so that its frame (title bar, borders) fits too,
// once the window manager has said how big the frame is.
void FitFrame(SDL_Window& window, WindowSize area) {
  // The window keeps its size when SDL cannot tell the borders or reports none. Otherwise the
  // frame is taken off the area before fitting: 1920x1040 with a 37 pixel title bar leaves 1003 in
  // height, which gives a 564x1003 window.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(&window, &top, &left, &bottom, &right) != 0) return;
  if (top + bottom <= 0 && left + right <= 0) return;
  const WindowSize inside =
      WindowRules::LargestFitting({area.width - left - right, area.height - top - bottom}, kAspectWidth, kAspectHeight);
  if (inside.width <= 0) return;
  SDL_SetWindowSize(&window, inside.width, inside.height);
  SDL_SetWindowPosition(&window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

// The members are built in the order they are declared, so window_ is already filled when the
// router and the text input take its raw pointer. Destruction runs backwards: the window goes
// before the video subsystem it depends on.
SdlWindow::SdlWindow(std::unique_ptr<SdlSubsystem> video, UniqueWindow window)
    : video_(std::move(video)), window_(std::move(window)), router_(window_.get()), textInput_(window_.get()) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, std::optional<WindowSize> size) {
  auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!video->Ok()) {
    Log::Error("no display for a window (" + video->Error() + "); run with --headless --frames N instead");
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A driver without a visible window is accepted only if the hint asked for it by name; one that
  // SDL merely fell back to is an error.
  if (!WindowRules::DriverShowsWindow(driver, asked ? asked : "")) {
    Log::Error("no display for a window (SDL found only its \"" + driver +
               "\" video driver, which shows nothing); run with --headless --frames N instead, or set DISPLAY");
    return nullptr;
  }
  // A size given by the caller leaves the area empty, which skips both the fitting here and
  // FitFrame below.
  const std::optional<WindowSize> area = size ? std::nullopt : DisplayArea();
  WindowSize opened = size.value_or(kFallbackSize);
  if (area) {
    if (const WindowSize fitted = WindowRules::LargestFitting(*area, kAspectWidth, kAspectHeight); fitted.width > 0) {
      opened = fitted;
    }
  }
  UniqueWindow window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opened.width,
                                       opened.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  if (area) FitFrame(*window, *area);
  // Read back for the log, since FitFrame or the window manager may have changed the size asked
  // for.
  int width = 0, height = 0;
  SDL_GetWindowSize(window.get(), &width, &height);
  Log::Info("window \"" + title + "\" opened at " + std::to_string(width) + "x" + std::to_string(height) +
            " with the SDL video driver \"" + driver + "\"");
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(video), std::move(window)));
}

int SdlWindow::PixelWidth() const {
  // Pixels, not window points: on a high-DPI display the two differ, as the window is created with
  // SDL_WINDOW_ALLOW_HIGHDPI.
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
  // The focus as the last frame left it decides whether typing makes text.
  textInput_.Sync(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) router_.Handle(event, engine);
}

}  // namespace engine::sdl

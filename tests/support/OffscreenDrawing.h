#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/fonts/FreeTypeFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiModule.h"

namespace testsupport {

// Drawing for screenshot tests: the CJK font's metrics and the renderer's
// offscreen path, given to an engine's options before the engine is made.
// Without the font nothing is added and Ok() says so. Undoes the font
// metrics when it goes; declare it before the engine it draws for.
class OffscreenDrawing {
 public:
  OffscreenDrawing() : fonts_(std::make_shared<engine::sdl::FontSet>(engine::sdl::FontSettings {})) {}
  ~OffscreenDrawing() { engine::ui::FontMetrics::SetCurrent(nullptr); }
  OffscreenDrawing(const OffscreenDrawing&) = delete;
  OffscreenDrawing& operator=(const OffscreenDrawing&) = delete;

  void Into(engine::EngineOptions& options) {
    if (!fonts_->Ok()) return;
    engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::fonts::FreeTypeFontMetrics>(fonts_->Settings()));
    auto renderer = engine::sdl::SdlRenderer::CreateOffscreen(fonts_);
    renderer_ = renderer.get();
    options.renderer = std::move(renderer);
  }

  [[nodiscard]] bool Ok() const { return fonts_->Ok() && renderer_; }
  [[nodiscard]] std::string Error() const { return fonts_->Error(); }
  [[nodiscard]] engine::sdl::SdlRenderer* Renderer() const { return renderer_; }

  // Saves the last drawn frame; true when the file reads back as a picture.
  [[nodiscard]] bool Save(const std::filesystem::path& file) const {
    if (!renderer_) return false;
    std::filesystem::create_directories(file.parent_path());
    if (!renderer_->SaveScreenshot(file)) return false;
    engine::sdl::UniqueSurface picture(IMG_Load(file.c_str()));
    return picture != nullptr;
  }

 private:
  std::shared_ptr<engine::sdl::FontSet> fonts_;
  engine::sdl::SdlRenderer* renderer_ = nullptr;
};

// An engine on the clock over the project's resources, drawing through the
// drawing, with the UI toolkit installed.
inline std::unique_ptr<engine::Engine> MakeDrawingEngine(engine::ManualClock& clock, OffscreenDrawing& drawing) {
  engine::EngineOptions options;
  options.clock = &clock;
  options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
  drawing.Into(options);
  auto made = std::make_unique<engine::Engine>(std::move(options));
  engine::ui::InstallUi(*made);
  return made;
}

}  // namespace testsupport

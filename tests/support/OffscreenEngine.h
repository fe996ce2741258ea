#pragma once

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiModule.h"

namespace testsupport {

// An engine on the clock that draws with the SDL backend into an offscreen
// surface, in the real font (also installed as the current font metrics),
// over the project's resources, with the UI toolkit installed. The caller
// keeps the fonts as long as the engine and resets the font metrics after.
inline std::unique_ptr<engine::Engine> MakeOffscreenEngine(engine::ManualClock& clock,
                                                           const std::shared_ptr<engine::sdl::FontSet>& fonts,
                                                           engine::sdl::SdlRenderer*& renderer) {
  engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::sdl::TtfFontMetrics>(fonts));
  engine::EngineOptions options;
  options.clock = &clock;
  options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
  auto drawing = engine::sdl::SdlRenderer::CreateOffscreen(fonts);
  renderer = drawing.get();
  options.renderer = std::move(drawing);
  auto made = std::make_unique<engine::Engine>(std::move(options));
  engine::ui::InstallUi(*made);
  return made;
}

}  // namespace testsupport

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "client/ClientArguments.h"
#include "client/GameBoot.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ExceptionText.h"
#include "engine/FrameRunner.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/sdl/AudioDeviceFactory.h"
#include "engine/sdl/FontSet.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/fonts/FreeTypeFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UiModule.h"

namespace {

// The window's title: the game's name, as its login screen shows it.
constexpr const char* kGameTitle = "光野传说";

// Set from the signal handler; a lock-free atomic is safe there.
std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested.store(true); }

std::filesystem::path DefaultResourceFolder(const char* argv0) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) exe = std::filesystem::absolute(argv0, error);
  // The executable sits in <build>/src/client/, next to <build>/resources.
  return (exe.parent_path() / ".." / ".." / "resources").lexically_normal();
}

// The developer view of one UI template, in place of the game.
void ShowTemplate(const ClientOptions& options) {
  engine::GameObject::Create("GameStart");
  const auto* shown = engine::Resources::Load<engine::Template>(options.templatePath);
  if (!shown) {
    engine::Log::Error("no UI template at " + options.templatePath);
    return;
  }
  engine::Instantiate(*shown);
}

// A run that draws (a window, or a headless screenshot) measures texts with
// the font they are drawn with; a plain headless run keeps the engine's fixed
// metrics and opens no font. The fixed metrics come back when the run ends.
struct FontMetricsScope {
  FontMetricsScope(const engine::fonts::FontSettings& settings, bool draws) {
    if (draws) engine::ui::FontMetrics::SetCurrent(std::make_shared<engine::fonts::FreeTypeFontMetrics>(settings));
  }
  ~FontMetricsScope() { engine::ui::FontMetrics::SetCurrent(nullptr); }
};

int Run(const ClientOptions& options, const char* argv0) {
  engine::ManualClock headlessClock;
  engine::EngineOptions engineOptions;
  const std::filesystem::path resourceFolder =
      options.resourcesDir.empty() ? DefaultResourceFolder(argv0) : std::filesystem::path(options.resourcesDir);
  engineOptions.resourceRoot = resourceFolder;
  // A headless run draws only when a screenshot is asked for.
  engine::fonts::FontSettings fontSettings;
  if (!options.font.empty()) fontSettings.file = options.font;
  std::shared_ptr<engine::sdl::FontSet> fonts;
  if (!options.headless || !options.screenshot.empty()) fonts = std::make_shared<engine::sdl::FontSet>(fontSettings);
  std::unique_ptr<engine::sdl::SdlWindow> window;
  if (options.headless) {
    engineOptions.clock = &headlessClock;
    if (fonts) {
      engineOptions.renderer = engine::sdl::SdlRenderer::CreateOffscreen(fonts);
    } else {
      engineOptions.renderer = std::make_unique<engine::NullRenderer>(engine::NullRenderer::Keep::Nothing);
    }
  } else {
    window = engine::sdl::SdlWindow::Open(kGameTitle);
    if (!window) return EXIT_FAILURE;
    engineOptions.renderer = engine::sdl::SdlRenderer::CreateForWindow(window->Get(), fonts);
    if (!engineOptions.renderer) return EXIT_FAILURE;
    engineOptions.screenWidth = window->PixelWidth();
    engineOptions.screenHeight = window->PixelHeight();
  }
  engineOptions.audio = engine::sdl::OpenAudioDevice(options.headless);
  FontMetricsScope metrics(fontSettings, fonts != nullptr);

  GameBoot game;
  engine::Engine engine(std::move(engineOptions));
  engine::ui::InstallUi(engine);
  GameBoot::RegisterClasses(engine);
  if (!options.templatePath.empty()) {
    engine.Scenes().RegisterScene("Start", [&] { ShowTemplate(options); });
    engine.Scenes().LoadScene(0);
  } else {
    BootInputs inputs;
    inputs.options = options;
    inputs.resourceFolder = resourceFolder;
    if (!game.Boot(inputs)) {
      engine::Log::Error("the game did not start; see the errors above");
      return EXIT_FAILURE;
    }
  }

  if (options.headless) {
    engine::FrameRunner::RunHeadless(engine, headlessClock, *options.frames);
  } else {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    if (options.frames) {
      // A bounded windowed run: stop after the frames like after a signal.
      struct FrameLimit final : engine::FrameSystem {
        int left;
        explicit FrameLimit(int frames) : left(frames) {}
        void Tick() override {
          if (--left <= 0) stopRequested.store(true);
        }
      };
      engine.Loop().Emplace<FrameLimit>(engine::FramePhase::Render, *options.frames);
    }
    engine::FrameRunner::RunRealTime(engine, stopRequested, [&] { window->PumpEvents(engine); });
    engine::Log::Info("client stopped");
  }
  if (!options.screenshot.empty() && !engine.GetRenderer().SaveScreenshot(options.screenshot)) return EXIT_FAILURE;
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  ClientArguments parser;
  const std::optional<ClientOptions> options = parser.Parse(arguments);
  if (!options) {
    std::fprintf(stderr, "client: %s\n%s", parser.Error().c_str(), ClientArguments::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(ClientArguments::Usage().c_str(), stdout);
    return EXIT_SUCCESS;
  }
  try {
    return Run(*options, argv[0]);
  } catch (...) {
    engine::detail::LogCurrentException("client");
    return EXIT_FAILURE;
  }
}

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
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ExceptionText.h"
#include "engine/FrameRunner.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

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

// The first scene: the root object everything else of the game hangs from.
void BuildFirstScene() { engine::GameObject::Create("GameStart"); }

int Run(const ClientOptions& options, const char* argv0) {
  engine::ManualClock headlessClock;
  engine::EngineOptions engineOptions;
  engineOptions.resourceRoot = options.resourcesDir.empty() ? DefaultResourceFolder(argv0)
                                                            : std::filesystem::path(options.resourcesDir);
  if (options.headless) engineOptions.clock = &headlessClock;
  engine::Engine engine(std::move(engineOptions));
  engine.Scenes().RegisterScene("Start", BuildFirstScene);
  engine.Scenes().LoadScene(0);

  if (options.headless) {
    engine::FrameRunner::RunHeadless(engine, headlessClock, *options.frames);
    return EXIT_SUCCESS;
  }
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
  engine::FrameRunner::RunRealTime(engine, stopRequested);
  engine::Log::Info("client stopped");
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  ClientArguments parser;
  const std::optional<ClientOptions> options = parser.Parse(arguments);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", parser.Error().c_str(), ClientArguments::Usage().c_str());
    return 2;
  }
  try {
    return Run(*options, argv[0]);
  } catch (...) {
    engine::detail::LogCurrentException("client");
    return EXIT_FAILURE;
  }
}

#pragma once

#include <gtest/gtest.h>
#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/ClientConfig.h"
#include "app/Debuger.h"
#include "app/Encrypter.h"
#include "app/GameSettings.h"
#include "app/PathHelper.h"
#include "assets/AssetManager.h"
#include "data/DataManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/TempFolder.h"

namespace assets::testing {

using TempFolder = platform::test::TempFolder;

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The scrambled form of a table's CSV text, as the table files hold it.
inline std::string Scramble(std::string text) {
  Encrypter::EncodeXor(text, Encrypter::cbKeys());
  return text;
}

inline std::string SampleTable(const std::string& name) {
  return ReadFile(std::filesystem::path(CLIENT_SOURCE_DIR) / "resources/tables" / (name + ".csv"));
}

// An engine on a manual clock, which also times the downloads' stalls, with
// its own resource folder, writable and
// read-only data folders and persistent folder, logging on and captured, and
// an empty store. Step moves the clock by one frame first.
class AssetsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  AssetsTest() {
    std::filesystem::create_directories(ResourceRoot());
    Debuger::EnableLog = true;
    ClientConfig config;
    config.tableKey = "Qk7mZ2pR9xT4vB1n";
    Encrypter::Configure(config);
    GameSettings::Initialize({(data_ / "writable").string(), (data_ / "readonly").string(), {}});
    PathHelper::SetPersistentFolderSource([root = (data_ / "persistent").string()] { return root; });
    DataManager::ReleaseStore();
    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = ResourceRoot();
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    // Downloads time their stalls on this clock too, in place of the wall
    // clock.
    AssetManager::UseRealTimeClock([this] { return clock_.Now(); });
  }

  ~AssetsTest() override {
    engine_.reset();
    AssetManager::UseRealTimeClock(nullptr);
    DataManager::ReleaseStore();
    Debuger::SetLogFolder({});
    PathHelper::SetPersistentFolderSource(nullptr);
    Debuger::EnableLog = false;
  }

  [[nodiscard]] std::filesystem::path ResourceRoot() const { return data_ / "resources"; }
  [[nodiscard]] std::filesystem::path WritableRaw() const { return data_ / "writable/raw"; }
  [[nodiscard]] std::filesystem::path ReadOnlyRaw() const { return data_ / "readonly/raw"; }

  void Step(double seconds = kFrame) {
    clock_.Advance(seconds);
    engine_->Step();
  }
  void StepFrames(int frames, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) Step(seconds);
  }
  // Steps frames of one millisecond, waiting a millisecond of real time
  // between them for worker threads and the loopback network, until done or
  // 10000 frames passed.
  bool StepUntil(const std::function<bool()>& done, double seconds = 0.001) {
    for (int i = 0; i < 10000; ++i) {
      if (done()) return true;
      Step(seconds);
      if (!done()) ::poll(nullptr, 0, 1);
    }
    return done();
  }

  [[nodiscard]] size_t CountLog(std::string_view text) const {
    size_t count = 0;
    for (const auto& line : log_.Lines()) count += line.message.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  // Declared first so they go last: the engine's end still logs and reads.
  TempFolder data_;
  engine::LogCapture log_;
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace assets::testing

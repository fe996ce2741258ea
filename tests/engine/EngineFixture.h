#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace engine::testing {

// An engine on a manual clock with the test resource folder; Step moves the
// clock by one frame first.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  EngineTest() {
    EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    engine_ = std::make_unique<Engine>(std::move(options));
  }

  void Step(double seconds = kFrame) {
    clock_.Advance(seconds);
    engine_->Step();
  }
  void StepFrames(int frames, double seconds = kFrame) {
    for (int i = 0; i < frames; ++i) Step(seconds);
  }

  // Declared before the engine: its end runs destroy hooks that still write.
  std::vector<std::string> journal_;
  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
};

// Writes "<object>.<hook>" into a shared journal for every hook.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

  std::vector<std::string>* journal_;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(Name() + "." + hook);
  }
};

}  // namespace engine::testing

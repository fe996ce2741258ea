#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"

namespace engine::ui::testing {

// A headless engine with the UI toolkit, on a manual clock at 30 frames a
// second and a 750 by 1334 screen, with a scripted player.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    engine_ = std::make_unique<Engine>(std::move(options));
    InstallUi(*engine_);
    input_ = std::make_unique<ScriptedInput>(*engine_, clock_);
  }

  // Builds the sample window as the root object "Sample" and runs one frame.
  GameObject& LoadSample() {
    const Template* sample = Resources::Load<Template>("UI/Sample/p_UISample");
    if (!sample) throw std::runtime_error("sample template missing");
    GameObject& root = Instantiate(*sample);
    root.SetName("Sample");
    input_->StepFrames();
    return root;
  }

  // A component on the object at a path below the sample's root.
  template <typename T>
  T& At(std::string_view path) {
    GameObject* object = GameObject::Find(std::string("Sample/") + std::string(path));
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + std::string(path));
    return *component;
  }

  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ScriptedInput> input_;
};

}  // namespace engine::ui::testing

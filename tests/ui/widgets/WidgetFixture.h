#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "app/PathHelper.h"
#include "data/DataManager.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/ScriptedInput.h"
#include "ui/WindowFixture.h"

namespace widget_testing {

// The UI framework on a manual clock with its root made, a persistent folder
// of its own (the resource and sound managers write there), an empty store,
// and objects built from template text under the normal layer of the root,
// where the root canvas draws them and the scripted player reaches them.
class WidgetTest : public ui_testing::WindowTest {
 protected:
  static constexpr const char* kLayer = "UIRoot/UIWin/Normal";

  WidgetTest() {
    char pattern[] = "/tmp/widgets-test-XXXXXX";
    if (::mkdtemp(pattern)) folder_ = pattern;
    PathHelper::SetPersistentFolderSource([root = (folder_ / "persistent").string()] { return root; });
    DataManager::ReleaseStore();
    (void)Manager();
  }
  ~WidgetTest() override {
    DataManager::ReleaseStore();
    PathHelper::SetPersistentFolderSource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Builds the template text under the layer and runs a frame, so its
  // creation hooks and its first layout have run.
  engine::GameObject& Build(std::string_view json) {
    const auto made = engine::Template::FromText("test/widget", json);
    if (!made) throw std::runtime_error("bad template text");
    engine::GameObject* layer = engine::GameObject::Find(kLayer);
    if (!layer) throw std::runtime_error("no UI root");
    engine::GameObject& built = engine::Instantiate(*made, &layer->GetTransform());
    built.SetName(made->Name());
    StepFrames();
    return built;
  }

  // The object at a path below the layer, shown or hidden.
  static engine::GameObject& At(std::string_view path) {
    engine::GameObject* layer = engine::GameObject::Find(kLayer);
    engine::Transform* found = layer ? layer->GetTransform().Find(path) : nullptr;
    if (!found) throw std::runtime_error("no object at " + std::string(path));
    return found->GetGameObject();
  }
  template <typename T>
  static T& At(std::string_view path) {
    T* component = At(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + std::string(path));
    return *component;
  }
  static std::string Path(std::string_view below) { return std::string(kLayer) + "/" + std::string(below); }
  static engine::Vector2 ScreenPoint(std::string_view below) {
    const auto point = engine::ui::ScriptedInput::ScreenPointOf(Path(below));
    if (!point) throw std::runtime_error("nothing on screen at " + std::string(below));
    return *point;
  }
  void Tap(std::string_view below) { ASSERT_TRUE(input_->Tap(Path(below))) << below; }

  std::filesystem::path folder_;
};

}  // namespace widget_testing

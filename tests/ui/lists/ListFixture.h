#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiModule.h"
#include "ui/lists/BaseAdpater.h"
#include "ui/lists/ListComponents.h"
#include "ui/windows/Element.h"

namespace lists_testing {

// The item view the test adapters show: it remembers the item it shows.
class TestListItem : public Element {
 public:
  TestListItem() = default;
  int shownIndex = -1;
};

// An adapter over `count` items of one size (or of the sizes given), with
// a journal of what the list asked: "GetView(i)", "OnRelease(i)",
// "OnDestroy(<object name>)".
class TestAdapter : public QLAdpater {
 public:
  TestAdapter(int count, engine::Vector2 itemSize, std::vector<std::string>* journal = nullptr)
      : journal_(journal) {
    Count = count;
    size = itemSize;
  }

  std::vector<engine::Vector2> sizes;  // per item, when set
  int viewsCreated = 0;

  engine::Vector2 GetSize(int index) override {
    if (index >= 0 && index < static_cast<int>(sizes.size())) return sizes[static_cast<size_t>(index)];
    return BaseAdpater::GetSize(index);
  }

  ItemView& GetView(int index, ItemView& view) override {
    if (!view.View) {
      const auto* item = engine::Resources::Load<engine::Template>("UI/Element/c_TestListItem");
      if (!item) throw std::runtime_error("UI/Element/c_TestListItem is missing");
      engine::GameObject& object = engine::Instantiate(*item);
      view.View = &object;
      view.Tag = object.GetComponent<TestListItem>();
      ++viewsCreated;
    }
    if (auto* shown = dynamic_cast<TestListItem*>(view.Tag.Get())) shown->shownIndex = index;
    Note("GetView(" + std::to_string(index) + ")");
    return view;
  }
  void OnRelease(int index, ItemView* /*view*/) override { Note("OnRelease(" + std::to_string(index) + ")"); }
  void OnDestroy(engine::GameObject& container) override {
    Note("OnDestroy(" + container.Name() + ")");
    BaseAdpater::OnDestroy(container);
  }

 private:
  void Note(const std::string& entry) {
    if (journal_) journal_->push_back(entry);
  }
  std::vector<std::string>* journal_;
};

// A headless engine with the UI toolkit and the scroll views on a manual
// clock at 30 frames a second (screen 750 by 1334, canvas scale 1, so a world
// unit is a screen pixel), a scripted player, and builders for the views.
class ListTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  ListTest() {
    engine::EngineOptions options;
    options.clock = &clock_;
    options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    RegisterListComponents(engine_->Components());
    engine_->Components().Register<TestListItem>("TestListItem");
    input_ = std::make_unique<engine::ui::ScriptedInput>(*engine_, clock_, kFrame);
  }

  // Builds a canvas named "Canvas" holding the nodes given (JSON objects,
  // comma-separated) and runs one frame.
  engine::GameObject& Build(const std::string& children) {
    const std::string json = R"({ "name": "Canvas", "layer": 5, "rect": { "sizeDelta": [750, 1334] },
        "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
        "children": [ )" + children + " ] }";
    templates_.push_back(engine::Template::FromText("test/Canvas", json));
    if (!templates_.back()) throw std::runtime_error("bad test template");
    engine::GameObject& root = engine::Instantiate(*templates_.back());
    root.SetName("Canvas");
    input_->StepFrames();
    return root;
  }

  // A component on the object at a path below the canvas.
  template <typename T>
  T& At(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find("Canvas/" + path);
    if (!object) throw std::runtime_error("no object at " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + path);
    return *component;
  }

  // The screen point at the centre of the object at a path below the canvas.
  engine::Vector2 CentreOf(const std::string& path) {
    auto point = engine::ui::ScriptedInput::ScreenPointOf("Canvas/" + path);
    if (!point) throw std::runtime_error("no rect at " + path);
    return *point;
  }

  // Drags from `from` by `by` in steps of about 10 units, several frames
  // each, so the release carries little speed; then releases.
  void SlowDrag(engine::Vector2 from, engine::Vector2 by, int framesPerStep = 3) {
    const float length = std::sqrt(by.x * by.x + by.y * by.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 10)));
    std::vector<engine::Vector2> path{from};
    for (int i = 1; i <= steps; ++i) path.push_back(from + by * (static_cast<float>(i) / steps));
    input_->Drag(path, framesPerStep);
  }

  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::ui::ScriptedInput> input_;
  std::vector<std::unique_ptr<engine::Template>> templates_;
};

// A vertical list 400 by 600 at the canvas's centre: "List" (with its view
// component) / "Viewport" / "Content", the content a top-anchored column;
// masked, the viewport clips what it shows as the game's list windows do.
inline std::string VerticalListNode(const std::string& viewType, const std::string& extra = "", bool masked = false) {
  const std::string mask = masked ? R"("components": [ { "type": "RectMask2D" } ],)" : "";
  return R"({ "name": "List", "rect": { "sizeDelta": [400, 600] },
      "components": [ { "type": "Image" }, { "type": ")" + viewType + R"(", "content": "List/Viewport/Content",
        "viewport": "List/Viewport", "horizontal": false )" + extra + R"( } ],
      "children": [ { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
          "sizeDelta": [0, 0] }, )" + mask + R"(
        "children": [ { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
            "sizeDelta": [0, 0] },
          "components": [ { "type": "VerticalLayoutGroup", "childForceExpandWidth": false,
              "childForceExpandHeight": false },
            { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ] } ] } ] })";
}

// A horizontal list of `width` by 700: pages side by side from the
// viewport's left edge, so page k rests at content x -(k - 1) * width.
inline std::string HorizontalListNode(const std::string& viewType, int width, const std::string& extra = "") {
  const std::string w = std::to_string(width);
  return R"({ "name": "List", "rect": { "sizeDelta": [)" + w + R"(, 700] },
      "components": [ { "type": "Image" }, { "type": ")" + viewType + R"(", "content": "List/Viewport/Content",
        "viewport": "List/Viewport", "vertical": false )" + extra + R"( } ],
      "children": [ { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
          "sizeDelta": [0, 0] },
        "children": [ { "name": "Content", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1],
            "sizeDelta": [0, 0] },
          "components": [ { "type": "HorizontalLayoutGroup", "childForceExpandWidth": false,
              "childForceExpandHeight": false },
            { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize" } ] } ] } ] })";
}

}  // namespace lists_testing

// What a frame costs with a virtualised list open: 100, 1,000 and 10,000
// items, standing still and while a scripted drag scrolls the list, each
// against the same frame with the list empty. The items' rows are laid out
// by the content's layout group and clipped by the viewport's mask, as in the
// game's list windows; the renderer is the null one, so the figures are the
// engine's and the UI toolkit's own work.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BenchTiming.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "ui/lists/BaseAdpater.h"
#include "ui/lists/ListComponents.h"
#include "ui/lists/ScrollListView.h"

namespace {

constexpr double kFrame = 1.0 / 30;
constexpr int kBaselineFrames = 120;
constexpr int kWarmUpFrames = 10;
// The drag goes up and back down by this much, a step per frame.
constexpr float kDragReach = 300;
constexpr float kDragStep = 25;

constexpr const char* kScene = R"({ "name": "Canvas", "layer": 5, "rect": { "sizeDelta": [750, 1334] },
  "components": [ { "type": "Canvas" }, { "type": "CanvasScaler" } ],
  "children": [
    { "name": "Title", "rect": { "anchoredPosition": [0, 600], "sizeDelta": [600, 60] },
      "components": [ { "type": "Text", "text": "背包", "fontSize": 36, "alignment": "MiddleCenter" } ] },
    { "name": "List", "rect": { "sizeDelta": [600, 1000] },
      "components": [ { "type": "Image", "color": [0.1, 0.1, 0.15, 1] },
        { "type": "ScrollListView", "content": "List/Viewport/Content", "viewport": "List/Viewport",
          "horizontal": false } ],
      "children": [ { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
          "sizeDelta": [0, 0] },
        "components": [ { "type": "Image" }, { "type": "RectMask2D" } ],
        "children": [ { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
            "sizeDelta": [0, 0] },
          "components": [ { "type": "VerticalLayoutGroup", "spacing": 4, "childForceExpandWidth": false,
              "childForceExpandHeight": false },
            { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ] } ] } ] },
    { "name": "Close", "rect": { "anchoredPosition": [300, 600], "sizeDelta": [80, 80] },
      "components": [ { "type": "Image" }, { "type": "Button" } ] } ] })";

constexpr const char* kRow = R"({ "name": "c_BenchRow", "layer": 5, "rect": { "sizeDelta": [560, 100] },
  "components": [ { "type": "Image", "color": [0.25, 0.3, 0.4, 1] } ],
  "children": [
    { "name": "Icon", "rect": { "anchoredPosition": [-220, 0], "sizeDelta": [80, 80] },
      "components": [ { "type": "Image" } ] },
    { "name": "Name", "rect": { "anchoredPosition": [0, 15], "sizeDelta": [300, 40] },
      "components": [ { "type": "Text", "fontSize": 28 } ] },
    { "name": "Count", "rect": { "anchoredPosition": [200, -20], "sizeDelta": [120, 30] },
      "components": [ { "type": "Text", "fontSize": 22, "alignment": "MiddleRight" } ] } ] })";

// Rows of three heights, so positions are not a plain multiple of one size.
class RowAdapter final : public BaseAdpater {
 public:
  RowAdapter(int count, const engine::Template& row) : row_(row) {
    Count = count;
    size = {560, 100};
  }
  engine::Vector2 GetSize(int index) override { return {560, 100.0f + static_cast<float>(index % 3) * 20}; }
  ItemView& GetView(int index, ItemView& view) override {
    if (!view.View) {
      engine::GameObject& object = engine::Instantiate(row_);
      view.View = &object;
      view.Tag = object.GetTransform().Find("Name")->GetComponent<engine::ui::Text>();
    }
    if (auto* name = dynamic_cast<engine::ui::Text*>(view.Tag.Get())) name->SetText("物品 " + std::to_string(index));
    return view;
  }

 private:
  const engine::Template& row_;
};

// A headless engine showing the list screen, stepped a frame at a time.
class ListScreen {
 public:
  ListScreen() {
    engine::EngineOptions options;
    options.clock = &clock_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    engine::ui::InstallUi(*engine_);
    RegisterListComponents(engine_->Components());
    scene_ = engine::Template::FromText("bench/ListScene", kScene);
    row_ = engine::Template::FromText("bench/c_BenchRow", kRow);
    if (!scene_ || !row_) throw std::runtime_error("bad bench templates");
    engine::GameObject& root = engine::Instantiate(*scene_);
    list_ = root.GetTransform().Find("List")->GetComponent<ScrollListView>();
    if (!list_) throw std::runtime_error("no list in the bench scene");
    centre_ = engine::ui::RectUtility::ScreenCenter(*list_->GetRectTransform());
    Frame(false);
  }

  void SetItems(int count) {
    list_->SetAdapter(std::make_shared<RowAdapter>(count, *row_));
    EndDrag();
    for (int i = 0; i < kWarmUpFrames; ++i) Frame(false);
  }

  // One frame; with drag, the pointer holds the list and moves one step of
  // a drag that goes up and back down without letting go.
  void Frame(bool drag) {
    engine::ui::InputState& input = engine::ui::EventSystem::Current()->GetInput();
    if (drag) {
      if (!pressed_) {
        input.QueuePointerMove(centre_);
        input.QueuePointerDown();
        pressed_ = true;
        step_ = 0;
      } else {
        const int stepsPerLeg = static_cast<int>(kDragReach / kDragStep);
        const int phase = step_++ % (2 * stepsPerLeg);
        const int up = phase < stepsPerLeg ? phase + 1 : 2 * stepsPerLeg - phase - 1;
        input.QueuePointerMove({centre_.x, centre_.y + static_cast<float>(up) * kDragStep});
      }
    }
    clock_.Advance(kFrame);
    engine_->Step();
  }

  // Binds a list of count items and runs the frame that shows it.
  void Show(int count) {
    list_->SetAdapter(std::make_shared<RowAdapter>(count, *row_));
    Frame(false);
  }

  void EndDrag() {
    if (!pressed_) return;
    engine::ui::EventSystem::Current()->GetInput().QueuePointerUp();
    pressed_ = false;
    // The next press stops whatever speed the release leaves.
    Frame(false);
  }

  [[nodiscard]] size_t PoolSize() const { return list_->PoolSize(); }

 private:
  engine::ManualClock clock_;
  // The templates outlive the engine: the list's adapter builds rows from one.
  std::unique_ptr<engine::Template> scene_;
  std::unique_ptr<engine::Template> row_;
  std::unique_ptr<engine::Engine> engine_;
  ScrollListView* list_ = nullptr;
  engine::Vector2 centre_;
  bool pressed_ = false;
  int step_ = 0;
};

void BM_ListFrame(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const bool drag = state.range(1) != 0;
  ListScreen screen;
  bench::Paired paired("frame", "empty_list");

  screen.SetItems(0);
  for (int i = 0; i < kWarmUpFrames; ++i) screen.Frame(drag);
  for (int i = 0; i < kBaselineFrames; ++i) paired.AddBaseline(bench::TimeOf([&] { screen.Frame(drag); }));
  screen.SetItems(items);
  for (int i = 0; i < kWarmUpFrames; ++i) screen.Frame(drag);

  for (auto _ : state) {
    const double seconds = bench::TimeOf([&] { screen.Frame(drag); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  paired.Report(state, "vs_empty");
  state.counters["items"] = items;
  state.counters["views"] = static_cast<double>(screen.PoolSize());
  state.SetLabel(drag ? "drag" : "idle");
}
BENCHMARK(BM_ListFrame)
    ->ArgNames({"items", "drag"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Opening a list of many items (its adapter bound and the frame that shows
// its first rows) against opening the same list over 100 items; the list is
// emptied before each.
void BM_ListOpen(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  ListScreen screen;
  bench::Paired paired("open", "open_100");
  for (auto _ : state) {
    screen.Show(0);
    paired.AddBaseline(bench::TimeOf([&] { screen.Show(100); }));
    screen.Show(0);
    const double seconds = bench::TimeOf([&] { screen.Show(items); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  paired.Report(state, "vs_100");
  state.counters["items"] = items;
  state.counters["views"] = static_cast<double>(screen.PoolSize());
}
BENCHMARK(BM_ListOpen)->ArgName("items")->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

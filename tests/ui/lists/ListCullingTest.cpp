#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NullRenderer.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/ScrollListView.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kMarker{1, 0, 0.5f, 1};

// A masked column of 400 items 100 high, items 0 to 5 in view.
class ListCulling : public lists_testing::ListTest {
 protected:
  ScrollListView& MakeList() {
    Build(lists_testing::VerticalListNode("ScrollListView", "", true));
    auto& list = At<ScrollListView>("List");
    list.SetAdapter(std::make_shared<lists_testing::TestAdapter>(400, Vector2{400, 100}));
    input_->StepFrames(2);
    return list;
  }
  // A marker picture inside an item's container, where a row's content goes.
  static engine::ui::Image& AddMarker(ScrollListView& list, size_t item) {
    engine::GameObject& marker = engine::GameObject::Create("Marker", list.ContainerAt(item)->trans.Get());
    marker.AddComponent<engine::RectTransform>().SetSizeDelta({50, 50});
    auto& image = marker.AddComponent<engine::ui::Image>();
    image.SetColor(kMarker);
    return image;
  }
  [[nodiscard]] size_t MarkersDrawn() const {
    const auto& quads = static_cast<engine::NullRenderer&>(engine_->GetRenderer()).Quads();
    return static_cast<size_t>(std::count_if(quads.begin(), quads.end(), [](const auto& q) { return q.color == kMarker; }));
  }
  [[nodiscard]] int ContentRebuilds(ScrollListView& list) const {
    return engine::ui::CanvasUpdateRegistry::Current()->RebuildCount(*list.Content());
  }
};

TEST_F(ListCulling, AChangeInsideAnOffScreenContainerTriggersNoDraw) {
  ScrollListView& list = MakeList();
  const int rebuilds = ContentRebuilds(list);

  engine::ui::Image& marker = AddMarker(list, 200);
  input_->StepFrames();
  marker.SetColor({kMarker.r, kMarker.g, kMarker.b, 0.9f});
  marker.SetColor(kMarker);
  marker.GetRectTransform()->SetSizeDelta({60, 60});
  input_->StepFrames();
  EXPECT_EQ(MarkersDrawn(), 0u) << "item 200 lies far outside the mask";
  EXPECT_EQ(ContentRebuilds(list), rebuilds) << "nothing of the content's layout changed";

  // The same row in view is drawn.
  list.Content()->SetAnchoredPosition({0, 200 * 100});
  input_->StepFrames();
  EXPECT_EQ(MarkersDrawn(), 1u);
}

TEST_F(ListCulling, RowsWithinHalfTheMaskOfItStayDrawn) {
  ScrollListView& list = MakeList();
  // Item 8 starts 200 below the mask's bottom, within half its height.
  AddMarker(list, 8);
  AddMarker(list, 9);
  AddMarker(list, 12);
  input_->StepFrames();
  EXPECT_EQ(MarkersDrawn(), 2u) << "items 8 and 9, not 12";
}

TEST_F(ListCulling, AListNoMaskClipsLeavesEveryRowDrawn) {
  Build(lists_testing::VerticalListNode("ScrollListView"));
  auto& list = At<ScrollListView>("List");
  list.SetAdapter(std::make_shared<lists_testing::TestAdapter>(400, Vector2{400, 100}));
  input_->StepFrames(2);
  AddMarker(list, 300);
  input_->StepFrames();
  EXPECT_EQ(MarkersDrawn(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/NullRenderer.h"
#include "engine/RectTransform.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/ScrollListView.h"

namespace {

using engine::Color;
using engine::Vector2;

// The colour of the test items' picture (c_TestListItem).
constexpr Color kItem{0.3f, 0.5f, 0.7f, 1};

// A masked column of 400 items 100 high in a list 600 high.
class ListDrawing : public lists_testing::ListTest {
 protected:
  ScrollListView& MakeList(bool masked) {
    Build(lists_testing::VerticalListNode("ScrollListView", "", masked));
    auto& list = At<ScrollListView>("List");
    list.SetAdapter(std::make_shared<lists_testing::TestAdapter>(400, Vector2{400, 100}));
    input_->StepFrames(2);
    return list;
  }
  [[nodiscard]] size_t ItemsDrawn() const {
    const auto& quads = static_cast<engine::NullRenderer&>(engine_->GetRenderer()).Quads();
    return static_cast<size_t>(std::count_if(quads.begin(), quads.end(), [](const auto& q) { return q.color == kItem; }));
  }
};

// Only the items a container holds are in the scene at all, masked or not:
// items 0 to 5 fill the list and item 6 touches its bottom edge.
TEST_F(ListDrawing, OnlyTheItemsInViewAreDrawnWhereverTheListStands) {
  for (bool masked : {true, false}) {
    SCOPED_TRACE(masked ? "masked" : "not masked");
    ScrollListView& list = MakeList(masked);
    EXPECT_EQ(ItemsDrawn(), 7u);
    list.Content()->SetAnchoredPosition({0, 200 * 100 + 50});
    input_->StepFrames(2);
    EXPECT_EQ(ItemsDrawn(), 7u) << "items 200 to 206, in part 200 and 206";
    engine::GameObject::Find("Canvas")->SetActive(false);
    input_->StepFrames();
  }
}

}  // namespace

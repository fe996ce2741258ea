#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/ScrollListView.h"

namespace {

using engine::Vector2;
using lists_testing::TestAdapter;

// A vertical list 600 high of items 100 high: items 0 to 5 fill it, and the
// top of item 6 touches its bottom edge.
class ListView : public lists_testing::ListTest {
 protected:
  ScrollListView& MakeList() {
    Build(lists_testing::VerticalListNode("ScrollListView"));
    return At<ScrollListView>("List");
  }
  std::shared_ptr<TestAdapter> MakeAdapter(int count) {
    return std::make_shared<TestAdapter>(count, Vector2{400, 100}, &journal_);
  }
  // Item indices whose containers hold a view, in index order.
  static std::vector<int> Bound(const ScrollListView& list) {
    std::vector<int> bound;
    for (const auto* container : list.Containers()) {
      if (container->view) bound.push_back(container->index);
    }
    return bound;
  }
  std::vector<std::string> Journal(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& entry : journal_) {
      if (entry.rfind(prefix, 0) == 0) found.push_back(entry);
    }
    return found;
  }

  std::vector<std::string> journal_;
};

TEST_F(ListView, TenThousandItemsMakeObjectsOnlyForTheItemsOnScreen) {
  ScrollListView& list = MakeList();
  auto adapter = MakeAdapter(10000);
  list.SetAdapter(adapter);
  EXPECT_EQ(list.viewRoot()->ChildCount(), 0) << "opening makes no object per item";
  EXPECT_FLOAT_EQ(list.Content()->GetRect().height, 10000 * 100.0f) << "the content measures every item";
  input_->StepFrames();
  EXPECT_EQ(Bound(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list.viewRoot()->ChildCount(), 7);
  EXPECT_EQ(adapter->viewsCreated, 7);
  EXPECT_EQ(list.PoolSize(), 7u);
  // Each bound view sits under its container, both named after its item.
  engine::GameObject& container = *list.ContainerAt(3)->go;
  EXPECT_EQ(container.Name(), "3");
  ASSERT_EQ(container.GetTransform().ChildCount(), 1);
  EXPECT_EQ(container.GetTransform().GetChild(0)->GetGameObject().Name(), "quill3");
  EXPECT_EQ(container.Layer(), BaseAdpater::kUiLayer);
  EXPECT_EQ(list.ContainerAt(7), nullptr) << "an item off screen has no container";

  // Far down the list only the items in view hold views, and neither the
  // containers nor the views have grown: they went round.
  list.SetVerticalNormalizedPosition(0.5f);
  input_->StepFrames();
  const std::vector<int> bound = Bound(list);
  ASSERT_FALSE(bound.empty());
  EXPECT_LE(bound.size(), 8u) << "six items in full, two in part";
  EXPECT_GT(bound.front(), 4900);
  EXPECT_LT(bound.back(), 5100);
  EXPECT_EQ(list.ContainersMade(), bound.size());
  EXPECT_EQ(list.viewRoot()->ChildCount(), static_cast<int>(bound.size()));
  EXPECT_EQ(adapter->viewsCreated, static_cast<int>(bound.size()));
  for (int index : bound) {
    const auto* held = list.ContainerAt(index);
    auto* item = dynamic_cast<lists_testing::TestListItem*>(held->view->Tag.Get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shownIndex, index);
    EXPECT_EQ(held->go->Name(), std::to_string(index));
    EXPECT_EQ(held->go->GetTransform().GetChild(0)->GetGameObject().Name(), "quill" + std::to_string(index));
  }
}

TEST_F(ListView, AContainerThatLeftPassesWithItsViewToTheNextItemOrWaitsOutOfTheScene) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(20));
  input_->StepFrames();
  engine::GameObject* first = list.ContainerAt(0)->go.Get();
  ASSERT_EQ(first->GetTransform().ChildCount(), 1);
  engine::GameObject* firstView = &first->GetTransform().GetChild(0)->GetGameObject();
  // Item 0 leaves and item 7 comes in within one pass: 7 takes 0's container
  // with the view under it, and nothing new is made.
  list.Content()->SetAnchoredPosition({0, 150});
  input_->StepFrames();
  EXPECT_EQ(list.ContainerAt(0), nullptr);
  ASSERT_NE(list.ContainerAt(7), nullptr);
  EXPECT_EQ(list.ContainerAt(7)->go.Get(), first);
  EXPECT_EQ(first->Name(), "7");
  EXPECT_EQ(firstView->Name(), "quill7");
  EXPECT_EQ(firstView->GetTransform().Parent(), &first->GetTransform());
  EXPECT_EQ(list.ContainersMade(), 7u);
  // Back at the top item 0 is visited first and gets a new container; item 7's
  // then waits, out of the scene's walks, its view still under it.
  list.Content()->SetAnchoredPosition({0, 0});
  input_->StepFrames();
  EXPECT_EQ(list.ContainerAt(7), nullptr);
  EXPECT_EQ(list.ContainersMade(), 8u);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(firstView->GetTransform().Parent(), &first->GetTransform());
}

TEST_F(ListView, DraggingUpByAnItemBindsTheOneEnteringAndReleasesTheOneLeaving) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(20));
  input_->StepFrames();
  ASSERT_EQ(Bound(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  journal_.clear();
  // 10 units go to the drag threshold; the content rises 120 units.
  const Vector2 start = CentreOf("List");
  SlowDrag(start, {0, 130});
  input_->StepFrames();
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "OnRelease(0)"), journal_.end());
  EXPECT_NE(std::find(journal_.begin(), journal_.end(), "GetView(7)"), journal_.end());
  ASSERT_NE(list.ContainerAt(7), nullptr);
  EXPECT_EQ(list.ContainerAt(7)->go->GetTransform().GetChild(0)->GetGameObject().Name(), "quill7");
  EXPECT_EQ(list.ContainerAt(0), nullptr);
  // At most one view was built for the item that came in while the other was still out.
  EXPECT_LE(list.PoolSize(), 8u);
}

TEST_F(ListView, WhileTheContentRisesThePassVisitsTheItemsFromTheLast) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(20));
  input_->StepFrames();
  journal_.clear();
  // Rising two items in one frame: items 0 and 1 leave, 7 and 8 enter.
  list.SetVelocity({0, 1});
  list.Content()->SetAnchoredPosition({0, 210});
  input_->StepFrames();
  EXPECT_EQ(journal_, (std::vector<std::string>{"GetView(8)", "GetView(7)", "OnRelease(1)", "OnRelease(0)"}));
  journal_.clear();
  list.SetVelocity({0, -1});
  list.Content()->SetAnchoredPosition({0, 0});
  input_->StepFrames();
  EXPECT_EQ(journal_, (std::vector<std::string>{"GetView(0)", "GetView(1)", "OnRelease(7)", "OnRelease(8)"}));
  // Views released earlier in a pass go to containers visited later; an
  // item visited first gets another view, so the pool grows by two.
  EXPECT_EQ(list.PoolSize(), 9u);
  EXPECT_EQ(list.ContainersMade(), 9u);
}

TEST_F(ListView, AnAdapterWithNoItemsMakesNoContainersAndTheListStaysQuiet) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(0));
  input_->StepFrames(3);
  EXPECT_EQ(list.ContainersMade(), 0u);
  EXPECT_EQ(list.viewRoot()->ChildCount(), 0);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(ListView, ContainersTakeTheAdaptersSizesTruncatedWithTheirRectsExact) {
  ScrollListView& list = MakeList();
  auto adapter = MakeAdapter(3);
  adapter->sizes = {{100.7f, 2.9f}, {0, 1}, {400, 100}};
  list.SetAdapter(adapter);
  EXPECT_FLOAT_EQ(list.Content()->GetRect().height, 2.9f + 1 + 100);
  input_->StepFrames();
  ASSERT_EQ(Bound(list), (std::vector<int>{0, 1, 2}));
  const ScrollListView::ItemContainer& first = *list.ContainerAt(0);
  EXPECT_EQ(first.widget->width(), 100);
  EXPECT_EQ(first.widget->height(), 2);
  const engine::Rect rect = first.go->GetRectTransform()->GetRect();
  EXPECT_FLOAT_EQ(rect.width, 100.7f);
  EXPECT_FLOAT_EQ(rect.height, 2.9f);
  EXPECT_EQ(list.ContainerAt(1)->widget->width(), 2);
  EXPECT_EQ(list.ContainerAt(1)->widget->height(), 2);
  EXPECT_EQ(list.ContainerAt(1)->widget->panel(), &list);
}

TEST_F(ListView, RefreshingToFewerItemsHidesTheSurplusAndBackShowsThemAgain) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(10));
  input_->StepFrames();
  journal_.clear();
  list.RefreshView(MakeAdapter(3));
  EXPECT_EQ(list.SlotCount(), 10);
  EXPECT_FLOAT_EQ(list.Content()->GetRect().height, 300);
  EXPECT_TRUE(list.ContainerAt(2)->go->ActiveSelf());
  EXPECT_FALSE(list.ContainerAt(5)->go->ActiveSelf());
  EXPECT_NE(list.ContainerAt(5)->view, nullptr) << "a hidden container keeps its view";
  EXPECT_EQ(Journal("GetView"), (std::vector<std::string>{"GetView(0)", "GetView(1)", "GetView(2)"}));
  input_->StepFrames();
  journal_.clear();
  list.RefreshView(MakeAdapter(10));
  EXPECT_TRUE(list.ContainerAt(5)->go->ActiveSelf());
  EXPECT_EQ(Journal("GetView").size(), 7u);  // items 0 to 6 still hold their views
  EXPECT_TRUE(Journal("OnRelease").empty());
}

TEST_F(ListView, RefreshingToMoreItemsAppendsContainersNamedByIndex) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(2));
  input_->StepFrames();
  list.RefreshView(MakeAdapter(5));
  EXPECT_EQ(list.SlotCount(), 5);
  input_->StepFrames();
  EXPECT_EQ(Bound(list), (std::vector<int>{0, 1, 2, 3, 4}));
  ASSERT_EQ(list.viewRoot()->ChildCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list.viewRoot()->GetChild(i)->GetGameObject().Name(), std::to_string(i));
    EXPECT_EQ(&list.viewRoot()->GetChild(i)->GetGameObject(), list.ContainerAt(i)->go.Get());
  }
}

TEST_F(ListView, ClearingTheAdapterReleasesTheShownItemsByOrdinalAndDestroysEveryContainer) {
  ScrollListView& list = MakeList();
  list.SetAdapter(MakeAdapter(12));
  input_->StepFrames();
  // Items 4 to 10 in view, the first and the last in part.
  list.Content()->SetAnchoredPosition({0, 410});
  input_->StepFrames();
  journal_.clear();
  list.SetAdapter(nullptr);
  // The seven containers made went round to items 4 to 10, the ones shown.
  std::vector<std::string> expected;
  for (int i = 4; i <= 10; ++i) {
    expected.push_back("OnRelease(" + std::to_string(i - 4) + ")");
    expected.push_back("OnDestroy(" + std::to_string(i) + ")");
  }
  EXPECT_EQ(journal_, expected);
  input_->StepFrames(2);
  EXPECT_EQ(list.ContainersMade(), 0u);
  EXPECT_EQ(list.SlotCount(), 0);
  EXPECT_EQ(list.PoolSize(), 0u);
  EXPECT_EQ(list.viewRoot()->ChildCount(), 0);
}

TEST_F(ListView, ANewAdapterOverAnOldOneDestroysWithoutReleasingAndStartsAFreshPool) {
  ScrollListView& list = MakeList();
  auto old = MakeAdapter(8);
  list.SetAdapter(old);
  input_->StepFrames();
  journal_.clear();
  auto fresh = MakeAdapter(4);
  list.SetAdapter(fresh);
  EXPECT_TRUE(Journal("OnRelease").empty());
  EXPECT_EQ(Journal("OnDestroy").size(), 7u) << "one for each container made, items 0 to 6";
  EXPECT_EQ(list.PoolSize(), 0u);
  EXPECT_EQ(list.ContainersMade(), 0u);
  EXPECT_EQ(list.SlotCount(), 4);
  input_->StepFrames();
  EXPECT_EQ(Bound(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(fresh->viewsCreated, 4);
  EXPECT_EQ(list.viewRoot()->ChildCount(), 4);
}

}  // namespace

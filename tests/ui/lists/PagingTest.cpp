#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "ui/lists/KVSScrollRect.h"
#include "ui/lists/KVSScrollTurnPage.h"
#include "ui/lists/ListFixture.h"
#include "ui/lists/QLScrollRect.h"
#include "ui/lists/SlideScrollRect.h"

namespace {

using engine::Vector2;
using lists_testing::TestAdapter;

float LocalX(const engine::RectTransform& rect) { return rect.LocalPosition().x; }

// Presses at `from` and moves by `by` in 10-unit steps, holding on.
class Paging : public lists_testing::ListTest {
 protected:
  void DragAndHold(Vector2 from, Vector2 by) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(by.x) / 10)));
    input_->PressAt(from);
    input_->StepFrames();
    for (int i = 1; i <= steps; ++i) {
      input_->MoveTo(from + by * (static_cast<float>(i) / steps));
      input_->StepFrames();
    }
  }
};

// Three pages 510 wide: page k rests at content x -(k - 1) * 510.
class PageList : public Paging {
 protected:
  QLScrollRect& MakeList(int pages) {
    Build(lists_testing::HorizontalListNode("QLScrollRect", 510));
    QLScrollRect& list = At<QLScrollRect>("List");
    list.SetAdapter(std::make_shared<TestAdapter>(pages, Vector2{510, 700}));
    input_->StepFrames(2);
    return list;
  }
  float X() { return LocalX(*At<QLScrollRect>("List").Content()); }
};

TEST_F(PageList, ADragFarEnoughTurnsOnePageAndTheContentSettlesOnIt) {
  QLScrollRect& list = MakeList(3);
  ASSERT_FALSE(list.Containers().empty());
  for (const auto* container : list.Containers()) EXPECT_EQ(container->go->Name(), "Rect");
  EXPECT_EQ(list.ContainerAt(0)->go->GetTransform().GetChild(0)->GetGameObject().Name(), "quill0");
  ASSERT_FLOAT_EQ(X(), 0);
  DragAndHold(CentreOf("List"), {-130, 0});
  const float released = X();
  EXPECT_NEAR(released, -120, 0.5f);
  input_->Release();
  input_->StepFrames();
  EXPECT_EQ(list.ShowIndex, 2);
  // The turn's own frame pulls toward the page left; the spring then takes over.
  EXPECT_GT(X(), released);
  input_->StepSeconds(2);
  EXPECT_NEAR(X(), -510, 0.5f);
  EXPECT_EQ(list.ShowIndex, 2);
  EXPECT_EQ(list.ContainerAt(1)->view != nullptr, true);
}

TEST_F(PageList, AShortDragSettlesBackOnTheSamePage) {
  QLScrollRect& list = MakeList(3);
  SlowDrag(CentreOf("List"), {-50, 0});
  input_->StepSeconds(2);
  EXPECT_EQ(list.ShowIndex, 1);
  EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(PageList, APageTurnsOnlyWhenTheLastDragStepStartedFiftyUnitsOrMoreFromTheStart) {
  struct Case {
    float drag;
    // Where the content stood when the last drag step began.
    float beforeLastStep;
    int page;
  };
  QLScrollRect& list = MakeList(3);
  // In order: the first drag leaves the list on page 1 for the second. The
  // first steps of a drag go to the drag threshold, so a pointer's drag is
  // longer than the content's.
  for (const Case& c : {Case{79, 49.375f, 1}, Case{70, 50, 2}}) {
    const int steps = static_cast<int>(std::ceil(c.drag / 10));
    DragAndHold(CentreOf("List"), {-c.drag, 0});
    const float lastStart = -X() - c.drag / static_cast<float>(steps);
    EXPECT_NEAR(lastStart, c.beforeLastStep, 0.01f) << "the drag of " << c.drag << " is not the one meant";
    input_->Release();
    input_->StepSeconds(2);
    EXPECT_EQ(list.ShowIndex, c.page) << "a drag of " << c.drag;
    EXPECT_NEAR(X(), -510.0f * static_cast<float>(c.page - 1), 0.5f) << c.drag;
  }
}

TEST_F(PageList, OnTheLastPageADragOnKeepsThePage) {
  QLScrollRect& list = MakeList(3);
  list.ShowIndex = 3;
  input_->StepSeconds(2);
  EXPECT_NEAR(X(), -1020, 0.5f);
  SlowDrag(CentreOf("List"), {-130, 0});
  input_->StepSeconds(2);
  EXPECT_EQ(list.ShowIndex, 3);
  EXPECT_NEAR(X(), -1020, 0.5f);
  // And back to page 1 from a window's arrow buttons.
  list.ShowIndex = 1;
  input_->StepSeconds(2);
  EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(PageList, ADragIsHeldToOneAndAHalfPagesFromItsStart) {
  MakeList(3);
  DragAndHold(CentreOf("List"), {-900, 0});
  EXPECT_FLOAT_EQ(X(), -765);
  input_->Release();
  input_->StepSeconds(2);
  EXPECT_NEAR(X(), -510, 0.5f);
}

TEST_F(PageList, WithASinglePageTheListScrollsWithoutTurning) {
  QLScrollRect& list = MakeList(1);
  SlowDrag(CentreOf("List"), {-130, 0});
  input_->StepSeconds(2);
  EXPECT_EQ(list.ShowIndex, 1);
  EXPECT_NEAR(X(), 0, 0.01f);
}

// Four children 300 apart (a spacer, page A, page B, a spacer) in a view
// 300 wide; child k sits at content x 150 + 300 k, so page k shows at
// content x -(150 + 300 k).
class PagedView : public Paging {
 protected:
  std::string Pages() {
    std::string pages;
    for (const char* name : {"Empty0", "A", "B", "Empty3"}) {
      if (!pages.empty()) pages += ", ";
      pages += std::string(R"({ "name": ")") + name +
               R"(", "rect": { "sizeDelta": [300, 400] }, "components": [ { "type": "LayoutElement",
                   "preferredWidth": 300, "preferredHeight": 400 } ] })";
    }
    return pages;
  }
  void MakeView(const std::string& type, const std::string& settings) {
    Build(R"({ "name": "Follower", "rect": {} },
             { "name": "List", "rect": { "sizeDelta": [300, 400] },
               "components": [ { "type": "Image" }, { "type": ")" + type +
          R"(", "content": "List/Content", "vertical": false )" + settings + R"( } ],
               "children": [ { "name": "Content", "rect": { "pivot": [0, 0.5], "sizeDelta": [0, 400] },
                 "components": [ { "type": "HorizontalLayoutGroup", "childForceExpandWidth": false,
                     "childForceExpandHeight": false },
                   { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize" } ],
                 "children": [ )" + Pages() + " ] } ] }");
    input_->StepFrames(2);
  }
  float X() { return LocalX(At<engine::RectTransform>("List/Content")); }
  // Long enough for the speed a drag leaves to die away.
  void Drag(float by) {
    SlowDrag(CentreOf("List"), {by, 0});
    input_->StepSeconds(4);
  }
};

TEST_F(PagedView, DragsTurnBetweenTheInnerPagesAndNeverOntoTheSpacers) {
  MakeView("KVSScrollRect", R"(, "followMove": "Follower")");
  KVSScrollRect& view = At<KVSScrollRect>("List");
  EXPECT_EQ(view.ShowIndex, 1);
  EXPECT_FLOAT_EQ(X(), -450);
  struct Step {
    float drag;
    int page;
    float x;
  };
  // A 45-unit drag and release settles back on the same page, as a 55-unit
  // one does: its last step began before the content was 50 units out.
  for (const Step& step : {Step{-130, 2, -750}, Step{-130, 2, -750}, Step{130, 1, -450}, Step{130, 1, -450},
                           Step{-55, 1, -450}, Step{-45, 1, -450}}) {
    Drag(step.drag);
    EXPECT_EQ(view.ShowIndex, step.page) << step.drag;
    EXPECT_FLOAT_EQ(X(), step.x) << step.drag;
    EXPECT_EQ(At<engine::RectTransform>("Follower").LocalPosition(), At<engine::RectTransform>("List/Content").LocalPosition());
  }
  // The content follows from the 10-unit drag threshold on; the last step
  // turns the page when it begins with the content 50 units out, not 49.
  struct Path {
    float lastStepFrom;
    int page;
  };
  for (const Path& path : {Path{-59, 1}, Path{-60, 2}}) {
    SCOPED_TRACE(path.lastStepFrom);
    const Vector2 from = CentreOf("List");
    input_->Drag({from, from + Vector2{-10, 0}, from + Vector2{path.lastStepFrom, 0}, from + Vector2{-70, 0}}, 3);
    input_->StepSeconds(4);
    EXPECT_EQ(view.ShowIndex, path.page);
    view.ShowIndex = 1;
    input_->StepSeconds(2);
  }
}

TEST_F(PagedView, WithScrollingOffNeitherDragNorWheelMovesTheContent) {
  MakeView("KVSScrollRect", R"(, "followMove": "Follower", "CanScroll": false)");
  DragAndHold(CentreOf("List"), {-130, 0});
  EXPECT_FLOAT_EQ(X(), -450);
  input_->Release();
  input_->Wheel(CentreOf("List"), {0, 20});
  input_->StepFrames();
  EXPECT_FLOAT_EQ(X(), -450);
  EXPECT_EQ(At<KVSScrollRect>("List").ShowIndex, 1);
  EXPECT_EQ(At<engine::RectTransform>("Follower").LocalPosition().x, -450);
}

TEST_F(PagedView, WithoutNoScrollThePageIsReachedThroughTheSpring) {
  MakeView("KVSScrollRect", R"(, "NoScroll": false)");
  SlowDrag(CentreOf("List"), {-130, 0});
  input_->StepFrames(2);
  EXPECT_EQ(At<KVSScrollRect>("List").ShowIndex, 2);
  EXPECT_GT(std::fabs(X() + 750), 1) << "jumped onto the page";
  input_->StepSeconds(2);
  EXPECT_NEAR(X(), -750, 0.5f);
}

TEST_F(PagedView, TheTurnCounterCountsDragsBetweenZeroAndItsMaximum) {
  MakeView("KVSScrollTurnPage", R"(, "ShowIndexMax": 3, "inertia": false)");
  KVSScrollTurnPage& view = At<KVSScrollTurnPage>("List");
  EXPECT_EQ(view.ShowIndex, 1);
  At<engine::RectTransform>("List/Content").SetLocalPosition({-450, 0, 0});
  input_->StepFrames();
  std::vector<int> counts;
  for (float drag : {-70.0f, -70.0f, -70.0f, 70.0f, 70.0f, 70.0f, 70.0f, 45.0f}) {
    Drag(drag);
    counts.push_back(view.ShowIndex);
  }
  // The last drag moved the content 35 units: no turn.
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 3, 2, 1, 0, 0, 0}));
}

TEST_F(Paging, ASlideViewRecordsAFastFlingAtAnEndAndReportsDragEnds) {
  // A content narrower than the view reads as one end or the other.
  Build(R"({ "name": "List", "rect": { "sizeDelta": [400, 300] },
             "components": [ { "type": "Image" }, { "type": "SlideScrollRect", "content": "List/Content",
               "vertical": false, "movementType": "Unrestricted" } ],
             "children": [ { "name": "Content", "rect": { "pivot": [0, 0.5], "sizeDelta": [300, 300] } } ] })");
  SlideScrollRect& view = At<SlideScrollRect>("List");
  auto& content = At<engine::RectTransform>("List/Content");
  int dragEnds = 0;
  view.OnDragEnd = [&] { ++dragEnds; };
  struct Case {
    float left;
    float velocity;
    int recorded;
  };
  for (const Case& c : {Case{-300, -80, 0}, Case{-300, -150, 1}, Case{-100, 80, 0}, Case{-100, 150, 2}}) {
    view.moveDirection = 0;
    content.SetAnchoredPosition({c.left, 0});
    view.SetVelocity({c.velocity, 0});
    input_->StepFrames();
    EXPECT_EQ(view.moveDirection, c.recorded) << c.left << " at " << c.velocity;
  }
  // A new drag clears the record; its end is reported.
  view.SetVelocity({});
  SlowDrag(CentreOf("List"), {-20, 0});
  EXPECT_EQ(view.moveDirection, 0);
  EXPECT_EQ(dragEnds, 1);
}

}  // namespace

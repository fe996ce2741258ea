/*
 * Drives a four-tab Table built from template text, by taps and by direct calls, and reads the
 * result back from the scene. SetUp builds a fresh bar for each test and hooks its changeTab
 * callback, which logs the tab number and whether that tab's On look was already active. That log
 * is how the tests pin down the order of callback and look change. Everything else is found by
 * path, so the node names made by TableBar() and Look() must match those the path helpers build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/widgets/Table.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

using widget_testing::WidgetTest;

// A look "Off" or "On" of a tab, with its label at "offset/Text".
std::string Look(const std::string& name, const std::string& label, bool active, const std::string& extra) {
  // `extra` is pasted straight after the Image entry, so it must be empty or begin with a comma.
  // The look's Image takes no raycasts, so it does not catch a tap meant for the tab's own Image.
  return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "rect": { "sizeDelta": [140, 80] }, "components": [ { "type": "Image", "raycastTarget": false } )" +
         extra + R"( ], "children": [ { "name": "offset", "rect": {}, "children": [
           { "name": "Text", "rect": {}, "components": [ { "type": "Text", "text": ")" + label + R"(" } ] } ] } ] })";
}

// Four tabs on a row; the last one brings its own button.
std::string TableBar() {
  std::string tabs;
  for (int i = 1; i <= 4; ++i) {
    const std::string label = "tab" + std::to_string(i);
    // The centres come out at x = -225, -75, 75 and 225; with a width of 140 the tabs stand 10
    // apart and fit in the bar's 600.
    tabs += std::string(i > 1 ? "," : "") + R"({ "name": "Tab)" + std::to_string(i) +
            R"(", "rect": { "anchoredPosition": [)" + std::to_string(-225 + 150 * (i - 1)) +
            R"(, 0], "sizeDelta": [140, 80] }, "components": [ { "type": "Image" } )" +
            (i == 4 ? R"(, { "type": "Button" })" : "") + R"( ], "children": [ )" + Look("Off", label, true, "") +
            "," +
            Look("On", label, false, R"(, { "type": "Animator", "clips": [ { "name": "select", "length": 0.5 } ] })") +
            R"(, { "name": "RedPoint", "rect": { "sizeDelta": [10, 10] } } ] })";
  }
  // listTabChild has to name the same children the loop above makes.
  return R"({ "name": "TableBar", "rect": { "sizeDelta": [600, 80] },
    "components": [ { "type": "Table", "listTabChild": ["Tab1", "Tab2", "Tab3", "Tab4"] } ],
    "children": [ )" + tabs + " ] }";
}

class TableTest : public WidgetTest {
 protected:
  void SetUp() override {
    Build(TableBar());
    bar_ = &At<Table>("TableBar");
    // Hooked after Build, so a call made while the bar is created would not be logged. The index
    // counts from 1; On(0) would throw, as there is no Tab0.
    bar_->changeTab = [this](int32_t index) {
      // The looks have not changed yet when the owner hears of the tab.
      calls_.push_back(std::to_string(index) + (On(index).ActiveSelf() ? " shown" : " hidden"));
    };
  }
  static std::string TabPath(int tab) { return "TableBar/Tab" + std::to_string(tab); }
  engine::GameObject& On(int tab) { return At(TabPath(tab) + "/On"); }
  engine::GameObject& Off(int tab) { return At(TabPath(tab) + "/Off"); }
  engine::GameObject& Badge(int tab) { return At(TabPath(tab) + "/RedPoint"); }
  engine::ui::Animator& OnAnimator(int tab) { return *On(tab).GetComponent<engine::ui::Animator>(); }
  std::string Label(int tab, const char* look) {
    return At<engine::ui::Text>(TabPath(tab) + "/" + look + "/offset/Text").GetText();
  }
  // Checks both looks of each tab, so a tab with both or neither showing fails too.
  void ExpectSelected(int selected) {
    for (int tab = 1; tab <= 4; ++tab) {
      SCOPED_TRACE(tab);
      EXPECT_EQ(On(tab).ActiveSelf(), tab == selected);
      EXPECT_EQ(Off(tab).ActiveSelf(), tab != selected);
    }
  }

  Table* bar_ = nullptr;
  // One entry per callback, such as "3 hidden", in the order they came.
  std::vector<std::string> calls_;
};

TEST_F(TableTest, EveryTabGetsOneButtonNumberedFromOne) {
  ASSERT_EQ(bar_->dicBtn.size(), 4u);
  for (int tab = 1; tab <= 4; ++tab) {
    // Tabs 1 to 3 have no Button in the template and tab 4 has one, so a count of one means a
    // button is added only where it is lacking.
    EXPECT_EQ(At(TabPath(tab)).GetComponents<engine::ui::Button>().size(), 1u);
    EXPECT_EQ(bar_->dicBtn[static_cast<size_t>(tab - 1)].second, tab);
  }
}

TEST_F(TableTest, TappingATabTellsTheOwnerFirstThenSelectsItWithItsAnimation) {
  bar_->SetTabIndex(1, false);
  EXPECT_FALSE(OnAnimator(1).Enabled()) << "no animation when a window opens";
  Tap("TableBar/Tab3");
  // The first entry comes from SetTabIndex, which tells the owner just as a tap does.
  EXPECT_EQ(calls_, (std::vector<std::string>{"1 hidden", "3 hidden"}));
  ExpectSelected(3);
  EXPECT_TRUE(OnAnimator(3).Enabled());
  EXPECT_TRUE(OnAnimator(3).GetCurrentAnimatorStateInfo(0).IsName("select"));
  EXPECT_FALSE(OnAnimator(1).Enabled());
}

TEST_F(TableTest, TappingTheSelectedTabAgainTellsTheOwnerAgainAndReplaysItsAnimation) {
  Tap("TableBar/Tab2");
  input_->StepSeconds(0.4);
  // 0.4 s of the 0.5 s clip is about 0.8 of its length, well past the half.
  ASSERT_GT(OnAnimator(2).GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  Tap("TableBar/Tab2");
  // The second call finds the look shown because the first tap had already lit it.
  EXPECT_EQ(calls_, (std::vector<std::string>{"2 hidden", "2 shown"}));
  EXPECT_LT(OnAnimator(2).GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f) << "played from the start";
  ExpectSelected(2);
}

// A window that refuses a locked tab selects its shown tab from inside the
// callback: the refused tab must not end up lit over the shown one.
TEST_F(TableTest, ATabTheOwnerSelectsFromItsCallbackIsTheOneThatStaysLit) {
  bar_->SetTabIndex(2, false);
  // Replaces the logging callback of SetUp, which has by now recorded "2 hidden". The inner
  // SetTabIndex calls this function again with 2, and the nesting ends there because only 4
  // selects another tab.
  bar_->changeTab = [this](int32_t index) {
    calls_.push_back(std::to_string(index));
    if (index == 4) bar_->SetTabIndex(2, false);
  };
  Tap("TableBar/Tab4");
  EXPECT_EQ(calls_, (std::vector<std::string>{"2 hidden", "4", "2"}));
  ExpectSelected(2);
}

TEST_F(TableTest, SettingTheTabCountHidesTheRestAndClearsTheBadgesOfTheShownTabs) {
  // All badges are lit first, so that a cleared one can be told from one that was never on.
  bar_->SetTabPoint({true, true, true, true});
  bar_->SetTabNum(2);
  for (int tab = 1; tab <= 4; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_EQ(At(TabPath(tab)).ActiveSelf(), tab <= 2);
  }
  EXPECT_FALSE(Badge(1).ActiveSelf());
  EXPECT_FALSE(Badge(2).ActiveSelf());
}

TEST_F(TableTest, NamesAndBadgesReachOnlyTheTabsTheListCovers) {
  // Gives tab 3 a lit badge that the shorter list below must leave alone.
  bar_->SetTabPoint({true, true, true, true});
  bar_->SetTabName({"装备", "宠物"});
  bar_->SetTabPoint({false, true});
  EXPECT_EQ(Label(1, "Off"), "装备");
  EXPECT_EQ(Label(1, "On"), "装备");
  EXPECT_EQ(Label(2, "On"), "宠物");
  EXPECT_EQ(Label(3, "Off"), "tab3");
  EXPECT_EQ(Label(3, "On"), "tab3");
  EXPECT_FALSE(Badge(1).ActiveSelf());
  EXPECT_TRUE(Badge(2).ActiveSelf());
  EXPECT_TRUE(Badge(3).ActiveSelf());
}

}  // namespace

/*
 * Checks the toast window, which shows short texts from a fixed pool of entries and closes itself,
 * and the help window, which fills a title and a scrollable text from a table row. The toast tests
 * step frames until animations end, so they depend on the order of showing and stepping. The help
 * tests open the window with a row id and then let time pass for the delayed resize.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/SysCNCsvData.h"
#include "engine/RectTransform.h"
#include "ui/dialogs/DialogFixture.h"
#include "ui/dialogs/HelpWindow.h"

namespace {

using dialog_testing::AddRow;
using dialog_testing::DialogTest;

class TipWindowTest : public DialogTest {
 protected:
  [[nodiscard]] TipWindow* Tips() const {
    // The cast gives null while the window does not exist or is of another class, so TipsShown
    // checks the pointer before reading IsActive.
    return dynamic_cast<TipWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::TipWindow));
  }
  [[nodiscard]] bool TipsShown() const { return Tips() && Tips()->IsActive; }
  // Frames until no toast is on screen; fails after ten seconds.
  int StepUntilNoToasts() {
    // Steps before it looks, so a success returns at least 1 and 0 means the wait ran out.
    for (int frame = 1; frame <= 300; ++frame) {
      StepFrames();
      if (Toasts().empty()) return frame;
    }
    ADD_FAILURE() << "the toasts never vanished";
    return 0;
  }
};

TEST_F(TipWindowTest, AToastVanishesByItselfAndTheWindowClosesTheFrameAfterTheLastOne) {
  Manager().ShowTips("元宝不足");
  ASSERT_TRUE(TipsShown());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"元宝不足"});
  // The twenty frames of head start keep the two animations apart, leaving a stretch with only the
  // second toast on screen.
  StepFrames(20);
  Manager().ShowTips("等级不足");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"元宝不足", "等级不足"}));

  // The first toast's animation ends first; the second keeps the window open.
  for (int frame = 0; frame < 300 && Toasts().size() == 2; ++frame) StepFrames();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"等级不足"});
  StepUntilNoToasts();
  EXPECT_TRUE(TipsShown()) << "the window closes only in the next frame";
  StepFrames();
  EXPECT_FALSE(TipsShown());
}

TEST_F(TipWindowTest, ATextShownThreeTimesAlreadyAndAToastBeyondThePoolAreDropped) {
  // The fourth identical text is dropped while three are up. Those three take three of the five
  // entries, "a" and "b" take the rest, and "c" finds none.
  for (int i = 0; i < 4; ++i) Manager().ShowTips("已达上限");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"已达上限", "已达上限", "已达上限"}));
  // The template's pool holds five entries.
  for (const char* text : {"a", "b", "c"}) Manager().ShowTips(text);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"已达上限", "已达上限", "已达上限", "a", "b"}));
}

TEST_F(TipWindowTest, ThePoolIsUsedInTurnTheLongestIdleEntryFirst) {
  Manager().ShowTips("one");
  Manager().ShowTips("two");
  // The two used entries are idle again but wait behind the untouched ones, so the next text gets
  // single3.
  StepUntilNoToasts();
  Manager().ShowTips("three");
  const engine::GameObject* shown = engine::GameObject::Find(std::string(kTipPath) + "Center/TipShow");
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->GetTransform().ChildCount(), 1);
  EXPECT_EQ(shown->GetTransform().GetChild(0)->Name(), "single3");
  EXPECT_EQ(Tips()->listGo.size(), 3u);
}

TEST_F(TipWindowTest, ClosingTheWindowReturnsEveryToastToThePool) {
  Manager().ShowTips("one");
  Manager().ShowTips("two");
  Manager().CloseWindow(WindowID::TipWindow);
  EXPECT_FALSE(TipsShown());
  Manager().ShowTips("one");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"one"});
}

class HelpWindowTest : public DialogTest {
 protected:
  static constexpr const char* kHelpPath = "UIRoot/UIWin/Dialog/p_HelpWindow/";

  HelpWindowTest() {
    // A "$" in the third cell becomes a line break on screen. Row 1 is also the default when the
    // window is opened without an argument.
    AddRow<SysCNCsvData>("1,帮助,默认说明");
    AddRow<SysCNCsvData>("7,封神,第一行$第二行");
  }
  [[nodiscard]] HelpWindow* Help() const {
    return dynamic_cast<HelpWindow*>(WindowManager::GetSingleton()->GetWindow(WindowID::HelpWindow));
  }
};

TEST_F(HelpWindowTest, TheHelpRowShowsItsTitleAndItsTextWithLineBreaks) {
  HelpWindow* help = dynamic_cast<HelpWindow*>(Manager().OpenWindow(WindowID::HelpWindow, {int32_t{7}}));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Title->GetText(), "封神");
  EXPECT_EQ(help->Content->GetText(), "第一行\n第二行");

  // Reopening reuses the same window, so help stays valid and the old texts must be overwritten.
  // The unknown id 99 clears both instead of leaving row 1 up.
  Manager().OpenWindow(WindowID::HelpWindow, {});
  EXPECT_EQ(help->sysCnId, 1);
  EXPECT_EQ(help->Title->GetText(), "帮助");
  Manager().OpenWindow(WindowID::HelpWindow, {int32_t{99}});
  EXPECT_EQ(help->Title->GetText(), "");
  EXPECT_EQ(help->Content->GetText(), "");
}

TEST_F(HelpWindowTest, TheScrollContentTakesTheTextsHeightAfterTheWaitAndTapsBesideItClose) {
  HelpWindow* help = dynamic_cast<HelpWindow*>(Manager().OpenWindow(WindowID::HelpWindow, {int32_t{7}}));
  ASSERT_NE(help, nullptr);
  // The height changes between 0.1 and 0.2 seconds after opening: still the old one after the
  // first step, the text's height plus 5 after the second.
  const float before = help->Grid->SizeDelta().y;
  input_->StepSeconds(0.1);
  EXPECT_EQ(help->Grid->SizeDelta().y, before);
  input_->StepSeconds(0.1);
  const float textHeight = help->Content->GetGameObject().GetRectTransform()->GetRect().height;
  EXPECT_GT(textHeight, 0);
  EXPECT_EQ(help->Grid->SizeDelta().y, textHeight + 5);

  input_->TapAt({20, 20});
  EXPECT_FALSE(help->IsActive);
  Manager().OpenWindow(WindowID::HelpWindow, {int32_t{7}});
  StepFrames();
  ASSERT_TRUE(input_->Tap(std::string(kHelpPath) + "Info/Panel/btnClose"));
  EXPECT_FALSE(help->IsActive);
}

}  // namespace

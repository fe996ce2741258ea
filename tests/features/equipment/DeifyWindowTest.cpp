/*
 * Drives the deify window and its unlock window as a player would: a test sets the user data,
 * opens a window, taps buttons by object path and reads the resulting texts, tips and requests. No
 * server answers here. A test plays the reply by writing the new points and totals into the user
 * data and then raising the matching event, in that order, because the window refills itself from
 * that data when the event arrives.
 */
#include "features/equipment/DeifyWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/DeifyAttributeCsvData.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/equipment/DeifyElement.h"
#include "features/equipment/DeifySourceWindow.h"
#include "proto/client/Deify.pb.h"

namespace equiptest {
namespace {

namespace pb = com::halcyon::protomsg;

// The deify windows from their templates over two attributes: a flat one
// (id 1, 500 a level) and a percentage (id 19, 150 hundredths a level).
class DeifyWindowTest : public EquipFixture {
 protected:
  // With the constants table removed, the fallbacks hold (a reset price of 300 and no unlock cost)
  // until a test adds its own row 12 or 13.
  DeifyWindowTest() {
    StandIn({WindowID::HelpWindow});
    DataManager::RemoveTable<ConstantCsvData>();
    testsupport::AddRow<DeifyAttributeCsvData>("1,1,1,500,生命");
    testsupport::AddRow<DeifyAttributeCsvData>("2,19,2,150,暴击率");
  }

  DeifyWindow& Open() {
    Window* window = Manager().OpenWindow(WindowID::DeifyWindow);
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<DeifyWindow*>(window);
  }
  // Valid only after NameRows has run on the open window; 0 gives the flat row and any other index
  // the percentage row.
  [[nodiscard]] static std::string RowPath(std::size_t k) {
    return "listRect/Viewport/GridRt/" + std::string(k == 0 ? "Life" : "Crit");
  }
  // Names the rows so a tap can find them.
  static void NameRows(DeifyWindow& window) {
    window.listDeifyElement[0]->GetGameObject().SetName("Life");
    window.listDeifyElement[1]->GetGameObject().SetName("Crit");
  }
  void TapIn(const std::string& relative) { Tap(testsupport::WindowObjectPath(WindowID::DeifyWindow, relative)); }
  void TapRow(std::size_t k, const char* button) { TapIn(RowPath(k) + "/" + button); }
  [[nodiscard]] static std::vector<std::string> Texts(const DeifyElement& row) {
    return {row.attribute->GetText(), row.level->GetText(), row.point->GetText()};
  }
};

// The stored total of 450 over 150 a level makes level 3, which Choosed holds, and 3 * 150
// hundredths read as 4.5%. MaxPoint starts as the full 25 points.
TEST_F(DeifyWindowTest, EachAttributeShowsItsStoredLevelAndTheValueOfALevel) {
  user_->deify = 25;
  user_->EditDicDeify()[19] = 450;
  DeifyWindow& window = Open();
  ASSERT_EQ(window.listDeifyElement.size(), 2u);
  EXPECT_EQ(Texts(*window.listDeifyElement[0]), (std::vector<std::string>{"生命+0", "等级0", "500"}));
  EXPECT_EQ(Texts(*window.listDeifyElement[1]), (std::vector<std::string>{"暴击率+4.5%", "等级3", "1.5%"}));
  EXPECT_EQ(window.listDeifyElement[1]->Choosed, 3);
  EXPECT_EQ(window.Point->GetText(), "25");
  EXPECT_EQ(window.Ticket->GetText(), "300") << "no constant 13";
  EXPECT_EQ(window.MaxPoint, 25);
}

TEST_F(DeifyWindowTest, TheHelpButtonOpensTheDeifyHelp) {
  Open();
  TapIn("Top/btnHelp");
  const auto help = OpensOf(WindowID::HelpWindow);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(help[0].at(0)), 14);
}

TEST_F(DeifyWindowTest, TwentyFivePointsAllowTwoLevelsAndReduceTakesBackOnlyThisAllocation) {
  user_->deify = 25;
  user_->EditDicDeify()[1] = 1000;
  DeifyWindow& window = Open();
  NameRows(window);
  DeifyElement& life = *window.listDeifyElement[0];
  TapRow(0, "btnReduce");
  EXPECT_EQ(life.Choosed, 2);
  EXPECT_EQ(life.changeNum, 0) << "the stored levels cannot be reduced";
  EXPECT_EQ(window.MaxPoint, 25);

  // A level costs ten points, so two adds leave 25 - 20 = 5, and the try on the other row is
  // refused because both rows draw on the same points. The attribute text already counts the new
  // levels: (2 + 2) * 500 = 2000.
  TapRow(0, "btnAdd");
  TapRow(0, "btnAdd");
  EXPECT_EQ(life.changeNum, 2);
  EXPECT_EQ(window.MaxPoint, 5);
  EXPECT_EQ(Texts(life), (std::vector<std::string>{"生命+2000", "等级2<color=#4CFF51>+2</color>", "500"}));
  EXPECT_EQ(window.Point->GetText(), "25") << "the unspent points of the last filling";
  TapRow(1, "btnAdd");
  EXPECT_EQ(Tips(), std::vector<std::string>{"封神点不足"});
  EXPECT_EQ(window.MaxPoint, 5);
  EXPECT_EQ(window.listDeifyElement[1]->changeNum, 0);

  // One tap more than was added: changeNum stops at 0, and the points return to 25 rather than
  // climbing to 35.
  TapRow(0, "btnReduce");
  TapRow(0, "btnReduce");
  TapRow(0, "btnReduce");
  EXPECT_EQ(life.changeNum, 0);
  EXPECT_EQ(window.MaxPoint, 25);
  EXPECT_EQ(Texts(life)[1], "等级2");
}

TEST_F(DeifyWindowTest, AButtonGreyedAndEnabledAgainKeepsItsOwnColour) {
  user_->deify = 10;
  DeifyWindow& window = Open();
  NameRows(window);
  DeifyElement& life = *window.listDeifyElement[0];
  const auto picture = [](const engine::Handle<engine::ui::Button>& button) -> const engine::ui::Image& {
    return *button->GetTransform().Find("Animator/Image")->GetGameObject().GetComponent<engine::ui::Image>();
  };
  const engine::Color face = picture(life.btnAdd).GetColor();
  // The colour checks below prove something only if the face is not white; otherwise a button
  // reset to white would pass as one that kept its colour.
  ASSERT_NE(face, (engine::Color{1, 1, 1, 1})) << "the template's face is coloured";
  EXPECT_EQ(picture(life.btnReduce).GetRenderState(), engine::RenderState::Grey);

  // Ten points pay for exactly one level, so this tap greys the add button and wakes the reduce
  // button; the reduce below swaps them back.
  TapRow(0, "btnAdd");
  EXPECT_EQ(picture(life.btnAdd).GetRenderState(), engine::RenderState::Grey) << "no points left";
  EXPECT_EQ(picture(life.btnReduce).GetRenderState(), engine::RenderState::Normal);
  EXPECT_EQ(picture(life.btnReduce).GetColor(), face) << "not a white box";

  TapRow(0, "btnReduce");
  EXPECT_EQ(picture(life.btnAdd).GetRenderState(), engine::RenderState::Normal);
  EXPECT_EQ(picture(life.btnAdd).GetColor(), face);
  EXPECT_EQ(picture(life.btnReduce).GetRenderState(), engine::RenderState::Grey);
}

TEST_F(DeifyWindowTest, ConfirmSendsTheLevelsAddedPerAttributeAndTheReplyDropsTheAllocation) {
  user_->deify = 40;
  DeifyWindow& window = Open();
  NameRows(window);
  TapIn("Bottom/btnCheck");
  EXPECT_EQ(Tips(), std::vector<std::string>{"请分配封神点"});
  // Four levels use up the 40 points. The percentage row is raised first, yet attribute 1 leads
  // the message, so the order sent is not the order of the taps.
  for (int i = 0; i < 3; ++i) TapRow(1, "btnAdd");
  TapRow(0, "btnAdd");
  TapIn("Bottom/btnCheck");
  ASSERT_EQ(requests_.Types(), std::vector<std::string>{"CSDeifyAttrChange"});
  const auto body = requests_.Body<pb::CSDeifyAttrChange>("CSDeifyAttrChange");
  ASSERT_EQ(body.attr_size(), 2);
  EXPECT_EQ(body.attr(0).attrid(), 1);
  EXPECT_EQ(body.attr(0).value(), 1);
  EXPECT_EQ(body.attr(1).attrid(), 19);
  EXPECT_EQ(body.attr(1).value(), 3) << "levels are sent, not points";

  user_->deify = 0;
  user_->EditDicDeify()[19] = 450;
  user_->EditDicDeify()[1] = 500;
  NotifierManager::Notify(UserInfoEvents::DeifyAttrChange);
  EXPECT_EQ(Tips().back(), "加点成功");
  EXPECT_EQ(window.listDeifyElement[1]->changeNum, 0);
  EXPECT_EQ(window.listDeifyElement[1]->Choosed, 3);
  EXPECT_EQ(window.MaxPoint, 0);
  // With neither points nor an allocation both refusals would apply; the lack of points wins
  // because it is checked first.
  TapIn("Bottom/btnCheck");
  EXPECT_EQ(Tips().back(), "封神点不足") << "no points at all";
}

TEST_F(DeifyWindowTest, ResetAsksWithThePriceAndNeedsAllocatedPoints) {
  testsupport::AddRow<ConstantCsvData>("13,重置封神点数,150,");
  DeifyWindow& window = Open();
  EXPECT_EQ(window.Ticket->GetText(), "150");
  TapIn("Bottom/btnReset");
  EXPECT_EQ(Tips(), std::vector<std::string>{"未分配封神点"});
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::PopupWindow));

  // No event follows this change, so the window must look at the stored totals at the moment of
  // the tap, not at those it was filled with.
  user_->EditDicDeify()[1] = 500;
  TapIn("Bottom/btnReset");
  ASSERT_TRUE(testsupport::IsWindowOpen(WindowID::PopupWindow));
  Tap(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk"));
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSDeifyAttrReset"});

  user_->EditDicDeify().clear();
  user_->deify = 10;
  NotifierManager::Notify(UserInfoEvents::DeifyAttrReset);
  EXPECT_EQ(Tips().back(), Text(10067));
  EXPECT_EQ(window.Point->GetText(), "10");
  EXPECT_EQ(Sounds().front(), "ui_Button03") << "the reset plays the closing sound";
}

TEST_F(DeifyWindowTest, TheUnlockShowsItsMaterialsAndOpensTheDeifyWindowOnTheReply) {
  testsupport::AddRow<ConstantCsvData>("12,封神材料,100020|10;100021|5,");
  HoldStack(100020, 10);
  Window* opened = Manager().OpenWindow(WindowID::DeifySourceWindow);
  ASSERT_NE(opened, nullptr);
  auto& source = *static_cast<DeifySourceWindow*>(opened);
  StepFrames();
  // The held count is green when it covers the need (10 of 10) and red when it does not (0 of 5).
  // Two cost pairs fill two cells, and the third is switched off.
  EXPECT_EQ(source.listMaterial.texts[0]->GetText(), "<color=#4CFF51>10</color>/10");
  EXPECT_EQ(source.listMaterial.texts[1]->GetText(), "<color=#E93F48>0</color>/5");
  EXPECT_FALSE(source.listMaterial.cells[2]->GetGameObject().ActiveSelf());
  const std::string create = testsupport::WindowObjectPath(WindowID::DeifySourceWindow, "Dialog/btnCreate");
  Tap(create);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10040)});
  EXPECT_TRUE(requests_.sent.empty()) << "the client takes nothing itself";

  // The event alone moves the player on, although this test sent no request: the unlock window
  // closes and the deify window opens.
  NotifierManager::Notify(UserInfoEvents::DeifyOpen);
  EXPECT_EQ(Tips().back(), "封神成功");
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::DeifySourceWindow));
  EXPECT_TRUE(testsupport::IsWindowOpen(WindowID::DeifyWindow));
}

// An empty cost leaves no material to fall short of, so the tap goes straight to the request, and
// the first material cell is hidden.
TEST_F(DeifyWindowTest, WithoutTheCostConstantTheUnlockIsSentAtOnce) {
  Manager().OpenWindow(WindowID::DeifySourceWindow);
  StepFrames();
  EXPECT_FALSE(ShownIn(WindowID::DeifySourceWindow, "Dialog/Cost/grid/c_PropElement1"));
  Tap(testsupport::WindowObjectPath(WindowID::DeifySourceWindow, "Dialog/btnCreate"));
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSDeifyOpen"});
}

}  // namespace
}  // namespace equiptest

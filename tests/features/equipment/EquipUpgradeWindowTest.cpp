/*
 * Drives the real level-up dialog over sample tables and checks what the player sees and what is
 * sent. Open puts up a piece with id 7, TapUpgrade presses the button, and Reply plays the part of
 * the server's answer by storing the raised piece and then raising the strengthening event. Medals
 * and wings take different paths: a medal's button stays during a request, while a wing's is
 * hidden until the answer has come and its effect has played out. Refusals show as tips and leave
 * the request list empty.
 */
#include "features/equipment/EquipUpgradeWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/GlobalData.h"
#include "data/tables/MedalenhanceCsvData.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "proto/client/Equip.pb.h"

namespace equiptest {
namespace {

constexpr int32_t kUpgradeMedal = 201101;
constexpr int32_t kWing = 200901;
constexpr int32_t kEssence = 100018;
constexpr int32_t kFeather = 100019;

// The level-up dialog from its template over the sample medal and wing
// tables: medal 201101 has three effect pairs from level 3 and costs coin
// and essence; wing 200901 costs coin and feathers up to its level 5.
class EquipUpgradeWindowTest : public EquipFixture {
 protected:
  // Enough coin for the prices met here, so a test that wants the coin to run short has to lower
  // it.
  EquipUpgradeWindowTest() { user_->coin = 100000; }

  // The id 7 is fixed because Reply looks the piece up by it and the request and failure tests
  // compare with it. The level is set before the window opens, so the first display already shows
  // it.
  EquipUpgradeWindow& Open(int32_t csvId, int32_t level) {
    auto piece = Own(7, csvId);
    piece->strengthLv = level;
    Window* window = Manager().OpenWindow(WindowID::EquipUpgradeWindow, {std::any(piece)});
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<EquipUpgradeWindow*>(window);
  }
  void TapUpgrade() { Tap(testsupport::WindowObjectPath(WindowID::EquipUpgradeWindow, "winRect/btnUpgrade")); }
  [[nodiscard]] static bool ButtonShown() { return ShownIn(WindowID::EquipUpgradeWindow, "winRect/btnUpgrade"); }
  // One effect line as title, current value and next value, so a test can compare the whole line
  // at once.
  [[nodiscard]] static std::vector<std::string> Row(const EquipUpgradeWindow& window, std::size_t k) {
    return {window.listLeftTitle[k]->GetText(), window.listLeftVal[k]->GetText(), window.listRightVal[k]->GetText()};
  }
  // Stores the piece one level up and raises the listener's event.
  static void Reply(int32_t level) {
    // A copy is raised and stored in place of the old record, so a window still holding the old
    // piece does not change before the event tells it to.
    auto stored = std::make_shared<EquipSvrData>(*DataManager::Get<EquipSvrData>(RecordKey::Int(7)));
    stored->strengthLv = level;
    DataManager::AddOrUpdateSvrData(stored);
    // Comes after the store is updated, since the dialog shows the new level in answer to it. The
    // argument is the piece's id; 0 would report a failed step.
    NotifierManager::Notify<int32_t>(GameEquipEvents::EquipStrength, 7);
  }
};

TEST_F(EquipUpgradeWindowTest, AMedalWithThreePairsGrowsItsBoxesAndListsItsCost) {
  HoldStack(kEssence, 3);
  // One coin under the price of 10000, which the dialog shortens to 1万.
  user_->coin = 9999;
  EquipUpgradeWindow& window = Open(kUpgradeMedal, 4);
  // Three effect rows bring the growth into play: 790 and 140 in place of 760 and 110.
  EXPECT_EQ(window.winRect->SizeDelta(), (engine::Vector2{700, 790}));
  EXPECT_EQ(window.attRect->SizeDelta(), (engine::Vector2{540, 140}));
  EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"攻击", "100", "120"}));
  EXPECT_EQ(Row(window, 2), (std::vector<std::string>{"暴击率", "0.2%", "0.2%"})) << "19 is a percentage here";
  EXPECT_TRUE(window.listRow[2]->ActiveSelf());
  EXPECT_FALSE(window.listRow[3]->ActiveSelf());
  EXPECT_EQ(window.listCost.texts[0]->GetText(), "<color=#E93F48>3</color>/5");
  EXPECT_FALSE(window.listCost.cells[1]->GetGameObject().ActiveSelf()) << "one material";
  EXPECT_EQ(window.goldCostVal->GetText(), "1万");
  EXPECT_EQ(window.goldCostVal->GetColor(), GlobalData::QualityColorOf(6)) << "9999 coin of 10000";

  TapUpgrade();
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10040)}) << "materials are checked before the coin";
  HoldStack(kEssence, 5);
  // Holdings are changed behind the dialog's back, so it is asked to show the piece again before
  // the next tap.
  window.ShowEquipData();
  TapUpgrade();
  // Tips accumulate over the test, so only the latest one is looked at.
  EXPECT_EQ(Tips().back(), Text(10030));
  EXPECT_TRUE(requests_.sent.empty());
  user_->coin = 10000;
  window.ShowEquipData();
  EXPECT_EQ(window.goldCostVal->GetColor(), GlobalData::QualityColorOf(2)) << "a coin price met shows green";

  // Two pairs keep the standing sizes.
  Manager().CloseWindow(WindowID::EquipUpgradeWindow);
  // A newly opened window is used from here on; the earlier reference belongs to the closed one.
  EquipUpgradeWindow& low = Open(kUpgradeMedal, 0);
  EXPECT_EQ(low.winRect->SizeDelta(), (engine::Vector2{700, 760}));
  EXPECT_EQ(low.attRect->SizeDelta(), (engine::Vector2{540, 110}));
}

TEST_F(EquipUpgradeWindowTest, AMedalAtLevelFiveIsRefusedEvenWithARowForLevelSix) {
  // Gives the medal a level 6 row, so the refusal can only come from the fixed medal limit and not
  // from a missing row.
  testsupport::AddRow<MedalenhanceCsvData>("2011016,201101,6,2,140,0,0,6,70,19,20,,,,,");
  Open(kUpgradeMedal, 5);
  TapUpgrade();
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10080)});
  EXPECT_TRUE(requests_.sent.empty());
}

// No reply is delivered between the two taps, so the second request shows that nothing holds a
// medal back while the first one is pending.
TEST_F(EquipUpgradeWindowTest, AMedalsButtonStaysWhileItsRequestIsPendingSoTapsRepeat) {
  HoldStack(kEssence, 10);
  Open(kUpgradeMedal, 1);
  TapUpgrade();
  EXPECT_TRUE(ButtonShown());
  TapUpgrade();
  EXPECT_EQ(requests_.Types(), (std::vector<std::string>{"CSEquipEnhance", "CSEquipEnhance"}));
  const auto body = requests_.Body<com::halcyon::protomsg::CSEquipEnhance>("CSEquipEnhance");
  EXPECT_EQ(body.id(), 7);
  EXPECT_FALSE(body.cost2());
}

// The order matters here: the tap hides the button, the reply starts the effect, and only the end
// of the effect brings the tip and the button back. The tip list is checked while the effect
// plays, to catch a tip that comes too early.
TEST_F(EquipUpgradeWindowTest, AWingWaitsHiddenForItsReplyThenShowsTheEffectTheTipAndTheNextLevel) {
  HoldStack(kFeather, 1);
  EquipUpgradeWindow& window = Open(kWing, 0);
  EXPECT_EQ(window.winRect->SizeDelta(), (engine::Vector2{700, 760}));
  EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"生命", "500", "1000"}));
  EXPECT_EQ(Row(window, 1), (std::vector<std::string>{"攻击", "50", "100"}));
  TapUpgrade();
  EXPECT_EQ(requests_.Types(), std::vector<std::string>{"CSEquipEnhance"});
  EXPECT_FALSE(ButtonShown());

  Reply(1);
  EXPECT_TRUE(Playing(window.EquipEffect));
  EXPECT_FALSE(ButtonShown()) << "hidden while the effect plays";
  EXPECT_TRUE(Tips().empty());
  // Steps a tenth of a second past the effect's length, so its end is surely reached.
  input_->StepSeconds(PlayLength(window.EquipEffect) + 0.1);
  EXPECT_FALSE(Playing(window.EquipEffect));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10081)});
  EXPECT_TRUE(ButtonShown());
  // The former right-hand value 1000 is now the current one, with 1500 as the next.
  EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"生命", "1000", "1500"}));
}

TEST_F(EquipUpgradeWindowTest, AtTheLastWingLevelTheRightSideRepeatsAndTheButtonRefuses) {
  // The sample table ends at level 5 for this wing, so there is no next row: both sides repeat and
  // no price is shown.
  EquipUpgradeWindow& window = Open(kWing, 5);
  EXPECT_EQ(Row(window, 0), (std::vector<std::string>{"生命", "3000", "3000"}));
  EXPECT_EQ(Row(window, 1), (std::vector<std::string>{"攻击", "300", "300"}));
  EXPECT_FALSE(ShownIn(WindowID::EquipUpgradeWindow, "winRect/Cost/Gold")) << "the last row has no cost";
  TapUpgrade();
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10080)});
  // A refusal sends nothing, so there is no reply to wait for and even a wing keeps its button.
  EXPECT_TRUE(ButtonShown());
}

TEST_F(EquipUpgradeWindowTest, AFailedStepKeepsThePieceShowsTheFailureAndTheButton) {
  HoldStack(kFeather, 1);
  EquipUpgradeWindow& window = Open(kWing, 0);
  TapUpgrade();
  // The store is left alone and 0 is sent in place of an id. The dialog must not take that 0 for
  // its piece, or it would lose the one it shows.
  NotifierManager::Notify<int32_t>(GameEquipEvents::EquipStrength, 0);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(10074)});
  EXPECT_TRUE(ButtonShown());
  ASSERT_TRUE(window.equipSvrData);
  EXPECT_EQ(window.equipSvrData->Id, 7);
  EXPECT_FALSE(Playing(window.EquipEffect));
  EXPECT_EQ(Row(window, 0)[1], "500");
}

TEST_F(EquipUpgradeWindowTest, WithoutAPieceTheDialogClosesAndTheCloseControlsClose) {
  // Opened without arguments, the dialog closes itself, and it does so without the button sound:
  // the two sounds at the end belong to the two taps.
  Manager().OpenWindow(WindowID::EquipUpgradeWindow);
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::EquipUpgradeWindow));
  Open(kWing, 0);
  Tap(testsupport::WindowObjectPath(WindowID::EquipUpgradeWindow, "winRect/btnClose"));
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::EquipUpgradeWindow));
  Open(kWing, 0);
  StepFrames();
  // A tap near the corner of the screen, away from the dialog's box, closes it just as the close
  // button does.
  input_->TapAt({2, 2});
  EXPECT_FALSE(testsupport::IsWindowOpen(WindowID::EquipUpgradeWindow));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_Button03", "ui_Button03"}));
}

}  // namespace
}  // namespace equiptest

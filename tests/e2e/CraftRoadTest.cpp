/*
 * Plays crafting as a player would: taps in the client send requests to the local game server, and
 * the checks read the client's store and widgets once the replies are in. The fixture first seeds
 * the role on the server and enters the game again, so exact stone counts can be followed from
 * step to step. The first test makes a batch and then smelts what is left, so its second half
 * depends on the counts of the first. The second test smelts equipment, starting from a freshly
 * seeded role.
 */
#include <memory>
#include <string>

#include "ClientFixture.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SmeltCsvData.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/bag/SmeltElement.h"
#include "features/bag/SmeltWindow.h"
#include "features/bag/SynthetiseWindow.h"
#include "ui/dialogs/PopupWindow.h"
#include "support/ObjectCentre.h"
#include "support/SampleIds.h"
#include "ui/icon/PropElement.h"

namespace e2e {
namespace {

using testsupport::kStone;
// What the batch produces; the role may already hold some, so the test counts it from a starting
// value.
constexpr int32_t kStarStone = 100016;
using testsupport::kDrill;
using testsupport::kCoin;
// Prefix of the batch controls inside BagPopupWindow, joined with the path of each button.
constexpr const char* kBatch = "Center/PropSyn/PropSyn/";

// Synthesis and smelting on the local servers, reached from the top bar of a
// role with the level, stones and coin for both.
class CraftRoadTest : public BootedClientTest {
 protected:
  // Callers must check HasFatalFailure afterwards, because a failed ASSERT in here only leaves
  // this helper.
  void EnterWithStones() {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    // Needs the userId_ that ReachTheGame stored. The update changes only the server's role; the
    // client sees the new level and items once EnterGame has brought a fresh snapshot.
    ASSERT_TRUE(server_->Roles().Update(userId_, [](sandbox::Role& role) {
      role.level = 30;
      role.items[kStone] = 300;
      role.items[kCoin] = 2000000;
    }));
    ASSERT_TRUE(EnterGame());
    ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
  }
  // The got-items popup of a reply, never an error popup; closed.
  void CloseTheGotItems() {
    // The smelting confirmation and the result share this window id, so being open is not proof
    // enough; the popup type below tells them apart.
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "no got-items popup";
    const auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
    ASSERT_NE(popup, nullptr);
    // An EXPECT, so that a popup of the wrong type is still closed and the test goes on.
    EXPECT_EQ(popup->State().popupType, ePopupType::GetProp) << "an error popup";
    Windows().CloseWindow(WindowID::PopupWindow);
    Settle();
  }
};

TEST_F(CraftRoadTest, ABatchSynthesisThroughTheItemPopupAndAMaterialSmelt) {
  EnterWithStones();
  ASSERT_FALSE(HasFatalFailure());
  const int64_t stars = Held(kStarStone);

  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Build");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::SynthetiseWindow); })) << "the top bar's synthesis button";
  auto* synthesis = dynamic_cast<SynthetiseWindow*>(Windows().GetWindow(WindowID::SynthetiseWindow));
  ASSERT_NE(synthesis, nullptr);
  EXPECT_EQ(synthesis->winType, 4);
  Tap(WindowID::SynthetiseWindow, "Center/List/Btns/Tab5");
  // 300 stones at 10 for each product allow 30.
  ASSERT_EQ(synthesis->materialFullNum, 30);
  Shot("synthesis_window");
  Tap(WindowID::SynthetiseWindow, "Center/Detail/btnSynthetise");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BagPopupWindow); })) << "the batch popup";
  // The count starts at 1, so two taps on the plus button make it 3.
  Tap(WindowID::BagPopupWindow, std::string(kBatch) + "Main/Choose/btnAdd1");
  Tap(WindowID::BagPopupWindow, std::string(kBatch) + "Main/Choose/btnAdd1");
  Shot("synthesis_batch_popup");
  Tap(WindowID::BagPopupWindow, std::string(kBatch) + "btnSyn");
  CloseTheGotItems();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Held(kStarStone), stars + 3);
  // Three products at 10 stones each take 30 of the 300, and the 270 left allow 27 more.
  EXPECT_EQ(Held(kStone), 270);
  EXPECT_EQ(synthesis->materialFullNum, 27) << "the reply redraws with fresh counts";
  EXPECT_TRUE(IsOpen(WindowID::SynthetiseWindow));
  Tap(WindowID::SynthetiseWindow, "Bottom/btn_Back");
  Settle();
  EXPECT_FALSE(IsOpen(WindowID::SynthetiseWindow));

  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Smelt");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::SmeltWindow); })) << "the top bar's smelting button";
  auto* smelt = dynamic_cast<SmeltWindow*>(Windows().GetWindow(WindowID::SmeltWindow));
  ASSERT_NE(smelt, nullptr);
  ASSERT_FALSE(smelt->listSmelt.empty());
  // The reference is used again after the reply, so it relies on the redraw hiding this row and
  // not destroying it.
  SmeltElement& stones = *smelt->listSmelt[0];
  ASSERT_EQ(stones.smeltCsvData->Id, kStone);
  // Greying takes the colour of a step's picture away and ungreying tints it
  // white again, so only a step drawn from a sprite shows which steps are
  // possible.
  for (const engine::ui::Button* step :
       {stones.btnCut10.Get(), stones.btnCut100.Get(), stones.btnAdd10.Get(), stones.btnAdd100.Get()}) {
    const engine::Transform* picture = step->GetGameObject().GetTransform().Find("Animator/Image");
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetGameObject().GetComponent<engine::ui::Image>()->GetSprite(), nullptr)
        << step->GetGameObject().Name() << " is drawn from no sprite";
  }
  // The row's object name is read at run time, so the path follows whatever name the list gave it.
  const std::string row = "Center/Detail/Prop/Scroll_SmeltElement/Viewport/Content/" + stones.GetGameObject().Name() +
                          "/offset/btns/btnAdd100";
  // Two steps of 100 choose 200 of the 270 stones, which leaves 70 after the smelt.
  Tap(WindowID::SmeltWindow, row);
  Tap(WindowID::SmeltWindow, row);
  EXPECT_EQ(stones.chooseNum, 200);
  EXPECT_EQ(smelt->successVal->GetText(), "100%");
  Shot("smelt_window");
  // Taken after the synthesis, so the differences below belong to the smelt alone.
  const int64_t drills = Held(kDrill);
  // Coin was seeded among the role's items but is read here from the player's own record.
  const int32_t coin = DataManager::Get<UserInfoData>()->coin;
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "the confirmation";
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  CloseTheGotItems();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Held(kStone), 70);
  EXPECT_EQ(Held(kDrill), drills + 1);
  EXPECT_EQ(DataManager::Get<UserInfoData>()->coin, coin - 650000);
  EXPECT_FALSE(stones.GetGameObject().ActiveSelf()) << "the reply redraws: 70 left, below the Scale";
  EXPECT_EQ(smelt->costVal->GetText(), "0");
  Tap(WindowID::SmeltWindow, "Bottom/btn_Back");
  Settle();
  EXPECT_FALSE(IsOpen(WindowID::SmeltWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
}

// The equipment tab lists the unlocked top-quality pieces a new role holds
// (none of its other pieces qualifies); ticked, they are smelted for coin.
TEST_F(CraftRoadTest, EquipmentSmeltingListsTheTopPiecesANewRoleHolds) {
  EnterWithStones();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Smelt");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::SmeltWindow); })) << "the top bar's smelting button";
  Tap(WindowID::SmeltWindow, "Center/Main/Btns/Tab2");
  // Gives the tab a frame to show its list before the cells are read.
  input_->StepFrames();
  auto& smelt = *dynamic_cast<SmeltWindow*>(Windows().GetWindow(WindowID::SmeltWindow));
  std::vector<PropElement*> listed;
  for (const auto& cell : smelt.listEquip) {
    // The list can hold empty or hidden cells, so only those on screen count as listed.
    if (cell && cell->GetGameObject().ActiveInHierarchy()) listed.push_back(cell.Get());
  }
  ASSERT_EQ(listed.size(), 2u) << "the two unlocked top pieces; the locked one stays out";
  Shot("smelt_equipment");
  for (PropElement* cell : listed) {
    // TapAt goes straight to a screen point without the waiting that Tap does, so the wait comes
    // first.
    UntilNothingWaits();
    input_->TapAt(testsupport::CentreOf(cell->smeltChoose->GetGameObject()));
    input_->StepFrames();
  }
  // The value with both pieces ticked, so a missed tap would show here before anything is sent.
  EXPECT_EQ(smelt.successVal->GetText(), "40%");
  const size_t pieces = DataManager::GetList<EquipSvrData>()->size();
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); })) << "the confirmation";
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  // Waits for the store to shrink, which shows that the reply has been applied and not merely that
  // a popup came up.
  ASSERT_TRUE(FramesUntil([&] { return DataManager::GetList<EquipSvrData>()->size() < pieces; })) << "no reply";
  Settle();
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused the smelt";
  Tap(WindowID::SmeltWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::SmeltWindow));
}

}  // namespace
}  // namespace e2e

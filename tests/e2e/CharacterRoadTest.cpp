#include <string>

#include "RoleBook.h"
#include "StagePlayRoad.h"
#include "data/records/EquipTeamData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkinCsvData.h"
#include "engine/ui/Text.h"
#include "features/equipment/AttributeWindow.h"
#include "features/equipment/PlayerWindow.h"
#include "features/equipment/SingleDataElement.h"
#include "features/equipment/SkinElement.h"
#include "features/equipment/SkinWindow.h"
#include "proto/client/MessageType.pb.h"
#include "ui/dialogs/PopupWindow.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kSpareSkin;
// The level that opens alchemy in the sample player table.
constexpr int32_t kAlchemyLevel = 5;

// The character panel, the wardrobe and the alchemy dialog played from the
// top bar against the local servers: every change goes to the game server
// and comes back through the equipment and role listeners.
class CharacterRoadTest : public StagePlayRoadTest {
 protected:
  // A role that has reached the level that opens alchemy, on the main
  // screen under the top bar.
  void ReachTopBar() {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    MoveRoleOn([](sandbox::Role& role) { role.level = kAlchemyLevel; });
    ASSERT_FALSE(HasFatalFailure());
    OpenMainScreen();
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
  }
  [[nodiscard]] static PlayerWindow& Panel() {
    return *static_cast<PlayerWindow*>(Windows().GetWindow(WindowID::PlayerWindow));
  }
};

TEST_F(CharacterRoadTest, ThePlayerSwitchesLoadoutsChangesSkinsAndAddsAlchemyPoints) {
  ReachTopBar();
  ASSERT_FALSE(HasFatalFailure());

  // The top bar's character button opens the panel on the loadout in use.
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Char");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PlayerWindow); }));
  Settle();
  PlayerWindow& panel = Panel();
  EXPECT_EQ(panel.EquipIndex, 0);
  EXPECT_EQ(panel.SkinName->GetText(), "朝天");
  EXPECT_NE(panel.Score->GetText(), "0") << "the worn helmet scores";
  Shot("character_panel");

  // A loadout tab asks the server, and the reply redraws the panel.
  Tap(WindowID::PlayerWindow, "Center/Table/Tab2");
  ASSERT_TRUE(FramesUntil([&panel] { return panel.EquipIndex == 1; }));
  EXPECT_EQ(panel.Score->GetText(), "0") << "the second loadout is empty";
  EXPECT_TRUE(DataManager::Get<EquipTeamData>(RecordKey::Int(1))->isUse);
  Tap(WindowID::PlayerWindow, "Center/Table/Tab1");
  ASSERT_TRUE(FramesUntil([&panel] { return panel.EquipIndex == 0; }));

  // The wardrobe: the spare skin is scrolled into view and put on.
  Tap(WindowID::PlayerWindow, "Center/btnSkin");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::SkinWindow); }));
  Settle();
  auto& wardrobe = *static_cast<SkinWindow*>(Windows().GetWindow(WindowID::SkinWindow));
  EXPECT_EQ(wardrobe.skinGrid->AnchoredPosition().x, 0) << "the worn skin is the first row";
  SkinElement* spare = nullptr;
  for (const auto& row : wardrobe.listSkinObj) {
    if (row && row->skinCsvData && row->skinCsvData->SkinId == kSpareSkin) spare = row.Get();
  }
  ASSERT_NE(spare, nullptr);
  spare->GetGameObject().SetName("Spare");
  // The player drags the list 300 units to the left and holds still before
  // letting go, so that it stops there with the spare skin in view.
  input_->Drag({{500, 620}, {400, 620}, {300, 620}, {200, 620}, {200, 620}, {200, 620}}, 3);
  input_->StepFrames(30);
  const float scrolled = wardrobe.skinGrid->AnchoredPosition().x;
  ASSERT_TRUE(scrolled < -200 && scrolled > -760) << "the spare skin's row is out of view at " << scrolled;
  Shot("wardrobe");
  Tap(WindowID::SkinWindow, "Center/Scroll View/Viewport/skinGrid/Spare/offset/btn_Equip");
  ASSERT_TRUE(FramesUntil([] {
    const auto* skin = DataManager::Get<SkinSvrData>(RecordKey::Int(kSpareSkin));
    return skin && skin->isWear;
  })) << "no skin change reply";
  input_->StepFrames();
  EXPECT_EQ(wardrobe.skinGrid->AnchoredPosition().x, -525) << "the worn skin at index 2 in view";
  EXPECT_EQ(panel.SkinName->GetText(), "赤焰");
  ASSERT_NE(panel.playerModel.Get(), nullptr);
  EXPECT_EQ(panel.playerModel->Name(), "chiyan");
  Shot("wardrobe_worn");
  Tap(WindowID::SkinWindow, "Center/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::SkinWindow));

  // The alchemy dialog: a step is paid and raises one attribute.
  Tap(WindowID::PlayerWindow, "Center/btnUpLv");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::AttributeWindow); }));
  Settle();
  auto& alchemy = *static_cast<AttributeWindow*>(Windows().GetWindow(WindowID::AttributeWindow));
  EXPECT_TRUE(alchemy.materialFull);
  Shot("alchemy_dialog");
  Tap(WindowID::AttributeWindow, "Dialog/btnUpgrade");
  ASSERT_TRUE(FramesUntil([&alchemy] { return alchemy.upAlchemy; })) << "no alchemy reply";
  Settle();
  EXPECT_EQ(requests_.Bodies(pb::CS_HUMAN_ALCHEMY).size(), 1u);
  const auto& points = DataManager::Get<UserInfoData>()->dicAlchemy();
  ASSERT_EQ(points.size(), 1u);
  const int32_t raised = points.begin()->first;
  EXPECT_EQ(alchemy.listRight[static_cast<std::size_t>(raised - 1)]->Val->GetText(),
            "<color=#4CFF51>" + std::to_string(points.begin()->second) + "</color>");
  EXPECT_EQ(DataManager::Get<UserInfoData>()->AlchemyCount, 1);
  Shot("alchemy_step");

  // Closing after a step shows the panel again; its back button leaves.
  Tap(WindowID::AttributeWindow, "Dialog/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::AttributeWindow));
  EXPECT_TRUE(IsOpen(WindowID::PlayerWindow));
  Tap(WindowID::PlayerWindow, "Top/btnBack");
  EXPECT_FALSE(IsOpen(WindowID::PlayerWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e

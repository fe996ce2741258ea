#include <string>

#include "ClientFixture.h"
#include "RoleBook.h"
#include "RoleEquipment.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "features/equipment/PlayerWindow.h"
#include "proto/client/MessageType.pb.h"
#include "ui/icon/PropElement.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPiece;
using testsupport::kStone;
using testsupport::kMine;

// The development window played from the character panel against the local
// servers: each press goes to the game server and its reply comes back
// through the equipment listener.
class DevelopRoadTest : public BootedClientTest {
 protected:
  [[nodiscard]] static EquipDevelopWindow& Develop() {
    return *static_cast<EquipDevelopWindow*>(Windows().GetWindow(WindowID::EquipDevelopWindow));
  }
  [[nodiscard]] static const EquipSvrData& Stored(int32_t id) {
    return *DataManager::Get<EquipSvrData>(RecordKey::Int(id));
  }
  [[nodiscard]] static bool Shown(WindowID id, const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(PathIn(id, relative));
    return object && object->ActiveInHierarchy();
  }
  // The mode's button opens the development window from the detail panel.
  void OpenMode(const char* button, int32_t mode) {
    Tap(WindowID::EquipInfoWindow, std::string(kMine) + "Btns/" + button);
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::EquipDevelopWindow); })) << button;
    input_->StepFrames(2);
    EXPECT_EQ(Develop().State().developType, mode);
  }
  // A press that goes out, whose reply starts the effect, and whose result
  // has been shown after the effect's clip: the button comes back with the
  // redraw.
  void PressAndWait(const std::string& button) {
    Tap(WindowID::EquipDevelopWindow, button);
    EXPECT_FALSE(Shown(WindowID::EquipDevelopWindow, button)) << "hidden until the reply";
    ASSERT_TRUE(FramesUntil([] {
      const engine::GameObject* effect = Develop().EquipEffect.Effect();
      return effect && effect->ActiveInHierarchy();
    })) << "no effect after " << button;
    EXPECT_FALSE(Shown(WindowID::EquipDevelopWindow, button)) << "hidden while the effect plays";
    Seconds(1.0);
    ASSERT_TRUE(Shown(WindowID::EquipDevelopWindow, button)) << button;
  }
  void CloseDevelop() {
    Tap(WindowID::EquipDevelopWindow, "EquipDevelop/Public/btnClose");
    EXPECT_FALSE(IsOpen(WindowID::EquipDevelopWindow));
    EXPECT_TRUE(IsOpen(WindowID::EquipInfoWindow)) << "back on the detail panel";
  }
};

TEST_F(DevelopRoadTest, ThePlayerStrengthensRecastsAndEnchantsTheWornHelmetAndRefinesTheTopOne) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Char");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PlayerWindow); }));
  Settle();

  // The worn helmet's icon on the panel opens its details.
  auto& panel = *static_cast<PlayerWindow*>(Windows().GetWindow(WindowID::PlayerWindow));
  ASSERT_TRUE(panel.dicEquip.contains(0) && panel.dicEquip[0]);
  panel.dicEquip[0]->GetGameObject().SetName("Helmet");
  Tap(WindowID::PlayerWindow, "Center/PlayerEquip/Equip/equip1/Helmet");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::EquipInfoWindow); }));

  // Strengthen: one stone goes, the level rises, the tip follows the effect.
  OpenMode("btnType3", 2);
  ASSERT_FALSE(HasFatalFailure());
  Shot("develop_strengthen");
  const int32_t stones = DataManager::Get<ItemSvrData>(RecordKey::Int(kStone))->Count;
  PressAndWait("EquipDevelop/Strength/btnStrength");
  EXPECT_EQ(Stored(kWornHelmet).strengthLv, 1);
  EXPECT_EQ(DataManager::Get<ItemSvrData>(RecordKey::Int(kStone))->Count, stones - 1);
  EXPECT_EQ(Develop().Strength().Controls().strengAtVal->GetText(),
            std::to_string(Stored(kWornHelmet).recastVal * 11 / 10));
  Shot("develop_strengthen_result");
  CloseDevelop();

  // Recast: the role's dice land on the second grade (weights 50, 30, 15, 5).
  ASSERT_TRUE(server_->Roles().Update(userId_, [](sandbox::Role& role) { role.dice.Fix({50, 1}); }));
  OpenMode("btnType4", 1);
  ASSERT_FALSE(HasFatalFailure());
  Shot("develop_recast");
  PressAndWait("EquipDevelop/Recast/btnRecast");
  EXPECT_EQ(Stored(kWornHelmet).recastLv, 2);
  EXPECT_EQ(Develop().Recast().Controls().recastAtQuality->GetText(), "标准");
  CloseDevelop();

  // Enchant by coin: the piece gets a grade and its buff.
  OpenMode("btnType5", 3);
  ASSERT_FALSE(HasFatalFailure());
  Shot("develop_enchant");
  PressAndWait("EquipDevelop/Enchant/Normal/btnCoin");
  EXPECT_GT(Stored(kWornHelmet).enchantId, 0);
  EXPECT_NE(Develop().Enchant().Controls().normalEnchantTitle->GetText(), "无");
  CloseDevelop();
  // A tap beside the details, near the foot of the screen, closes them.
  UntilNothingWaits();
  input_->TapAt({375, 60});
  ASSERT_TRUE(FramesUntil([] { return !IsOpen(WindowID::EquipInfoWindow); }));

  // The top helmet in the bag refines its chosen quality buff.
  Windows().OpenWindow(WindowID::EquipInfoWindow, {std::any(std::make_shared<EquipSvrData>(Stored(kLockedTopHelmet)))});
  OpenMode("btnType10", 4);
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::EquipDevelopWindow, "EquipDevelop/Refine/refineGrid/single2");
  Shot("develop_refine");
  PressAndWait("EquipDevelop/Refine/btnRefine");
  EXPECT_GT(Stored(kLockedTopHelmet).refineBuffId, 0);
  EXPECT_TRUE(Develop().Refine().Controls().listRefine[1]->Choose()) << "the refined buff stays chosen";
  CloseDevelop();

  EXPECT_EQ(PopupText("OneBtnText"), "") << "no error popup on the road";
  EXPECT_TRUE(requests_.Bodies(pb::CS_EQUIP_ENHANCE).size() == 1);
}

// A new role's magic treasure, of the lowest quality, has the one quality
// line its quality gives, which it refines for a refine stone.
TEST_F(DevelopRoadTest, TheNewRolesMagicTreasureRefinesTheLineItsQualityGives) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // After the helmets and the armour.
  constexpr int32_t kTreasure = 5;
  const EquipSvrData& treasure = Stored(kTreasure);
  ASSERT_EQ(treasure.EquipCsv->equiptype, 2);
  ASSERT_EQ(treasure.qualityBuffId().size(), 1u);
  const int32_t before = treasure.qualityBuffId()[0];
  Windows().OpenWindow(WindowID::EquipInfoWindow, {std::any(std::make_shared<EquipSvrData>(treasure))});
  OpenMode("btnType10", 4);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(Shown(WindowID::EquipDevelopWindow, "EquipDevelop/Refine/refineGrid/single1"));
  EXPECT_FALSE(Shown(WindowID::EquipDevelopWindow, "EquipDevelop/Refine/refineGrid/single2"));
  const int64_t stones = DataManager::Get<ItemSvrData>(RecordKey::Int(100175))->Count;
  Tap(WindowID::EquipDevelopWindow, "EquipDevelop/Refine/refineGrid/single1");
  Shot("develop_refine_treasure");
  PressAndWait("EquipDevelop/Refine/btnRefine");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NE(Stored(kTreasure).qualityBuffId()[0], before) << "the line took a new buff";
  EXPECT_EQ(Stored(kTreasure).refineBuffId, Stored(kTreasure).qualityBuffId()[0]);
  EXPECT_EQ(DataManager::Get<ItemSvrData>(RecordKey::Int(100175))->Count, stones - 1);
  CloseDevelop();
  EXPECT_EQ(PopupText("OneBtnText"), "") << "no error popup on the road";
}

}  // namespace
}  // namespace e2e

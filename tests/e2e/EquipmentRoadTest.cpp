#include <string>
#include <vector>

#include "RoleEquipment.h"
#include "ClientFixture.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "features/equipment/EquipInfoElement.h"
#include "features/equipment/EquipInfoWindow.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"
#include "ui/icon/PropElement.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPiece;
using testsupport::kCoin;
using testsupport::kMine;
constexpr const char* kOther = "Center/EquipInfo/Equips/otherEquip/c_EquipInfoElement(Clone)/";

// The information window played against the local servers: every change
// goes to the game server and comes back through the equipment listener.
class EquipmentRoadTest : public BootedClientTest {
 protected:
  EquipInfoWindow& Open(int32_t pieceId, WindowArgs extra = {}) {
    const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(pieceId));
    EXPECT_NE(piece, nullptr) << pieceId;
    WindowArgs args{std::any(std::make_shared<EquipSvrData>(*piece))};
    args.insert(args.end(), extra.begin(), extra.end());
    Window* window = Windows().OpenWindow(WindowID::EquipInfoWindow, args);
    EXPECT_NE(window, nullptr);
    input_->StepFrames();
    return *static_cast<EquipInfoWindow*>(window);
  }
  void TapInfo(const std::string& relative) { Tap(WindowID::EquipInfoWindow, relative); }
  [[nodiscard]] bool ClosesByItself() {
    return FramesUntil([] { return !IsOpen(WindowID::EquipInfoWindow); });
  }
  [[nodiscard]] static int32_t HelmetSlot() {
    const auto* loadout = DataManager::Get<EquipTeamData>(RecordKey::Int(0));
    if (!loadout) return -1;
    const auto slot = loadout->dicEquipPos.find(0);
    return slot == loadout->dicEquipPos.end() ? -1 : slot->second;
  }
};

TEST_F(EquipmentRoadTest, ThePlayerChangesWearsTakesOffLocksAndDecomposes) {
  ReachTheMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  // The information window's top row (its lock) lies under the top bar; the
  // bar is put away until the window's layout leaves room for it.
  Windows().CloseWindow(WindowID::MainTitleWindow);
  ASSERT_EQ(HelmetSlot(), kWornHelmet);

  // The worn helmet's Change opens the list of the bag's helmets.
  Open(kWornHelmet);
  TapInfo(std::string(kMine) + "Btns/btnType6");
  auto& window = *static_cast<EquipInfoWindow*>(Windows().GetWindow(WindowID::EquipInfoWindow));
  ASSERT_EQ(window.winType, 2);
  input_->StepFrames();
  ASSERT_GE(window.listBagEquip.size(), 2u);
  PropElement& first = *window.listBagEquip[0];
  EXPECT_EQ(first.GetEquipSvrData()->Id, kBetterHelmet) << "the stronger copy first";
  EXPECT_TRUE(first.Good->ActiveSelf());
  EXPECT_EQ(window.listBagEquip[1]->GetEquipSvrData()->Id, kLockedTopHelmet) << "above the level: last";
  first.GetGameObject().SetName("Better");
  TapInfo("Center/EquipBag/Scroll View/Viewport/bagGrid/Better");
  input_->StepFrames(2);
  Shot("equip_info_change");
  ASSERT_TRUE(window.curEquipInfo && window.otherEquipInfo);
  EXPECT_EQ(window.curEquipInfo->equipSvrData->Id, kWornHelmet);
  EXPECT_EQ(window.otherEquipInfo->equipSvrData->Id, kBetterHelmet);

  // Wear: the server's reply puts it in the slot, and the window closes.
  TapInfo(std::string(kOther) + "Btns/btnType7");
  ASSERT_TRUE(ClosesByItself());
  EXPECT_EQ(HelmetSlot(), kBetterHelmet);

  // Take off: the slot is emptied.
  Open(kBetterHelmet);
  TapInfo(std::string(kMine) + "Btns/btnType8");
  ASSERT_TRUE(ClosesByItself());
  EXPECT_EQ(HelmetSlot(), 0);

  // Lock the armour, and a locked piece is not decomposed.
  EquipInfoWindow& armour = Open(kArmour);
  TapInfo(std::string(kMine) + "btnLock");
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<EquipSvrData>(RecordKey::Int(kArmour))->isLock; }));
  input_->StepFrames();
  EXPECT_TRUE(armour.curEquipInfo->imgLockOn->ActiveSelf());
  TapInfo(std::string(kMine) + "Btns/btnType9");
  EXPECT_FALSE(IsOpen(WindowID::PopupWindow)) << "a locked piece is not asked about";
  EXPECT_TRUE(requests_.Bodies(pb::CS_EQUIP_DECOMPOSE).empty());
  TapInfo(std::string(kMine) + "btnLock");
  ASSERT_TRUE(FramesUntil([] { return !DataManager::Get<EquipSvrData>(RecordKey::Int(kArmour))->isLock; }));

  // Decompose after the question: the piece goes and its materials come.
  const int64_t coins = DataManager::Get<ItemSvrData>(RecordKey::Int(kCoin))->Count;
  TapInfo(std::string(kMine) + "Btns/btnType9");
  ASSERT_TRUE(IsOpen(WindowID::PopupWindow));
  Tap(WindowID::PopupWindow, "Center/TwoBtnDesc/btnGrid/btnOk");
  ASSERT_TRUE(ClosesByItself());
  EXPECT_EQ(DataManager::Get<EquipSvrData>(RecordKey::Int(kArmour)), nullptr);
  ASSERT_TRUE(FramesUntil([coins] { return DataManager::Get<ItemSvrData>(RecordKey::Int(kCoin))->Count > coins; }));
  EXPECT_EQ(DataManager::Get<ItemSvrData>(RecordKey::Int(kCoin))->Count, coins + 500);
  EXPECT_TRUE(IsOpen(WindowID::PopupWindow)) << "the got-items popup shows what it gave";
  input_->StepFrames();
  Shot("equip_decompose_reward");
}

}  // namespace
}  // namespace e2e

/*
 * Drives a role's growth through the real client windows: a test taps a button, lets frames run
 * until the client's stored records or open windows show the result, then compares the window's
 * own state with it. The helpers bring the player to the top bar or open a piece's information
 * window, and the lookups read pieces back from the data store. Fatal assertions inside a helper
 * end only that helper, so tests check HasFatalFailure after calling one. Tests finish by checking
 * that nothing was refused, which covers the whole run rather than the last step.
 */
#include <algorithm>
#include <string>

#include "RoleBook.h"
#include "RoleEquipment.h"
#include "StagePlayRoad.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ShopCsvData.h"
#include "features/economy/ShopWindow.h"
#include "features/equipment/ArtifactWindow.h"
#include "features/equipment/DeifyElement.h"
#include "features/equipment/DeifyWindow.h"
#include "features/equipment/EquipHoleElement.h"
#include "features/equipment/EquipUpgradeWindow.h"
#include "proto/client/MessageType.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPiece;
// The new role's medal and wing, after its helmets, armour and treasure.
using testsupport::kMedal;
constexpr int32_t kWing = 7;
using testsupport::kMine;
// Table id of the herb the deify unlock uses up; it keys the role's items and matches the first
// goods entry of a shop row.
constexpr int32_t kHerb = 100021;

// Medal and wing levels, artifact stars and the deify track played against
// the local servers from the controls a player has: the detail panel's
// level-up and Artifact buttons and the character panel's deify button.
class GrowthRoadTest : public StagePlayRoadTest {
 protected:
  // The game must be reached before the main screen and its top bar can open. The early return
  // keeps a failed start from being reported again as missing windows.
  void ReachTopBar() {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    OpenMainScreen();
    ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
    Settle();
  }
  // The information window of an own piece, with the top bar put away as
  // the equipment road does.
  void OpenInfo(int32_t pieceId) {
    Windows().CloseWindow(WindowID::MainTitleWindow);
    const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(pieceId));
    ASSERT_NE(piece, nullptr) << pieceId;
    // The window is given its own copy of the record, so a test that wants the current level or
    // star has to read the data store again and not this object.
    ASSERT_NE(Windows().OpenWindow(WindowID::EquipInfoWindow, {std::any(std::make_shared<EquipSvrData>(*piece))}),
              nullptr);
    Settle();
  }
  // A piece missing from the store gives -1, which no expected level equals, so a wait on it runs
  // out instead of dereferencing null.
  [[nodiscard]] static int32_t LevelOf(int32_t pieceId) {
    const auto* piece = DataManager::Get<EquipSvrData>(RecordKey::Int(pieceId));
    return piece ? piece->strengthLv : -1;
  }
  // May return null, and the callers below dereference it unchecked, so use it for pieces already
  // known to be stored. Calling it anew in each wait avoids relying on a pointer taken before the
  // server's reply.
  [[nodiscard]] static const EquipSvrData* Stored(int32_t pieceId) {
    return DataManager::Get<EquipSvrData>(RecordKey::Int(pieceId));
  }
};

TEST_F(GrowthRoadTest, AMedalAndAWingGainALevelFromTheDetailPanel) {
  ReachTopBar();
  ASSERT_FALSE(HasFatalFailure());
  for (const int32_t piece : {kMedal, kWing}) {
    OpenInfo(piece);
    ASSERT_FALSE(HasFatalFailure());
    Tap(WindowID::EquipInfoWindow, std::string(kMine) + "Btns/btnType2");
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::EquipUpgradeWindow); })) << piece;
    Settle();
    if (piece == kMedal) Shot("equip_upgrade_medal");
    Tap(WindowID::EquipUpgradeWindow, "winRect/btnUpgrade");
    // The stored record is the sign that the upgrade went through; the window is checked
    // separately after a pause, since it holds its own record.
    ASSERT_TRUE(FramesUntil([piece] { return LevelOf(piece) == 1; })) << piece;
    auto& window = *static_cast<EquipUpgradeWindow*>(Windows().GetWindow(WindowID::EquipUpgradeWindow));
    Seconds(1.5);
    EXPECT_TRUE(Shown(PathIn(WindowID::EquipUpgradeWindow, "winRect/btnUpgrade"))) << piece;
    EXPECT_EQ(window.equipSvrData->strengthLv, 1) << piece;
    if (piece == kWing) Shot("equip_upgrade_wing");
    Tap(WindowID::EquipUpgradeWindow, "winRect/btnClose");
    EXPECT_FALSE(IsOpen(WindowID::EquipUpgradeWindow));
    Windows().CloseWindow(WindowID::EquipInfoWindow);
  }
  // One request per piece, medal and wing. A tap that sent twice would make this three even if
  // both levels ended at 1.
  EXPECT_EQ(requests_.Bodies(pb::CS_EQUIP_ENHANCE).size(), 2u);
  ExpectNothingRefused();
}

TEST_F(GrowthRoadTest, ATopPieceGainsAStarRerollsItAndShowsItsHoles) {
  ReachTopBar();
  ASSERT_FALSE(HasFatalFailure());
  OpenInfo(kLockedTopHelmet);
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::EquipInfoWindow, std::string(kMine) + "Btns/btnType1");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ArtifactWindow); }));
  Settle();
  auto& window = *static_cast<ArtifactWindow*>(Windows().GetWindow(WindowID::ArtifactWindow));
  EXPECT_EQ(window.winType, 1);

  // The star comes first because the reroll on Tab1 needs an artifact buff to replace, and the new
  // star brings the piece its only one.
  Tap(WindowID::ArtifactWindow, "Dialog/Table/Tab2");
  Tap(WindowID::ArtifactWindow, "Dialog/Recast/btnRecast");
  ASSERT_TRUE(FramesUntil([] { return Stored(kLockedTopHelmet)->star == 1; }));
  Seconds(1.5);
  Settle();
  Shot("artifact_star_up");
  // Guards the back() on the next line, which is undefined on an empty list.
  ASSERT_EQ(Stored(kLockedTopHelmet)->artifactBuffId().size(), 1u);
  const int32_t first = Stored(kLockedTopHelmet)->artifactBuffId().back();
  EXPECT_NE(window.equipAdd->GetText(), "无");

  Tap(WindowID::ArtifactWindow, "Dialog/Table/Tab1");
  Tap(WindowID::ArtifactWindow, "Dialog/Recast/btnRecast");
  // Ends only when the last buff id differs from the one the star gave, so a reroll that landed on
  // the same buff would time out here.
  ASSERT_TRUE(FramesUntil([first] { return Stored(kLockedTopHelmet)->artifactBuffId().back() != first; }));
  Seconds(1.5);

  Tap(WindowID::ArtifactWindow, "Dialog/Table/Tab3");
  Settle();
  Shot("artifact_gems");
  // With one star the first two holes must read differently: 0 for the first and -1 for the
  // second.
  EXPECT_EQ(window.listHole[0]->DiaId, 0);
  EXPECT_EQ(window.listHole[1]->DiaId, -1);
  Tap(WindowID::ArtifactWindow, "Dialog/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::ArtifactWindow));
  ExpectNothingRefused();
}

TEST_F(GrowthRoadTest, ThePlayerUnlocksDeifyFromTheCharacterPanelAndSpendsAndResetsPoints) {
  ReachTopBar();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Char");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PlayerWindow); }));
  Settle();
  Shot("character_deify_button");
  Tap(WindowID::PlayerWindow, "Center/btnDeify");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::DeifySourceWindow); }));
  Settle();
  Shot("deify_source");
  Tap(WindowID::DeifySourceWindow, "Dialog/btnCreate");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::DeifyWindow); }));
  EXPECT_FALSE(IsOpen(WindowID::DeifySourceWindow));
  Settle();
  const auto* user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->deifylevel, 1);
  EXPECT_EQ(user->deify, sandbox::RoleDeify::kUnlockPoints);

  auto& window = *static_cast<DeifyWindow*>(Windows().GetWindow(WindowID::DeifyWindow));
  ASSERT_GE(window.listDeifyElement.size(), 2u);
  // Tap finds a control by its path of object names, so the two rows get distinct names to make
  // each add button addressable.
  window.listDeifyElement[0]->GetGameObject().SetName("First");
  window.listDeifyElement[1]->GetGameObject().SetName("Second");
  // One point goes to the first row and two to the second, three in all. The wait below for zero
  // points left holds only if that spends the whole unlock grant.
  Tap(WindowID::DeifyWindow, "listRect/Viewport/GridRt/First/btnAdd");
  Tap(WindowID::DeifyWindow, "listRect/Viewport/GridRt/Second/btnAdd");
  Tap(WindowID::DeifyWindow, "listRect/Viewport/GridRt/Second/btnAdd");
  Settle();
  Shot("deify_allocating");
  Tap(WindowID::DeifyWindow, "Bottom/btnCheck");
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->deify == 0; }));
  Settle();
  EXPECT_EQ(window.listDeifyElement[1]->Choosed, 2);
  EXPECT_EQ(window.listDeifyElement[0]->Choosed, 1);

  Tap(WindowID::DeifyWindow, "Bottom/btnReset");
  // The reset asks for confirmation first; the points come back only after the popup's OK.
  ASSERT_TRUE(IsOpen(WindowID::PopupWindow));
  Tap(WindowID::PopupWindow, "Center/Adventure/btnGrid/btnOk");
  // An empty allocation is awaited before the balance is read, so the full refund is checked
  // against a finished reset.
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<UserInfoData>()->dicDeify().empty(); }));
  Settle();
  EXPECT_EQ(DataManager::Get<UserInfoData>()->deify, sandbox::RoleDeify::kUnlockPoints);
  EXPECT_EQ(window.listDeifyElement[1]->Choosed, 0);
  Shot("deify_window");

  // Back to the panel, whose deify button now opens the deify window itself.
  Tap(WindowID::DeifyWindow, "Top/btnBack");
  EXPECT_FALSE(IsOpen(WindowID::DeifyWindow));
  ASSERT_TRUE(IsOpen(WindowID::PlayerWindow));
  Tap(WindowID::PlayerWindow, "Center/btnDeify");
  EXPECT_TRUE(IsOpen(WindowID::DeifyWindow));
  EXPECT_FALSE(IsOpen(WindowID::DeifySourceWindow));
  ExpectNothingRefused();
}

// A role that spent one of its five herbs on alchemy is one short of the
// deify unlock: the unlock says so and sends nothing, and the shop sells the
// herb that completes it.
TEST_F(GrowthRoadTest, AHerbShortOfTheDeifyUnlockIsBoughtInTheShop) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  // Four herbs leave the role exactly one short, so a single purchase later brings the count to
  // five.
  MoveRoleOn([](sandbox::Role& role) { role.items[kHerb] = 4; });
  ASSERT_FALSE(HasFatalFailure());
  OpenMainScreen();
  ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
  Settle();
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Char");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PlayerWindow); }));
  Tap(WindowID::PlayerWindow, "Center/btnDeify");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::DeifySourceWindow); }));
  Settle();
  Tap(WindowID::DeifySourceWindow, "Dialog/btnCreate");
  input_->StepFrames();
  EXPECT_TRUE(IsOpen(WindowID::TipWindow)) << "the materials-short tip";
  // The shortage has to be caught in the client: no unlock request may leave, not even one the
  // server would turn down.
  EXPECT_TRUE(requests_.Bodies(pb::CS_DEIFY_OPEN).empty());
  Shot("deify_source_short");
  Tap(WindowID::DeifySourceWindow, "Dialog/btnClose");
  Tap(WindowID::PlayerWindow, "Top/btnBack");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::MainTitleWindow); }));

  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Shop");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::ShopWindow); })) << "no shop";
  Settle();
  const auto& shop = *dynamic_cast<ShopWindow*>(Windows().GetWindow(WindowID::ShopWindow));
  const auto herb = std::find_if(shop.listShopData.begin(), shop.listShopData.end(),
                                 [](const ShopCsvData* row) { return row->goods.at(0) == kHerb; });
  // Must hold before the index is worked out, as the end iterator would name a cell past the last
  // row.
  ASSERT_NE(herb, shop.listShopData.end()) << "the shop's first tab sells the herb";
  // The row's position in the shop data doubles as the cell's object name, so position 3 gives the
  // path "Content/3/quill3". This relies on the list showing its rows in data order.
  const std::string cell = std::to_string(herb - shop.listShopData.begin());
  Tap(WindowID::ShopWindow, "Center/List/scroll_PropElement/Viewport/Content/" + cell + "/quill" + cell);
  Tap(WindowID::ShopWindow, "Center/Info/btn_Buy");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::BagPopupWindow); })) << "no item popup";
  Settle();
  Tap(WindowID::BagPopupWindow, "Center/PropSell/PropSell/btnSell");
  // Four held plus one bought makes five; buying any other quantity would never satisfy the wait.
  ASSERT_TRUE(FramesUntil([] { return Held(kHerb) == 5; })) << "the herb was not bought";
  Settle();
  Windows().CloseWindow(WindowID::PopupWindow);
  Tap(WindowID::ShopWindow, "Bottom/btn_Back");

  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Char");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PlayerWindow); }));
  Tap(WindowID::PlayerWindow, "Center/btnDeify");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::DeifySourceWindow); }));
  Settle();
  // The same tap that only raised a tip earlier must now open the deify window, the herb count
  // being the difference.
  Tap(WindowID::DeifySourceWindow, "Dialog/btnCreate");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::DeifyWindow); })) << "the unlock with the bought herb";
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e

/*
 * Follows one road through the bag and compares three things: the records behind the grid, the
 * cells drawn for them, and the request that goes to the server. The fixture reads the records and
 * the cells separately, so a list that is right in data but wrong on screen still fails. The same
 * readings are taken before and after the decomposition, when eight pieces become seven. The steps
 * build on each other: the later counts hold only for the role's starting pieces less the one
 * given up.
 */
#include <string>
#include <vector>

#include "RoleEquipment.h"
#include "ClientFixture.h"
#include "data/records/EquipSvrData.h"
#include "engine/ui/Text.h"
#include "features/bag/BagWindow.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/MessageType.pb.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/icon/PropElement.h"
#include "ui/lists/ScrollListView.h"
#include "ui/lists/ShownCells.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPiece;

// The bag as a player reaches it from the top bar, against the local
// servers: both tabs, and a one-key decomposition by the saved choices that
// the game server answers.
class BagRoadTest : public BootedClientTest {
 protected:
  static BagWindow* Bag() { return dynamic_cast<BagWindow*>(Windows().GetWindow(WindowID::BagWindow)); }
  // The ids of the records the grid shows, in order.
  static std::vector<int32_t> Listed() {
    // With no bag window the result stays empty, so a comparison fails instead of crashing.
    std::vector<int32_t> ids;
    const BagWindow* bag = Bag();
    if (!bag) return ids;
    for (const auto& record : bag->listdatas) {
      // A record that is not an equipment piece fails the cast and is left out, so the ids match
      // the grid only while it holds nothing but equipment.
      if (const auto* piece = dynamic_cast<const EquipSvrData*>(record.get())) ids.push_back(piece->Id);
    }
    return ids;
  }
  // Counts cells, not records; a missing window or an unset list gives 0.
  static size_t Cells() {
    const BagWindow* bag = Bag();
    const ScrollListView* list = bag ? bag->Scroll_PropElement.Get() : nullptr;
    return list ? ShownCells<PropElement>(list).size() : 0;
  }
};

TEST_F(BagRoadTest, TheTopBarOpensTheBagWhoseDecompositionTheServerAnswers) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(Windows().OpenWindow(WindowID::MainWindow), nullptr);
  ASSERT_NE(Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}}), nullptr);
  Settle();
  ASSERT_FALSE(IsOpen(WindowID::PopupWindow)) << "the main screen shows no error";
  Tap(WindowID::MainTitleWindow, "MainBtn/grid_Btn/btn_Bag");
  input_->StepFrames(2);
  ASSERT_TRUE(IsOpen(WindowID::BagWindow)) << "the top bar's bag button";
  BagWindow& bag = *Bag();
  // The level-50 pieces first, the level-1 pieces by their scores.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{kLockedTopHelmet, 9, 8, 7, kBetterHelmet, 6, kArmour, 5}))
      << "every piece but the worn helmet";
  EXPECT_EQ(Cells(), 8u);
  EXPECT_EQ(bag.capacityValue->GetText(), "8/100");
  Shot("bag_equipment");

  Tap(WindowID::BagWindow, "Center/List/Btns/Tab2");
  input_->StepFrames();
  EXPECT_EQ(bag.winType, 2);
  EXPECT_GT(Cells(), 5u);
  // The button is hidden on the items tab, so the road has to return to the first tab before it
  // can tap it.
  EXPECT_FALSE(bag.btnDecompose->GetGameObject().ActiveInHierarchy());
  Shot("bag_items");
  Tap(WindowID::BagWindow, "Center/List/Scroll_PropElement/Viewport/Content/0/quill0");
  input_->StepFrames();
  ASSERT_TRUE(IsOpen(WindowID::BagPopupWindow)) << "an item cell opens the item popup";
  // Closed before the next taps, which are meant for the bag beneath it.
  Windows().CloseWindow(WindowID::BagPopupWindow);

  // Choice 1, any level: of the quality-1 pieces only the armour is neither
  // worn, strengthened nor a kept kind.
  Tap(WindowID::BagWindow, "Center/List/Btns/Tab1");
  Tap(WindowID::BagWindow, "Bottom/btnDecompose");
  ASSERT_TRUE(IsOpen(WindowID::PopupWindow));
  Tap(WindowID::PopupWindow, "Center/Decomposition/Content/1/Toggle");
  Tap(WindowID::PopupWindow, "Center/Decomposition/grid_Btns/btn_Done");
  ASSERT_EQ(requests_.Bodies(pb::CS_EQUIP_DECOMPOSE).size(), 1u);
  pb::CSEquipDecompose sent;
  ASSERT_TRUE(sent.ParseFromString(requests_.Bodies(pb::CS_EQUIP_DECOMPOSE)[0]));
  // The whole list is compared, so a single extra id, such as a strengthened or kept piece, fails
  // the test.
  EXPECT_EQ(std::vector<int32_t>(sent.id().begin(), sent.id().end()), std::vector<int32_t>{kArmour});
  // The armour's record disappearing shows that the answer has reached the client's data; the
  // request alone does not prove that.
  ASSERT_TRUE(FramesUntil([] { return DataManager::Get<EquipSvrData>(RecordKey::Int(kArmour)) == nullptr; }));
  // The dialog with the choices used this same window id, so an open popup does not yet tell which
  // one it is; the popupType check below does.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::PopupWindow); }));
  Settle();
  const auto* popup = dynamic_cast<PopupWindow*>(Windows().GetWindow(WindowID::PopupWindow));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->State().popupType, ePopupType::GetProp) << "the got-items popup, not an error";
  // Only the armour, which stood between 6 and 5, is gone; the order of the others is unchanged.
  EXPECT_EQ(Listed(), (std::vector<int32_t>{kLockedTopHelmet, 9, 8, 7, kBetterHelmet, 6, 5})) << "the list rebuilt";
  EXPECT_EQ(Cells(), 7u);
  EXPECT_EQ(bag.capacityValue->GetText(), "7/100");
  Shot("bag_decompose_reward");

  Windows().CloseWindow(WindowID::PopupWindow);
  Tap(WindowID::BagWindow, "Bottom/btn_Back");
  EXPECT_FALSE(IsOpen(WindowID::BagWindow));
  EXPECT_TRUE(IsOpen(WindowID::MainTitleWindow));
  EXPECT_EQ(server_->GameStats().Refused(), 0) << "the local server refused a request";
}

}  // namespace
}  // namespace e2e

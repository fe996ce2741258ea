/*
 * Drives the smelting window through the controls a player would press and checks what it shows,
 * what tips it raises and what it sends. Tests put table rows, stacks and pieces in the data store
 * first, open the window on materials (the default) or on equipment with the argument 2, and then
 * tap. Requests are not answered by themselves: a test reads the recorded CSItemSmelt bodies and
 * plays the reply by raising GameSmelt. Because the window fills its lists when it opens, a test
 * that adds holdings later closes and reopens it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "CraftWindowFixture.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/SmeltCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/SmeltElement.h"
#include "features/bag/SmeltWindow.h"
#include "proto/client/Item.pb.h"
#include "support/StoreRows.h"
#include "ui/icon/PropElement.h"
#include "ui/widgets/Table.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;

// Adds smelting helpers to the shared crafting fixture. The helpers that fill the store are static
// because they write to the global data store, while Sent needs the request recorder of the
// running test.
class SmeltWindowTest : public CraftWindowFixture {
 protected:
  // Hides the template of the same name in the base class, hence the qualified call. The first
  // argument, when given, is the tab to open on, as {2} for equipment.
  SmeltWindow& Open(WindowArgs args = {}) {
    return CraftWindowFixture::Open<SmeltWindow>(WindowID::SmeltWindow, std::move(args));
  }
  static void Material(const std::string& line) { testsupport::AddRow<SmeltCsvData>(line); }
  // Returns ids in list order, so a comparison also checks the sorting. Rows that exist but are
  // inactive are skipped, since the list may hold more row objects than it shows.
  static std::vector<int32_t> ShownMaterials(const SmeltWindow& window) {
    std::vector<int32_t> ids;
    for (const auto& row : window.listSmelt) {
      if (row && row->GetGameObject().ActiveSelf()) ids.push_back(row->smeltCsvData->Id);
    }
    return ids;
  }
  // The pointers are borrowed from the window's own cells, in grid order; the caller must not keep
  // them beyond the window.
  static std::vector<PropElement*> ShownPieces(const SmeltWindow& window) {
    std::vector<PropElement*> cells;
    for (const auto& cell : window.listEquip) {
      if (cell && cell->GetGameObject().ActiveSelf()) cells.push_back(cell.Get());
    }
    return cells;
  }
  void Press(engine::ui::Button* button) { TapControl(button->GetGameObject()); }
  // A greyed button is recognised by a material set on its image, not by being disabled, because
  // greyed steps still take taps. A button without the Animator/Image child counts as not greyed.
  static bool Greyed(const engine::ui::Button* button) {
    const auto* image = button->GetGameObject().GetTransform().Find("Animator/Image");
    return image && image->GetGameObject().GetComponent<engine::ui::Image>()->GetMaterial() != nullptr;
  }
  // A top-quality ordinary piece at the level, or of the row given.
  static void Own(int32_t id, int32_t level, int32_t csvId = 200106, int32_t quality = 6, bool locked = false) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    piece->CsvId = csvId;
    piece->EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
    piece->Level = level;
    piece->quality = quality;
    piece->isLock = locked;
    DataManager::AddOrUpdateSvrData(std::move(piece));
  }
  // Puts the piece at position 1 of the given loadout, which is enough to make it count as in use.
  static void PlaceInLoadout(int32_t loadout, int32_t pieceId) {
    auto team = std::make_shared<EquipTeamData>();
    team->Id = loadout;
    team->dicEquipPos[1] = pieceId;
    DataManager::AddOrUpdateSvrData(std::move(team));
  }
  // The number of bodies gathered so far doubles as the index of the next one among requests of
  // this type, so other requests in between do not shift it.
  [[nodiscard]] std::vector<pb::CSItemSmelt> Sent() const {
    std::vector<pb::CSItemSmelt> sent;
    for (const auto& request : requests_.sent) {
      if (request.type == "CSItemSmelt") sent.push_back(requests_.Body<pb::CSItemSmelt>("CSItemSmelt", sent.size()));
    }
    return sent;
  }
  // Turns the repeated field into plain pairs, so that one comparison covers ids, counts and
  // order.
  static std::vector<std::pair<int32_t, int64_t>> CostsOf(const pb::CSItemSmelt& body) {
    std::vector<std::pair<int32_t, int64_t>> costs;
    for (const auto& cost : body.costs()) costs.emplace_back(cost.id(), cost.count());
    return costs;
  }
};

TEST_F(SmeltWindowTest, MaterialsHeldUpToTheirScaleAreListedByIdWithTheFirstRowsOutcomes) {
  // The rows are added out of id order on purpose, so that the sorted list below cannot come from
  // the table order.
  Material("100023,重铸石,100,60,100010,100017");
  Material("100010,强化石,30,2,100016,100020");
  Material("100019,神羽,100,40,100018,100022");
  SmeltWindow& window = Open();
  EXPECT_TRUE(ShownMaterials(window).empty());
  EXPECT_FALSE(window.materialIcon1->Icon->GetGameObject().ActiveSelf() && window.materialIcon1->Icon->GetSprite())
      << "an empty slot";
  EXPECT_EQ(window.costVal->GetText(), "0");
  EXPECT_EQ(window.successVal->GetText(), "0%");
  EXPECT_FALSE(window.magicDetail->ActiveSelf());
  window.Close();

  // Each stack is measured against the third column of its row: 100 of 100 is just enough, 150 of
  // 30 is plenty, and 99 of 100 leaves 100019 out.
  Hold(100023, 100);
  Hold(100010, 150);
  Hold(100019, 99);
  // The result is ignored and the earlier reference is used on, which relies on a reopened window
  // being the same object.
  Open();
  EXPECT_EQ(ShownMaterials(window), (std::vector<int32_t>{100010, 100023}));
  EXPECT_EQ(window.materialIcon1->itemCsvData->Id, 100016) << "the outcomes of the first listed row";
  EXPECT_EQ(window.materialIcon2->itemCsvData->Id, 100020);
  EXPECT_EQ(window.listSmelt[0]->Icon->rbTxt->GetText(), "150");
}

TEST_F(SmeltWindowTest, StepsRateAndCostOfTheRows) {
  Material("100010,强化石,30,2,100016,100020");
  Material("100016,升星石,10,40,100020,100017");
  Hold(100010, 150);
  Hold(100016, 40);
  SmeltWindow& window = Open();
  SmeltElement& low = *window.listSmelt[0];
  SmeltElement& high = *window.listSmelt[1];
  // With nothing staked both cuts are grey. Adding 100 fits the 150 held of the first material but
  // not the 40 held of the second.
  EXPECT_TRUE(Greyed(low.btnCut10.Get()));
  EXPECT_TRUE(Greyed(low.btnCut100.Get()));
  EXPECT_FALSE(Greyed(low.btnAdd100.Get()));
  EXPECT_TRUE(Greyed(high.btnAdd100.Get()));

  Press(low.btnCut10.Get());
  EXPECT_EQ(low.chooseNum, 0) << "a greyed step still reacts";
  Press(low.btnAdd10.Get());
  EXPECT_EQ(low.Count->GetText(), "10");
  // The rate is staked / scale * percent: 10 / 30 * 2 is about 0.67, shown as 0%.
  EXPECT_EQ(window.successVal->GetText(), "0%") << "10 / 30 of 2 rounds down";
  EXPECT_EQ(window.costCoin, 80000);
  EXPECT_EQ(window.costVal->GetText(), "8万");
  for (int i = 0; i < 5; ++i) Press(low.btnAdd10.Get());
  EXPECT_EQ(low.chooseNum, 60);
  // A step is taken whole or not at all: 60 + 100 would pass the 150 held, so the stake stays at
  // 60 instead of being filled up to 150.
  Press(low.btnAdd100.Get());
  EXPECT_EQ(low.chooseNum, 60) << "150 held, 60 staked";
  EXPECT_TRUE(Greyed(low.btnAdd100.Get()));
  EXPECT_FALSE(Greyed(low.btnCut10.Get()));
  // Cutting 100 from 60 is refused as well, so the first row still adds 60 / 30 * 2 = 4 percent.
  // The 30 staked below on a scale of 10 at 40 percent add 120.
  Press(low.btnCut100.Get());
  Press(high.btnAdd10.Get());
  Press(high.btnAdd10.Get());
  Press(high.btnAdd10.Get());
  EXPECT_EQ(window.successVal->GetText(), "100%") << "4 + 120 shown capped";
  // One tip for each refused step, in order: the cut from 0, the add beyond the stack, and the cut
  // of 100 from 60.
  EXPECT_EQ(Tips(), (std::vector<std::string>{"数量不足", "材料不足", "数量不足"}));
}

TEST_F(SmeltWindowTest, AMaterialSmeltIsCheckedConfirmedAndSentByStackId) {
  Material("100010,强化石,30,2,100016,100020");
  Hold(100010, 150);
  // One coin less than the 80000 that ten of this material cost, to pin the boundary.
  user_->coin = 79999;
  SmeltWindow& window = Open();
  // Nothing is staked yet, so this tap must stop at the selection check before coin is looked at.
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  Press(window.listSmelt[0]->btnAdd10.Get());
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"请选择熔炼材料", "金币不足"}));
  user_->coin = 80000;
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  EXPECT_TRUE(Sent().empty()) << "the confirmation first";
  const auto* text = engine::GameObject::Find(testsupport::WindowObjectPath(WindowID::PopupWindow, "Center/TwoBtnDesc/Content/Text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<engine::ui::Text>()->GetText(), "确定熔炼吗？");
  Confirm();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), 2);
  // The cost names the stack record, whose id is the item id plus kStackOffset, and not the item
  // id itself.
  EXPECT_EQ(CostsOf(sent[0]), (std::vector<std::pair<int32_t, int64_t>>{{100010 + kStackOffset, 10}}));

  // The reply is raised by hand. A failed smelt clears the stake just as a successful one does, so
  // the player has to choose again.
  NotifierManager::Notify<bool>(GameItemEvents::GameSmelt, false);
  EXPECT_EQ(Tips().back(), "熔炼失败");
  EXPECT_EQ(window.listSmelt[0]->chooseNum, 0) << "a reply redraws";
  EXPECT_EQ(window.costVal->GetText(), "0");
  NotifierManager::Notify<bool>(GameItemEvents::GameSmelt, true);
  EXPECT_EQ(Tips().back(), "熔炼失败") << "no tip for a success";
}

TEST_F(SmeltWindowTest, OnlyEligiblePiecesAreOfferedAndTheGridGrowsFromFourRows) {
  user_->level = 30;
  // Pieces 1 to 7 probe one condition each at user level 30. Level 32 is accepted and 19 refused;
  // quality 5, a lock, a place in a loadout and row 201006 each rule a piece out; row 210106 is
  // accepted at level 60.
  Own(1, 32);
  Own(2, 19);
  Own(3, 30, 200106, 5);
  Own(4, 30, 200106, 6, true);
  Own(5, 30);
  PlaceInLoadout(2, 5);
  Own(6, 30, 201006);
  Own(7, 60, 210106);
  for (int32_t id = 10; id < 17; ++id) Own(id, 30);
  SmeltWindow& window = Open({2});
  ASSERT_EQ(window.winType, 2);
  std::vector<int32_t> ids;
  for (const PropElement* cell : ShownPieces(window)) ids.push_back(cell->equipSvrData->Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 7, 10, 11, 12, 13, 14, 15, 16}));
  // Nine pieces leave the grid at its smallest height of 660; the sixteen reached further down
  // stretch it to 762.
  EXPECT_EQ(window.magicGrid->SizeDelta().y, 660);
  // The price stands before any piece is ticked, unlike the material tab, where it starts at 0.
  EXPECT_EQ(window.costVal->GetText(), "110万");
  EXPECT_EQ(window.magicName->GetText(), "熔炼神珠");
  EXPECT_TRUE(window.magicDetail->ActiveSelf());
  EXPECT_FALSE(window.propList->ActiveSelf());
  // Seven more eligible pieces join the nine already offered, making sixteen after the reopening.
  for (int32_t id = 17; id < 24; ++id) Own(id, 30);
  window.Close();
  Open({2});
  EXPECT_EQ(ShownPieces(window).size(), 16u);
  EXPECT_EQ(window.magicGrid->SizeDelta().y, 762);
}

TEST_F(SmeltWindowTest, FiveTicksAtMostThenAnEquipmentSmeltAndATabThatIsNotOpen) {
  user_->level = 30;
  for (int32_t id = 1; id <= 6; ++id) Own(id, 30);
  SmeltWindow& window = Open({2});
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  const auto cells = ShownPieces(window);
  ASSERT_EQ(cells.size(), 6u);
  // The sixth tap is refused with a tip and leaves its checkmark off. The five accepted ones give
  // 20 percent each.
  for (PropElement* cell : cells) TapControl(cell->smeltChoose->GetGameObject());
  EXPECT_EQ(window.successVal->GetText(), "100%");
  EXPECT_EQ(window.listChoose.size(), 5u);
  EXPECT_FALSE(cells[5]->smeltChoose->GetGameObject().GetTransform().Find("Background/Checkmark")->GetGameObject().ActiveSelf());
  TapControl(cells[1]->smeltChoose->GetGameObject());
  EXPECT_EQ(window.successVal->GetText(), "80%");
  // The price is still 1100000 with four pieces ticked, so one coin less must be refused and the
  // exact sum accepted.
  user_->coin = 1099999;
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  user_->coin = 1100000;
  Tap(WindowID::SmeltWindow, "Bottom/btnDecompose");
  Confirm();
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), 0);
  // Piece 2 was unticked and piece 6 never accepted, so neither is sent. Pieces go by their own id
  // with a count of 1, without the stack offset.
  EXPECT_EQ(CostsOf(sent[0]), (std::vector<std::pair<int32_t, int64_t>>{{1, 1}, {3, 1}, {4, 1}, {5, 1}}));

  Tap(WindowID::SmeltWindow, "Center/Main/Btns/Tab3");
  EXPECT_EQ(window.winType, 2);
  EXPECT_EQ(window.listChoose.size(), 4u) << "the tab that is not open changes nothing";
  // Takes a zero-based index, so lit(1) is the second tab, the one numbered 2 in winType.
  const auto lit = [&](size_t tab) {
    return window.table->listTabChild.at(tab)->GetTransform().Find("On")->GetGameObject().ActiveSelf();
  };
  EXPECT_TRUE(lit(1)) << "the bar stays on the shown tab";
  EXPECT_FALSE(lit(2));
  Tap(WindowID::SmeltWindow, "Center/btnHelp");
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::HelpWindow).back().at(0)), 4);
  // A success reply empties the ticks as well, and the tip list below shows that it adds no tip.
  NotifierManager::Notify<bool>(GameItemEvents::GameSmelt, true);
  EXPECT_TRUE(window.listChoose.empty());
  EXPECT_EQ(window.successVal->GetText(), "0%");
  EXPECT_EQ(Tips(), (std::vector<std::string>{"请选择熔炼装备", "最多选择5件", "金币不足", "暂未开放"}));
  Tap(WindowID::SmeltWindow, "Center/Main/Btns/Tab1");
  Tap(WindowID::SmeltWindow, "Center/btnHelp");
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::HelpWindow).back().at(0)), 3);
  Tap(WindowID::SmeltWindow, "Bottom/btn_Back");
  EXPECT_EQ(std::any_cast<int32_t>(OpensOf(WindowID::MainTitleWindow).back().at(0)), 1);
  // Leaving must unregister the reply handler, or a later GameSmelt would reach a closed window.
  EXPECT_EQ(NotifierManager::ObserverCount(GameItemEvents::GameSmelt), 0u);
}

}  // namespace
}  // namespace bagtest

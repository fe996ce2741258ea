/*
 * Covers the choice of a gem for an equipment hole, first as plain rules and then through taps on
 * the popup, along with the detail, skin and map modes. GemChoiceRules orders the gems and picks
 * the action; the popup turns that into a grid of cells with one selected and a card whose button
 * inlays, replaces or removes. The popup tests put gems and a piece in the store before opening,
 * since the grid is drawn from them. Two kinds of id run through it all: a stack's record id and
 * the gem's table id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "BagPopupFixture.h"
#include "data/records/EquipSvrData.h"
#include "data/records/SkinSvrData.h"
#include "engine/NullAudioDevice.h"
#include "engine/ui/RectUtility.h"
#include "features/bag/GemChoiceRules.h"
#include "features/equipment/EquipmentClasses.h"
#include "features/equipment/SkinElement.h"
#include "proto/client/Equip.pb.h"
#include "ui/icon/PropElement.h"

namespace bagtest {
namespace {

namespace pb = com::halcyon::protomsg;
using GemChoiceRules::Action;
using GemChoiceRules::Gem;

// The piece's record id and the hole under test; both come back in the gem requests, so the tests
// can tell where a gem would go.
constexpr int32_t kPiece = 61;
constexpr int32_t kHole = 1;
constexpr const char* kGemUse = "Center/PropInfo/PropInfo/Btns/btnUse";
constexpr const char* kInlay = "Center/PropInfo/PropInfo/Btns/btnThrone";
// Gems of rising table id.
constexpr int32_t kGemA = 100301;
constexpr int32_t kGemB = 100302;
constexpr int32_t kGemC = 100304;

// The four held gems come out as 8, 10, 9, 7: the two of kGemC keep their store order, then kGemB,
// then kGemA. A passed gem goes in front when its record id is not among the held ones; otherwise
// the list keeps its four entries.
TEST(GemChoiceRulesTest, GemsGoByTableIdHigherFirstAndAPassedStackNotHeldLeads) {
  const std::vector<Gem> held{{7, kGemA}, {8, kGemC}, {9, kGemB}, {10, kGemC}};
  EXPECT_EQ(GemChoiceRules::Order(held, nullptr), (std::vector<Gem>{{8, kGemC}, {10, kGemC}, {9, kGemB}, {7, kGemA}}))
      << "equal table ids keep store order";
  const Gem madeUp{kGemB, kGemB};
  EXPECT_EQ(GemChoiceRules::Order(held, &madeUp).front(), madeUp);
  const Gem heldOne{9, kGemB};
  EXPECT_EQ(GemChoiceRules::Order(held, &heldOne).size(), held.size()) << "a held stack is not listed twice";
}

TEST(GemChoiceRulesTest, TheHoleAndTheSelectedGemDecideTheButton) {
  struct Case {
    int32_t hole;
    int32_t gem;
    Action action;
  };
  // The hole holds a gem's table id, and both 0 and -1 count as empty. The same table id in hole
  // and selection means Remove, a different one Replace.
  for (const Case& c : {Case{0, kGemB, Action::Inlay}, Case{-1, kGemB, Action::Inlay}, Case{kGemB, kGemB, Action::Remove},
                        Case{kGemB, kGemC, Action::Replace}}) {
    EXPECT_EQ(GemChoiceRules::ActionFor(c.hole, c.gem), c.action) << c.hole << " " << c.gem;
  }
}

// The item popup's gem choice, detail and skin card through scripted taps.
class BagPopupGemTest : public BagPopupTest {
 protected:
  // The base constructor has already registered the bag classes and loaded its tables; this adds
  // to them.
  BagPopupGemTest() {
    RegisterEquipmentClasses(engine_->Components());
    stagetest::LoadSampleTables({"skin", "SoundConfig"});
  }

  // A stack whose record id is not its table id, as a real server keeps them.
  static std::shared_ptr<ItemSvrData> Gem(int32_t id, int32_t csvId, int32_t count) {
    // Within this class the name Gem means this function and hides the GemChoiceRules type. The
    // stack is only built here: it counts as held once the caller adds it to the store.
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = id;
    stack->CsvId = csvId;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
    stack->Count = count;
    return stack;
  }
  static void HoldGems() {
    // The record ids deliberately do not follow the table ids. By table id, highest first, the
    // order is 7002, 7003, 7001, which sorting by record id in either direction would not give.
    for (const auto& stack : {Gem(7001, kGemA, 3), Gem(7002, kGemC, 1), Gem(7003, kGemB, 2)}) {
      DataManager::AddOrUpdateSvrData(stack);
    }
  }
  static void PieceWith(int32_t gemInHole) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = kPiece;
    // Hole 0 is closed to these tests with -1, so the gem under test sits in kHole; pass 0 for an
    // empty hole or a gem's table id for a filled one.
    piece->dicHole[0] = -1;
    piece->dicHole[kHole] = gemInHole;
    DataManager::AddOrUpdateSvrData(std::move(piece));
  }

  // The shown gem cells in grid order, as (record id, selected).
  static std::vector<std::pair<int32_t, bool>> Cells(const BagPopupWindow& popup) {
    std::vector<std::pair<int32_t, bool>> cells;
    for (const auto& handle : popup.Gems().Controls().listBagProp) {
      const PropElement* cell = handle.Get();
      // The grid keeps cells from a larger earlier drawing and merely deactivates them, so
      // inactive cells are skipped.
      if (!cell || !cell->GetGameObject().ActiveSelf() || !cell->itemSvrData) continue;
      cells.emplace_back(cell->itemSvrData->Id, cell->Select && cell->Select->ActiveSelf());
    }
    return cells;
  }
  // The index is a place in the cell list, spare cells included. It taps the cell's centre on the
  // screen, so the touch goes through the input path. A failed ASSERT leaves this helper but not
  // the calling test.
  void TapCell(const BagPopupWindow& popup, std::size_t index) {
    StepFrames();
    const PropElement* cell = popup.Gems().Controls().listBagProp.at(index).Get();
    ASSERT_NE(cell, nullptr);
    input_->TapAt(engine::ui::RectUtility::ScreenCenter(*cell->GetGameObject().GetRectTransform()));
    StepFrames();
  }

  [[nodiscard]] std::string LastSound() const {
    const auto& history = static_cast<engine::NullAudioDevice&>(engine_->GetAudio()).History();
    if (history.empty()) return "";
    const std::string& path = history.back().clipPath;
    // A path without a slash comes back whole, because npos + 1 wraps round to 0.
    return path.substr(path.find_last_of('/') + 1);
  }

  using GemUps = std::vector<std::tuple<int32_t, int32_t, int32_t>>;
  // Gives the number of recorded requests of one type, which is the upper bound for the index that
  // Body takes.
  [[nodiscard]] size_t Types(const std::string& type) const {
    const auto types = requests_.Types();
    return static_cast<size_t>(std::count(types.begin(), types.end(), type));
  }
  // Each entry is (piece's record id, hole, gem's table id).
  [[nodiscard]] GemUps SentUps() const {
    GemUps ups;
    for (size_t i = 0; i < Types("CSEquipGemUp"); ++i) {
      const auto body = requests_.Body<pb::CSEquipGemUp>("CSEquipGemUp", i);
      ups.emplace_back(body.id(), body.holeindex(), body.gemid());
    }
    return ups;
  }
};

TEST_F(BagPopupGemTest, AnEmptyHoleListsTheGemsHigherFirstAndPreselectsTheFirstToInlay) {
  HoldGems();
  PieceWith(0);
  BagPopupWindow& popup = Open({kPiece, eBagPopup::Diamond, kHole});
  // No gem was passed and the hole is empty, so the first cell in order is selected, and its stack
  // becomes selectDia before any tap.
  EXPECT_EQ(Cells(popup), (std::vector<std::pair<int32_t, bool>>{{7002, true}, {7003, false}, {7001, false}}));
  EXPECT_EQ(popup.Gems().Controls().PropBag->GetRectTransform()->SizeDelta(), (engine::Vector2{720, 400}));
  ASSERT_TRUE(popup.State().selectDia);
  EXPECT_EQ(popup.State().selectDia->Id, 7002);
  EXPECT_TRUE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_EQ(TextOf(popup.Info().Controls().propName), "暴击宝石");
  EXPECT_FALSE(Shown(popup.Info().Controls().btnSource));
  EXPECT_FALSE(Shown(popup.Info().Controls().propSellRow));
  EXPECT_FALSE(Shown(popup.Info().Controls().btnUse));
  ASSERT_TRUE(Shown(popup.Info().Controls().btnThrone));
  EXPECT_EQ(TextOf(popup.Info().Controls().btnThroneLabel), "镶嵌");
  Tap(kInlay);
  // The request names the gem by its table id, kGemC, and not by the record id 7002 of the
  // selected stack.
  EXPECT_EQ(SentUps(), (GemUps{{kPiece, kHole, kGemC}}));
  EXPECT_EQ(LastSound(), "ui_EquipDown");
  EXPECT_TRUE(IsOpen()) << "the reply closes it, not the tap";
}

TEST_F(BagPopupGemTest, AFilledHolesGemMadeForTheOccasionLeadsSelectedAndIsRemoved) {
  HoldGems();
  PieceWith(kGemB);
  // No stack has the record id kGemB, so the cell passes one of count 1.
  BagPopupWindow& popup = Open({kPiece, eBagPopup::Diamond, kHole, Gem(kGemB, kGemB, 1)});
  // The passed gem's record id is kGemB, which no held stack has, so it gets a cell of its own in
  // front although stack 7003 holds the same kind.
  EXPECT_EQ(Cells(popup),
            (std::vector<std::pair<int32_t, bool>>{{kGemB, true}, {7002, false}, {7003, false}, {7001, false}}));
  // Removing sits on the use button and inlaying on btnThrone, and the selection shows one of them
  // at a time.
  ASSERT_TRUE(Shown(popup.Info().Controls().btnUse));
  EXPECT_EQ(TextOf(popup.Info().Controls().btnUseLabel), "卸下");
  EXPECT_FALSE(Shown(popup.Info().Controls().btnThrone));
  Tap(kGemUse);
  ASSERT_EQ(Types("CSEquipGemDown"), 1u);
  const auto down = requests_.Body<pb::CSEquipGemDown>("CSEquipGemDown", 0);
  EXPECT_EQ(down.id(), kPiece);
  EXPECT_EQ(down.holeindex(), kHole);
  EXPECT_TRUE(SentUps().empty());
}

TEST_F(BagPopupGemTest, ChoosingAnotherGemMarksOnlyItAndReplacesIntoTheSameHole) {
  HoldGems();
  PieceWith(kGemB);
  // This time the passed gem has the record id of the held stack 7003, so it is selected at its
  // sorted place and not moved to the front.
  BagPopupWindow& popup = Open({kPiece, eBagPopup::Diamond, kHole, Gem(7003, kGemB, 2)});
  EXPECT_EQ(Cells(popup), (std::vector<std::pair<int32_t, bool>>{{7002, false}, {7003, true}, {7001, false}}))
      << "a held stack passed is not listed twice";
  TapCell(popup, 0);
  EXPECT_EQ(Cells(popup), (std::vector<std::pair<int32_t, bool>>{{7002, true}, {7003, false}, {7001, false}}));
  EXPECT_FALSE(Shown(popup.Info().Controls().btnUse));
  ASSERT_TRUE(Shown(popup.Info().Controls().btnThrone));
  EXPECT_EQ(TextOf(popup.Info().Controls().btnThroneLabel), "更换");
  // Replacing sends the same request as inlaying, with the hole unchanged.
  Tap(kInlay);
  EXPECT_EQ(SentUps(), (GemUps{{kPiece, kHole, kGemC}}));
  // Stack 7003 is of the kind kGemB that the piece stores for the hole, and that match of table
  // ids brings the remove button back.
  TapCell(popup, 1);
  EXPECT_EQ(TextOf(popup.Info().Controls().btnUseLabel), "卸下") << "back to the gem in the hole";
  EXPECT_FALSE(Shown(popup.Info().Controls().btnThrone));
}

TEST_F(BagPopupGemTest, AReopeningDrawsFewerGemsAndNoGemsLeaveTheCardHidden) {
  HoldGems();
  PieceWith(0);
  BagPopupWindow& popup = Open({kPiece, eBagPopup::Diamond, kHole});
  popup.Close();
  DataManager::Remove<ItemSvrData>(RecordKey::Int(7001));
  Open({kPiece, eBagPopup::Diamond, kHole});
  EXPECT_EQ(Cells(popup), (std::vector<std::pair<int32_t, bool>>{{7002, true}, {7003, false}}));
  // Three cells were made for the first opening. The second needs two, so the third stays in the
  // list, inactive.
  EXPECT_EQ(popup.Gems().Controls().listBagProp.size(), 3u) << "cells are kept for later";
  popup.Close();
  for (const int32_t id : {7002, 7003}) DataManager::Remove<ItemSvrData>(RecordKey::Int(id));
  Open({kPiece, eBagPopup::Diamond, kHole});
  EXPECT_TRUE(Cells(popup).empty());
  // With no gem to select, selectDia must be empty and not keep the stack from the opening before;
  // the empty list itself is still shown.
  EXPECT_FALSE(popup.State().selectDia);
  EXPECT_FALSE(Shown(popup.Info().Controls().PropInfo));
  EXPECT_TRUE(Shown(popup.Gems().Controls().PropBag));
}

TEST_F(BagPopupGemTest, ADetailCardWithoutSourcesOffersNeitherSourceNorUse) {
  // Holding three of them rules out a missing stack as the reason for the hidden use button: the
  // mode alone hides it.
  Hold(100200, 3);
  BagPopupWindow& popup = Open(Args(100200, eBagPopup::Detail));
  EXPECT_EQ(TextOf(popup.Info().Controls().propName), "金币袋");
  EXPECT_FALSE(Shown(popup.Info().Controls().btnSource));
  EXPECT_FALSE(Shown(popup.Info().Controls().btnUse));
  EXPECT_FALSE(Shown(popup.Info().Controls().btnThrone));
  EXPECT_FALSE(Shown(popup.Gems().Controls().PropBag));
}

TEST_F(BagPopupGemTest, ASkinCardShowsLevelOneWithoutTheWardrobesControls) {
  auto owned = std::make_shared<SkinSvrData>();
  owned->Id = 400002;
  // The skin is owned and worn on purpose, so that a card copying the wardrobe's state would show
  // the worn mark and fail below.
  owned->isWear = true;
  DataManager::AddOrUpdateSvrData(owned);
  BagPopupWindow& popup = Open(Args(400002, eBagPopup::SkinInfo));
  EXPECT_TRUE(Shown(popup.Skin().Controls().SkinInfo));
  EXPECT_FALSE(Shown(popup.Info().Controls().PropInfo));
  SkinElement* card = popup.Skin().Controls().skinCard.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(TextOf(card->Name), "青云");
  EXPECT_EQ(TextOf(card->Level), "等级1");
  EXPECT_FALSE(Shown(card->Lock));
  EXPECT_FALSE(Shown(card->Equiped)) << "worn in the wardrobe, not on the card";
  EXPECT_FALSE(Shown(card->btnEquip));
  Open(Args(499999, eBagPopup::SkinInfo));
  // The reopened popup reuses the same card element, so it must be switched off or it would go on
  // showing the skin before.
  EXPECT_FALSE(card->GetGameObject().ActiveSelf()) << "a skin without a level-1 row is not drawn";
  EXPECT_TRUE(requests_.sent.empty());
}

// No panel of another mode may appear, yet the popup is open, as its mask shows.
TEST_F(BagPopupGemTest, TheMapModeShowsNoPanel) {
  BagPopupWindow& popup = Open(Args(100010, eBagPopup::Map));
  for (const auto& panel : {popup.Info().Controls().PropInfo, popup.Sell().Controls().PropSell,
                            popup.Synthesis().Controls().PropSyn, popup.Skin().Controls().SkinInfo,
                            popup.Gems().Controls().PropBag}) {
    EXPECT_FALSE(Shown(panel));
  }
  EXPECT_TRUE(popup.imgMask->ActiveInHierarchy());
}

}  // namespace
}  // namespace bagtest

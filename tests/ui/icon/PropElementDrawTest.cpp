// What the item icon draws for each kind and state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IconFixture.h"
#include "app/StringUtil.h"
#include "data/records/EquipTeamData.h"
#include "engine/Log.h"

namespace icon_testing {
namespace {

// Checks what an item cell shows after a show call by comparing a text description of the cell
// with an expected string. Most tests list their cases in a table and hand it to ExpectDrawn,
// which draws each case on a cell of its own. The others keep one cell over several calls, to see
// what a later call changes, hides or leaves alone. Player level, VIP level, stored stacks and
// loadouts live outside the cell, so a test sets them before the show that reads them, and what
// one case stores is still there for the next.
struct DrawCase {
  std::string name;
  std::function<void(PropElement&)> show;
  std::string expected;
};

class PropElementDrawTest : public IconTest {
 protected:
  // Each case gets a new cell, so marks left by one case cannot reach the next. The check is an
  // EXPECT, so a failing case is reported under its traced name and the remaining cases still run.
  void ExpectDrawn(const std::vector<DrawCase>& cases) {
    for (const DrawCase& drawCase : cases) {
      SCOPED_TRACE(drawCase.name);
      PropElement& cell = NewCell();
      drawCase.show(cell);
      EXPECT_EQ(Describe(cell), drawCase.expected);
    }
  }
};

TEST_F(PropElementDrawTest, TheTemplateHoldsEveryPartAndACellStartsWithItsExtrasHidden) {
  // The capture has to exist before the cell is made, or errors logged while the template is being
  // bound would be missed.
  engine::LogCapture log;
  PropElement& cell = NewCell();
  EXPECT_EQ(ui_testing::DescribeBindings(cell.Binder().Missing()), "");
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "the template has no"));
  EXPECT_EQ(cell.listStars.size(), 6u);
  EXPECT_EQ(cell.listEquipS.size(), 3u);
  EXPECT_EQ(cell.listGem.size(), 3u);
  EXPECT_EQ(cell.listText.size(), 4u);
  // An untouched cell reads icon=none, while a cell after ShowEmpty reads no-icon, so the two
  // states are told apart.
  EXPECT_EQ(Describe(cell), "frame=none icon=none num=''");
}

// The id alone picks the kind: 199999 is still an item, 200000 to 299999 is equipment, 300000 to
// 399999 a pet, 400000 to 499999 a skin, and 500000 onward a title. The cases sit on both sides of
// each border, so a comparison that is off by one fails here.
TEST_F(PropElementDrawTest, RewardsAreDrawnByTheKindOfTheirId) {
  // The second argument is a count for items and a level for equipment, and the third is a
  // quality. Zero falls back to the table row: 200000 with 0, 0 draws level 10 in frame 02, while
  // 299999 with 55, 5 draws level 55 in frame 05. Pets stay at level 1 even when 9 is passed, and
  // an item count of 0 draws no number.
  ExpectDrawn({
      {"item, no count", [](PropElement& c) { c.ShowGetDrop(199999, 0, 0, {.showinfo = true}); },
       "frame=ui_main_Grid04 icon=it_box num=''"},
      {"item count", [](PropElement& c) { c.ShowGetDrop(100003, 5, 0, {.showinfo = true}); },
       "frame=ui_main_Grid03 icon=it_stone num='5'"},
      {"gold in full", [](PropElement& c) { c.ShowGetDrop(100002, 123456, 0, {.showinfo = true}); },
       "frame=ui_main_Grid02 icon=it_gold num='123456'"},
      {"coin abbreviated", [](PropElement& c) { c.ShowGetDrop(100001, 123456, 0, {.showinfo = true}); },
       "frame=ui_main_Grid01 icon=it_coin num='" + StringUtil::ChangeNumSimStyle(123456) + "'"},
      {"200000 is equipment, table level",
       [](PropElement& c) { c.ShowGetDrop(200000, 0, 0, {.showinfo = true}); },
       "frame=ui_main_Grid02 icon=eq_helm num='等级10'"},
      {"equipment below 300000, given level and quality",
       [](PropElement& c) { c.ShowGetDrop(299999, 55, 5, {.showinfo = true}); },
       "frame=ui_main_Grid05 icon=eq_last num='等级55'"},
      {"a reward shows no stars", [](PropElement& c) { c.ShowGetDrop(210001, 80, 6, {.showinfo = true}); },
       "frame=ui_main_Grid06 icon=eq_sword num='等级80'"},
      {"suit frame whatever the quality",
       [](PropElement& c) { c.ShowGetDrop(210002, 0, 2, {.showinfo = true}); },
       "frame=ui_main_Grid07 icon=eq_suit num='等级40'"},
      {"medal without level", [](PropElement& c) { c.ShowGetDrop(210003, 30, 0, {.showinfo = true}); },
       "frame=ui_main_Grid04 icon=eq_medal num=''"},
      {"no level limit", [](PropElement& c) { c.ShowGetDrop(210004, 30, 0, {.showinfo = true}); },
       "frame=ui_main_Grid05 icon=eq_free num='无限制'"},
      {"300000 is a pet of its row's quality",
       [](PropElement& c) { c.ShowGetDrop(300000, 9, 0, {.showinfo = true}); },
       "frame=ui_main_Grid04 icon=pet_fox num='等级1'"},
      {"pet of the given quality", [](PropElement& c) { c.ShowGetDrop(399999, 0, 2, {.showinfo = true}); },
       "frame=ui_main_Grid02 icon=pet_owl num='等级1'"},
      {"400000 is a skin at level 1", [](PropElement& c) { c.ShowGetDrop(400000, 3, 0, {.showinfo = true}); },
       "frame=ui_main_Grid03 icon=skin_red num=''"},
      {"skin below 500000", [](PropElement& c) { c.ShowGetDrop(499999, 0, 0, {.showinfo = true}); },
       "frame=ui_main_Grid03 icon=skin_blue num=''"},
      {"500000 is a title", [](PropElement& c) { c.ShowGetDrop(500000, 1, 0, {.showinfo = true}); },
       "frame=ui_main_Grid05 icon=tt_hero num=''"},
      {"title above 500000", [](PropElement& c) { c.ShowGetDrop(500001, 1, 0, {.showinfo = true}); },
       "frame=ui_main_Grid03 icon=tt_sage num=''"},
      {"got and guaranteed", [](PropElement& c) { c.ShowGetDrop(100003, 1, 0, {.hadGet = true, .mustDrop = true}); },
       "frame=ui_main_Grid03 icon=it_stone num='1' got drop"},
      {"handbook greys what is not got",
       [](PropElement& c) { c.ShowGetDrop(100003, 1, 0, {.HandBook = true, .mustDrop = true}); },
       "frame=ui_main_Grid03 icon=it_stone num='1' grey"},
      {"handbook ungreys what is got",
       [](PropElement& c) {
         // The first draw greys the cell, so the second has something to clear. With the second
         // call alone the case would pass even if the cover were never taken off. The handbook
         // also draws no got mark, although hadGet is set.
         c.ShowGetDrop(100003, 1, 0, {.HandBook = true});
         c.ShowGetDrop(100003, 1, 0, {.hadGet = true, .HandBook = true});
       },
       "frame=ui_main_Grid03 icon=it_stone num='1'"},
      {"outside the handbook the grey cover stays",
       [](PropElement& c) {
         // Only a handbook draw touches the grey cover. A cell reused outside the handbook
         // therefore keeps it, and the got mark is added on top.
         c.ShowGetDrop(100003, 1, 0, {.HandBook = true});
         c.ShowGetDrop(100003, 1, 0, {.hadGet = true});
       },
       "frame=ui_main_Grid03 icon=it_stone num='1' grey got"},
  });
}

// A cost is drawn as owned/needed and turns red while the owned count is too low: 0/10 and 9/10
// are red, 120000/10 is not. With the last argument false neither the numbers nor the red appear.
TEST_F(PropElementDrawTest, BareIconsCostsAndEmptySlots) {
  ExpectDrawn({
      {"equip picture", [](PropElement& c) { c.ShowIcon("eq_sword", 3, 1); }, "frame=ui_main_Grid03 icon=eq_sword num=''"},
      {"item picture", [](PropElement& c) { c.ShowIcon("it_stone", 5, 2); }, "frame=ui_main_Grid05 icon=it_stone num=''"},
      {"item", [](PropElement& c) { c.ShowItem(100003); }, "frame=ui_main_Grid03 icon=it_stone num=''"},
      {"empty", [](PropElement& c) { c.ShowEmpty(); }, "frame=ui_main_GridNone01 no-icon num=''"},
      {"cost without a stack",
       [](PropElement& c) { c.ShowCostMaterial(100003, 10, true); },
       "frame=ui_main_Grid03 icon=it_stone num='0/<color=#ffffff>10</color>' red"},
      {"cost short",
       [](PropElement& c) {
         // The owned count is read from the stored stacks when the cost is shown, so the stack
         // goes in first. The case without a stack has to stay ahead of this one, because stored
         // data outlives the case.
         DataManager::AddOrUpdateSvrData(std::make_shared<ItemSvrData>(Stack(1, 100003, 9)));
         c.ShowCostMaterial(100003, 10, true);
       },
       "frame=ui_main_Grid03 icon=it_stone num='9/<color=#ffffff>10</color>' red"},
      {"cost met, owned abbreviated",
       [](PropElement& c) {
         // This reuses record id 1, so it replaces the stack of 9 from the case before. Under
         // another id the two stacks would both be stored, and the expected 120000 would no longer
         // be certain.
         DataManager::AddOrUpdateSvrData(std::make_shared<ItemSvrData>(Stack(1, 100003, 120000)));
         c.ShowCostMaterial(100003, 10, true);
       },
       "frame=ui_main_Grid03 icon=it_stone num='" + StringUtil::ChangeNumSimStyle(120000) +
           "/<color=#ffffff>10</color>'"},
      {"cost without numbers", [](PropElement& c) { c.ShowCostMaterial(100003, 10, false); },
       "frame=ui_main_Grid03 icon=it_stone num=''"},
  });
}

TEST_F(PropElementDrawTest, TheNeedOfACostStaysWhiteWhileTheOwnedCountIsRed) {
  PropElement& cell = NewCell();
  cell.ShowCostMaterial(100003, 10, true);
  // The colour tag splits the text into two runs. The part outside the tag takes the label's own
  // colour, which turns red, and the part inside keeps the tag's white.
  const std::vector<engine::ui::TextRun> runs = cell.rbTxt->Runs();
  // This is an ASSERT because the lines below index both runs.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "0/");
  EXPECT_EQ(runs[0].color, GlobalData::QualityColor[5]);
  EXPECT_EQ(runs[1].text, "10");
  EXPECT_EQ(runs[1].color, (engine::Color{1, 1, 1, 1}));
}

// Grades 1, 2 and 3 show three, two and one marks of the first picture. From grade 4 there is one
// mark and the picture changes instead: 4 gives picture 02 and 7 gives 05. Grades 8 and 1000 stay
// at 05, and zero or a negative grade shows nothing.
TEST_F(PropElementDrawTest, EnchantGradesShowFewerMarksForHigherGradesAndClampBeyondTheTable) {
  const std::vector<std::pair<int32_t, std::string>> cases{
      {-1, ""},
      {0, ""},
      {1, " sss=3:ui_main_GridSSS01"},
      {2, " sss=2:ui_main_GridSSS01"},
      {3, " sss=1:ui_main_GridSSS01"},
      {4, " sss=1:ui_main_GridSSS02"},
      {7, " sss=1:ui_main_GridSSS05"},
      {8, " sss=1:ui_main_GridSSS05"},
      {1000, " sss=1:ui_main_GridSSS05"},
  };
  // One cell serves all grades on purpose. Going from grade 1 to 2 must hide the third mark, which
  // a new cell for each grade would not prove.
  PropElement& cell = NewCell();
  for (const auto& [lv, marks] : cases) {
    SCOPED_TRACE(lv);
    cell.ShowEnchantLv(lv);
    EXPECT_EQ(Describe(cell), "frame=none icon=none num=''" + marks);
  }
}

TEST_F(PropElementDrawTest, OwnedPiecesShowLevelColourStarsGradesGemsAndLock) {
  EquipSvrData sword = Piece(1, 210001, 80, 6);
  sword.star = 3;
  // The marks follow enchantId here, and 4 gives the same picture as grade 4 in the test above.
  // Setting enchantLv alone draws no marks, as the enchanted bag piece further down shows.
  sword.enchantId = 4;
  sword.strengthLv = 3;
  sword.isLock = true;
  // The keys are gem slots counted from 0. A value of 0 draws an open hole, -1 draws a dash, and a
  // gem's item id draws that gem's picture.
  sword.dicHole = {{0, 0}, {1, -1}, {2, 110001}};
  EquipSvrData badGems = Piece(2, 200000, 10, 2);
  // Gem 999 cannot be drawn, so its slot looks like an open hole. Slot 5 lies beyond the three on
  // the cell and is ignored, and slots 1 and 2, which have no entry, draw a dash.
  badGems.dicHole = {{0, 999}, {5, 110001}};
  EquipSvrData level60 = Piece(3, 299999, 60, 4);
  EquipSvrData free = Piece(4, 210004, 90, 5);
  EquipSvrData deify = Piece(5, 210001, 80, 5);
  // Six stars on a quality 5 piece must draw none. The sword above has quality 6 and does show its
  // three.
  deify.star = 6;

  // One level short of the level 60 piece, so its level is drawn red. The piece without a level
  // limit stays plain although its own level is 90, and the rank view does not colour a level 80
  // piece by this player's level.
  User().level = 59;
  ExpectDrawn({
      {"locked starred piece", [&](PropElement& c) { c.ShowEquip(sword, true, false, false); },
       "frame=ui_main_Grid06 icon=eq_sword num='等级80' red str='+3' stars=3 sss=1:ui_main_GridSSS02 "
       "gems=[open,-,it_gems] lock"},
      {"lock not asked", [&](PropElement& c) { c.ShowEquip(sword, false, false, false); },
       "frame=ui_main_Grid06 icon=eq_sword num='等级80' red str='+3' stars=3 sss=1:ui_main_GridSSS02 "
       "gems=[open,-,it_gems]"},
      {"unknown gem and a slot beyond three", [&](PropElement& c) { c.ShowEquip(badGems, true, false, false); },
       "frame=ui_main_Grid02 icon=eq_helm num='等级10' gems=[open,-,-]"},
      {"level 60 at level 59", [&](PropElement& c) { c.ShowBagEquip(level60); },
       "frame=ui_main_Grid04 icon=eq_last num='等级60' red new"},
      {"no level limit", [&](PropElement& c) { c.ShowSmeltEquip(free, false); },
       "frame=ui_main_Grid05 icon=eq_free num='无限制' smelt"},
      {"stars only at quality 6", [&](PropElement& c) { c.ShowRankDetailEquip(deify); },
       "frame=ui_main_Grid05 icon=eq_sword num='等级80'"},
      {"smelting choice ticked", [&](PropElement& c) { c.ShowSmeltEquip(level60, true); },
       "frame=ui_main_Grid04 icon=eq_last num='等级60' red smelt(ticked)"},
  });
  // The same piece is drawn again with only the player's level changed. Reaching the piece's level
  // exactly is enough to lose the red.
  User().level = 60;
  ExpectDrawn({
      {"level 60 at level 60", [&](PropElement& c) { c.ShowBagEquip(level60); },
       "frame=ui_main_Grid04 icon=eq_last num='等级60' new"},
  });
}

// All four pieces share one table id and differ in record id and state, so the mark has to depend
// on the single piece and not on its kind.
TEST_F(PropElementDrawTest, ABagPieceIsNewOnlyUntouchedAndUnseen) {
  EquipSvrData fresh = Piece(11, 200000, 10, 2);
  EquipSvrData strengthened = Piece(12, 200000, 10, 2);
  strengthened.strengthLv = 1;
  EquipSvrData enchanted = Piece(13, 200000, 10, 2);
  enchanted.enchantLv = 1;
  EquipSvrData seen = Piece(14, 200000, 10, 2);
  // Seen is stored by record id outside the piece, and it must be set before the draw that reads
  // it.
  GlobalData::SetEquipNewState(14);
  ExpectDrawn({
      {"fresh", [&](PropElement& c) { c.ShowBagEquip(fresh); }, "frame=ui_main_Grid02 icon=eq_helm num='等级10' new"},
      {"strengthened", [&](PropElement& c) { c.ShowBagEquip(strengthened); },
       "frame=ui_main_Grid02 icon=eq_helm num='等级10' str='+1'"},
      {"enchanted", [&](PropElement& c) { c.ShowBagEquip(enchanted); }, "frame=ui_main_Grid02 icon=eq_helm num='等级10'"},
      {"seen", [&](PropElement& c) { c.ShowBagEquip(seen); }, "frame=ui_main_Grid02 icon=eq_helm num='等级10'"},
  });
}

TEST_F(PropElementDrawTest, AVipPieceIsGreyUntilTheVipLevelThenLockedUntilGot) {
  EquipSvrData vip = Piece(21, 210005, 60, 5);
  vip.VipLv = 5;
  // The piece's own lock is on in all three cases, yet only the middle one draws a lock. For a VIP
  // piece the lock comes from the VIP level and isGet, not from this field.
  vip.isLock = true;
  struct VipCase {
    int32_t viplv;
    bool isGet;
    std::string marks;
  };
  // The piece needs VIP 5. At 4 it is grey without a lock, at 5 and not yet got it is locked
  // without grey, and once got it has neither mark.
  for (const VipCase& vipCase : std::vector<VipCase>{{4, false, " grey"}, {5, false, " lock"}, {5, true, ""}}) {
    SCOPED_TRACE(vipCase.viplv);
    User().viplv = vipCase.viplv;
    vip.isGet = vipCase.isGet;
    PropElement& cell = NewCell();
    cell.ShowChangeEquip(vip);
    EXPECT_EQ(Describe(cell), "frame=ui_main_Grid05 icon=eq_vip num='等级60'" + vipCase.marks);
  }
  // Any other position follows the piece's own lock and is never grey.
  User().viplv = 0;
  PropElement& cell = NewCell();
  EquipSvrData other = Piece(22, 200000, 10, 2);
  other.isLock = true;
  cell.ShowChangeEquip(other);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid02 icon=eq_helm num='等级10' lock");
}

TEST_F(PropElementDrawTest, TheSuitGlowsFromEightPiecesOfTheLoadoutInUse) {
  EquipSvrData suit = Piece(31, 210002, 40, 3);
  auto team = std::make_shared<EquipTeamData>();
  team->Id = 1;
  team->isUse = true;
  // Position 1 of the loadout holds piece 31, the suit piece made above.
  team->dicEquipPos = {{1, 31}};
  // Suit 7 is counted at 8 pieces, the lowest count the test expects to glow; 7 pieces do not.
  team->dicSuit = {{7, 8}};
  // The shared pointer is moved into the store below, so this plain pointer is how the test later
  // edits the stored loadout. It is valid only while the store keeps that record.
  EquipTeamData* stored = team.get();
  DataManager::AddOrUpdateSvrData(std::move(team));

  PropElement& cell = NewCell();
  cell.ShowEquip(suit, true, true, true);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid07 icon=eq_suit num='等级40' glow");
  engine::GameObject* glow = cell.suitEffect.Get();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->GetTransform().Parent()->Name(), "offset");

  // The loadout is changed in place and the next show has to read the new count, so a count
  // remembered from the first draw would fail here.
  stored->dicSuit[7] = 7;
  cell.ShowEquip(suit, true, true, true);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid07 icon=eq_suit num='等级40'");
  // Back to 8 pieces, so that the missing glow in the next check can only come from the false last
  // argument.
  stored->dicSuit[7] = 8;
  cell.ShowEquip(suit, true, true, false);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid07 icon=eq_suit num='等级40'") << "only where the panel asks";

  // Another player's piece glows by its own suit count; the glow is made once.
  suit.suitCount = 8;
  cell.ShowRankDetailEquip(suit);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid07 icon=eq_suit num='等级40' glow");
  // The same object comes back after being hidden twice, so the glow is switched on and off rather
  // than built again for each show.
  EXPECT_EQ(cell.suitEffect.Get(), glow);
  // The loadout still counts 8 at this point. The glow going out shows that the rank view uses
  // only the count carried by the piece.
  suit.suitCount = 7;
  cell.ShowRankDetailEquip(suit);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid07 icon=eq_suit num='等级40'");
}

TEST_F(PropElementDrawTest, StackCellsShowTheirCountInFullAndTheirNewMark) {
  ItemSvrData stack = Stack(5, 100003, 123456);
  stack.islock = true;
  // The first argument is the record id, not the item id. At 190000 the plain bag cell draws no
  // new mark, but the gem cell still does.
  ItemSvrData high = Stack(190000, 100003, 2);
  PetSvrData pet;
  pet.Id = 77;
  ExpectDrawn({
      {"bag stack", [&](PropElement& c) { c.ShowBagItem(stack); },
       "frame=ui_main_Grid03 icon=it_stone num='123456' lock new"},
      {"bag stack id 190000 is never new", [&](PropElement& c) { c.ShowBagItem(high); },
       "frame=ui_main_Grid03 icon=it_stone num='2'"},
      {"a gem stack is new at any id", [&](PropElement& c) { c.ShowBagDia(high, 3, 1); },
       "frame=ui_main_Grid03 icon=it_stone num='2' new"},
      {"feed stack", [&](PropElement& c) { c.ShowPetExpItem(stack, pet); },
       "frame=ui_main_Grid03 icon=it_stone num='123456' lock"},
      {"treasure scroll", [](PropElement& c) { c.ShowTreasureItem(120001, 3); },
       "frame=ui_main_Grid04 icon=it_scroll num=''"},
      {"locked scroll slot",
       [](PropElement& c) {
         // SetTreasureLock only adds the lock, so ShowEmpty has to give the cell its empty frame
         // first.
         c.ShowEmpty();
         c.SetTreasureLock();
       },
       "frame=ui_main_GridNone01 no-icon num='' lock"},
  });
}

TEST_F(PropElementDrawTest, SignInAndShopCountsUseTheFullStyle) {
  // The third column is item id and count. 15000 times 1.5 gives 22500, and for the row below 3
  // times 1.5 gives 4.5, which is cut to 4.
  const auto* big = AddRow<SignInCsvData>("1,day,100003|15000");
  const auto* small = AddRow<SignInCsvData>("2,day,100003|3");
  const auto* shop = AddRow<ShopCsvData>("9,1,goods,desc,100003|20000,100002|50");
  // Item 150000 has no row in the item table, so there is no frame or picture to draw for it.
  const auto* noItem = AddRow<ShopCsvData>("10,1,goods,desc,150000|5,100002|50");
  ExpectDrawn({
      {"scaled count", [&](PropElement& c) { c.ShowSignReward(*big, 1.5f, false); },
       "frame=ui_main_Grid03 icon=it_stone num='" + StringUtil::ChangeNumAllStyle(22500) + "'"},
      {"fraction dropped", [&](PropElement& c) { c.ShowSignReward(*small, 1.5f, false); },
       "frame=ui_main_Grid03 icon=it_stone num='4'"},
      {"claimed day", [&](PropElement& c) { c.ShowSignReward(*small, 1.0f, true); },
       "frame=ui_main_Grid03 icon=it_stone num='3' grey got"},
      {"shop goods", [&](PropElement& c) { c.ShowShop(*shop); },
       "frame=ui_main_Grid03 icon=it_stone num='" + StringUtil::ChangeNumAllStyle(20000) + "'"},
      {"shop goods without an item row keep the frame", [&](PropElement& c) {
         // This puts a known frame and picture on the cell first. The shop draw then changes only
         // the number to 5 and leaves the coin in place.
         c.ShowItem(100001);
         c.ShowPopupShop(*noItem);
       },
       "frame=ui_main_Grid01 icon=it_coin num='5'"},
  });
}

TEST_F(PropElementDrawTest, AMissingRowKeepsThePicturesAndAMissingSpriteShowsTheTemplatePicture) {
  PropElement& cell = NewCell();
  cell.ShowGetDrop(100003, 1, 0);
  // With no row for 150000 the frame and picture of the earlier stone stay, but the count is still
  // updated to 7. The cell's row pointer becomes null, so code that reads it after a show must
  // allow for that.
  cell.ShowGetDrop(150000, 7, 0);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid03 icon=it_stone num='7'");
  EXPECT_EQ(cell.itemCsvData, nullptr);
  // This item has a row but its sprite cannot be found. The frame follows the row, and the icon
  // falls back to the template instead of keeping the stone.
  cell.ShowGetDrop(130001, 2, 0);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid02 icon=none num='2'") << "the template has no picture of its own";
}

// Cells are reused, so each show clears only what it handles itself. Here the got mark outlives
// three different shows, while the glow and the number go away with ShowEmpty.
TEST_F(PropElementDrawTest, EachShowLeavesWhatItDoesNotName) {
  PropElement& cell = NewCell();
  EquipSvrData suit = Piece(41, 210002, 40, 3);
  suit.suitCount = 8;
  cell.ShowGetDrop(100003, 1, 0, {.hadGet = true});
  cell.ShowRankDetailEquip(suit);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid07 icon=eq_suit num='等级40' got glow");
  cell.ShowEmpty();
  EXPECT_EQ(Describe(cell), "frame=ui_main_GridNone01 no-icon num='' got") << "the got mark stays";

  cell.ShowBagItem(Stack(6, 100003, 1));
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid03 icon=it_stone num='1' new got");
  // Selecting takes the new mark away, and deselecting below does not bring it back.
  cell.SetSelect(true);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid03 icon=it_stone num='1' select got");
  cell.SetSelect(false);
  EXPECT_EQ(Describe(cell), "frame=ui_main_Grid03 icon=it_stone num='1' got");
}

}  // namespace
}  // namespace icon_testing

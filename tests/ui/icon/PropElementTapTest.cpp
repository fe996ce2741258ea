// What a tap on the item icon opens or tells its window, through the
// scripted pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IconFixture.h"
#include "app/TimeManager.h"

namespace icon_testing {
namespace {

// Taps cells through the scripted pointer and checks what reaches the windows. A show call wires
// the tap as well as drawing the cell, so the usual order is show, Tap, then compare the journal
// of window calls, the count of tap sounds or the messages sent. The journal and the counters are
// shared by the whole test, so TakeJournal empties the journal as it reads it and sounds are
// compared as a difference.
struct TapCase {
  std::string name;
  std::function<void(PropElement&)> show;
  std::vector<std::string> journal;
  // Stays true for a tap that sounds but opens nothing, such as an owned piece shown without
  // details. It is false where the last show left nothing to tap.
  bool sound = true;
};

class PropElementTapTest : public IconTest {
 protected:
  // A frame first: what was made since the last one is hit once drawn.
  void Tap(const PropElement& cell, const std::string& part = "") {
    StepFrames();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run after a tap that hit nothing.
    ASSERT_TRUE(input_->Tap(PathOf(cell) + part)) << PathOf(cell) + part;
  }
  // Swaps in an empty journal while returning the old one, so each check sees only the calls made
  // since the last take.
  std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }
};

TEST_F(PropElementTapTest, ATapOpensOrTellsWhatTheLastShowWired) {
  const auto* recipe = AddRow<SynthesisCsvData>("4,0,0,1,210001,,,,,,,");
  const auto* shop = AddRow<ShopCsvData>("9,1,goods,desc,100003|2,100002|50");
  EquipSvrData piece = Piece(61, 210001, 70, 5);
  piece.strengthLv = 4;
  PetSvrData pet;
  pet.Id = 88;
  pet.Level = 12;
  pet.Quality = 3;

  // The equipment reward asks for level 80 and quality 5, but its preview is the template piece at
  // level 20 and quality 4. A pet preview does use a given quality: 2 is passed on, while 0 takes
  // the row's 4.
  const std::vector<TapCase> cases{
      {"item reward", [](PropElement& c) { c.ShowGetDrop(100003, 5, 0, {.showinfo = true}); },
       {"BagPopupWindow(100003, 2)"}},
      {"not inspectable", [](PropElement& c) { c.ShowGetDrop(100003, 5, 0); }, {}, false},
      {"equipment reward previews the template piece",
       [](PropElement& c) { c.ShowGetDrop(299999, 80, 5, {.showinfo = true}); },
       {"EquipInfoWindow(piece 0 of 299999 lv20 q4 +0, 3)"}},
      {"pet reward previews a template pet",
       [](PropElement& c) { c.ShowGetDrop(300000, 0, 0, {.showinfo = true}); },
       {"PetInfoWindow(pet 99999999 of 300000 lv1 q4 fidelity100)"}},
      {"pet of the given quality", [](PropElement& c) { c.ShowGetDrop(399999, 0, 2, {.showinfo = true}); },
       {"PetInfoWindow(pet 99999999 of 399999 lv1 q2 fidelity100)"}},
      {"skin reward", [](PropElement& c) { c.ShowGetDrop(400000, 0, 0, {.showinfo = true}); },
       {"BagPopupWindow(400000, 8)"}},
      {"title reward", [](PropElement& c) { c.ShowGetDrop(500000, 0, 0, {.showinfo = true}); }, {"PopupWindow(8)"}},
      {"cost material", [](PropElement& c) { c.ShowCostMaterial(100003, 3, false); }, {"BagPopupWindow(100003, 2)"}},
      {"owned piece", [&](PropElement& c) { c.ShowEquip(piece, true, true, false); },
       {"EquipInfoWindow(piece 61 of 210001 lv70 q5 +4)"}},
      {"owned piece without details", [&](PropElement& c) { c.ShowEquip(piece, true, false, false); }, {}},
      {"another player's piece", [&](PropElement& c) { c.ShowRankDetailEquip(piece); },
       {"EquipInfoWindow(piece 61 of 210001 lv70 q5 +4, 4)"}},
      {"change-list piece", [&](PropElement& c) { c.ShowChangeEquip(piece); }, {"EquipInfoWindow.ShowChooseEquip(61)"}},
      {"bag piece", [&](PropElement& c) { c.ShowBagEquip(piece); },
       {"EquipInfoWindow(piece 61 of 210001 lv70 q5 +4)"}},
      {"smelting piece", [&](PropElement& c) { c.ShowSmeltEquip(piece, false); },
       {"EquipInfoWindow(piece 61 of 210001 lv70 q5 +4, 4)"}},
      {"recipe", [recipe](PropElement& c) { c.ShowSynData(*recipe); }, {"SynthetiseWindow.ChooseTarget(4)"}},
      {"bag stack", [](PropElement& c) { c.ShowBagItem(Stack(7, 100003, 2)); }, {"BagPopupWindow(100003, 0)"}},
      {"gem stack", [](PropElement& c) { c.ShowBagDia(Stack(8, 110001, 1), 61, 0); },
       {"BagPopupWindow.SelectDiamon(8)"}},
      {"feed stack", [&](PropElement& c) { c.ShowPetExpItem(Stack(9, 100003, 1), pet); },
       {"BagPopupWindow(100003, 6, pet 88 of 0 lv12 q3 fidelity0)"}},
      {"treasure scroll", [](PropElement& c) { c.ShowTreasureItem(120001, 3); },
       {"TreasureHuntWindow.ChooseTreasure(3)"}},
      {"locked scroll slot",
       [](PropElement& c) {
         // ShowEmpty alone leaves a cell that does not react, as the last case shows. The lock set
         // after it is what makes the tap show the tip.
         c.ShowEmpty();
         c.SetTreasureLock();
       },
       {"TipWindow(\"未解锁\")"}},
      {"shop goods", [&](PropElement& c) { c.ShowShop(*shop); }, {"ShopWindow.ChooseTarget(9)"}},
      {"goods of the buy view",
       [&](PropElement& c) {
         // Wires a tap first, so the case proves that ShowPopupShop removes it. On a new cell an
         // empty journal would prove less.
         c.ShowGetDrop(100003, 5, 0, {.showinfo = true});
         c.ShowPopupShop(*shop);
       },
       {},
       false},
      {"the last show decides",
       [&](PropElement& c) {
         c.ShowGetDrop(100003, 5, 0, {.showinfo = true});
         c.ShowEmpty();
       },
       {},
       false},
  };
  for (const TapCase& tapCase : cases) {
    SCOPED_TRACE(tapCase.name);
    PropElement& cell = NewCell();
    tapCase.show(cell);
    // The sound count runs on over all cases, so each case compares the growth caused by its own
    // tap.
    const size_t soundsBefore = TapSounds();
    Tap(cell);
    EXPECT_EQ(TakeJournal(), tapCase.journal);
    EXPECT_EQ(TapSounds() - soundsBefore, tapCase.sound ? 1u : 0u);
    // The tapped cell is switched off so that it cannot catch the tap meant for the next one.
    cell.GetGameObject().SetActive(false);
  }
}

TEST_F(PropElementTapTest, TappingAnEquipmentRewardKeepsThePreviewPieceOnTheCell) {
  PropElement& cell = NewCell();
  cell.ShowGetDrop(299999, 80, 5, {.showinfo = true});
  // The show does not build the preview piece; the tap does. Code that asks for the piece before a
  // tap gets null.
  EXPECT_EQ(cell.GetEquipSvrData(), nullptr);
  Tap(cell);
  ASSERT_NE(cell.GetEquipSvrData(), nullptr);
  // 20 is the template's level, not the 80 passed to the show.
  EXPECT_EQ(cell.GetEquipSvrData()->Level, 20);
  EXPECT_FALSE(cell.GetEquipSvrData()->isWear);
  EXPECT_EQ(cell.equipCsvData->Id, 299999);
}

TEST_F(PropElementTapTest, TappingABagCellMarksItSeenSoTheNextDrawShowsNoNewMark) {
  PropElement& item = NewCell();
  item.ShowBagItem(Stack(31, 100003, 2));
  ASSERT_TRUE(item.New->ActiveSelf());
  Tap(item);
  // The mark goes at the tap itself, without waiting for the next draw.
  EXPECT_FALSE(item.New->ActiveSelf());
  // A new record with the same id 31 and a different count still counts as seen.
  item.ShowBagItem(Stack(31, 100003, 3));
  EXPECT_FALSE(item.New->ActiveSelf()) << "seen by record id";
  item.ShowBagItem(Stack(32, 100003, 3));
  EXPECT_TRUE(item.New->ActiveSelf()) << "another stack of the same item is not seen";

  PropElement& piece = NewCell();
  piece.ShowBagEquip(Piece(33, 200000, 10, 2));
  ASSERT_TRUE(piece.New->ActiveSelf());
  Tap(piece);
  // The piece is built anew with id 33, so the seen state cannot be kept in the piece object; it
  // is found by record id.
  piece.ShowBagEquip(Piece(33, 200000, 10, 2));
  EXPECT_FALSE(piece.New->ActiveSelf());
  EXPECT_TRUE(GlobalData::GetEquipNewState(33));
}

TEST_F(PropElementTapTest, TheSmeltingBoxTicksOnlyWhatTheWindowAcceptsAndUnticksWhatItRemoves) {
  std::vector<PropElement*> cells;
  for (int32_t id = 1; id <= 6; ++id) {
    PropElement& cell = NewCell();
    cell.ShowSmeltEquip(Piece(id, 200000, 10, 2), false);
    cells.push_back(&cell);
  }
  // All six boxes are tapped before any is read, so the result also shows that the refused sixth
  // tap does not untick an earlier one.
  for (PropElement* cell : cells) Tap(*cell, "/offset/Toggle");
  std::vector<std::string> ticked;
  for (PropElement* cell : cells) ticked.push_back(Describe(*cell).ends_with("smelt(ticked)") ? "x" : "-");
  EXPECT_EQ(ticked, (std::vector<std::string>{"x", "x", "x", "x", "x", "-"}));
  // The window was asked about the sixth piece too, and its refusal is what leaves that box
  // unticked. Taking the journal here also clears it for the check after the next tap.
  EXPECT_EQ(TakeJournal().back(), "SmeltWindow.ChangeMagicSuccess(6, true)");
  EXPECT_EQ(TapSounds(), 0u) << "the box makes no sound of its own";

  Tap(*cells[1], "/offset/Toggle");
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"SmeltWindow.ChangeMagicSuccess(2, false)"}));
  EXPECT_TRUE(Describe(*cells[1]).ends_with(" smelt"));
  // Removing piece 2 left four ticked, so the piece refused before now takes the fifth place.
  Tap(*cells[5], "/offset/Toggle");
  EXPECT_TRUE(Describe(*cells[5]).ends_with("smelt(ticked)")) << "a place became free";
}

TEST_F(PropElementTapTest, ADayCellSignsInForTheNextDayUnlessSignedInTodayThenShowsTheReward) {
  const int64_t now = 1700000000;
  TimeManager::Instance()->SetServerNowTime(now);
  const auto* day3 = AddRow<SignInCsvData>("3,day,100003|5");
  // Two days are signed, so day 3 is the next one and its cell may sign in.
  User().signDay = 2;
  // Three full days back, so the last sign-in cannot fall on the same day as now.
  User().signTime = now - 3 * 24 * 3600;
  PropElement& cell = NewCell();
  cell.ShowSignReward(*day3, 1.0f, false);
  Tap(cell);
  // Signing in sends a single message and opens no reward popup.
  EXPECT_EQ(sender_.sent, (std::vector<int32_t>{232}));
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{});

  // The cell is not shown again after this change, so the tap itself must read the sign-in time.
  // Having signed in today, it opens the reward and sends nothing more.
  User().signTime = now;
  Tap(cell);
  EXPECT_EQ(sender_.sent.size(), 1u);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"BagPopupWindow(100003, 2)"}));

  // A day other than the next one only shows its reward.
  User().signTime = now - 3 * 24 * 3600;
  // With no day signed the next one is day 1, so the cell for day 3 may not sign in although today
  // is still open.
  User().signDay = 0;
  Tap(cell);
  EXPECT_EQ(sender_.sent.size(), 1u);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"BagPopupWindow(100003, 2)"}));
}

class PropElementWithoutHuntTest : public PropElementTapTest {
 protected:
  // gtest runs the constructor before SetUp, so the window is already off the list when SetUp
  // starts.
  PropElementWithoutHuntTest() { std::erase(ownerWindows_, WindowID::TreasureHuntWindow); }
};

// In the table above the same kind of tap calls ChooseTreasure on the hunt window. Without that
// window the call is skipped, but the tap still makes its sound.
TEST_F(PropElementWithoutHuntTest, AScrollTapBeforeTheHuntWindowWasEverMadeOnlySounds) {
  PropElement& cell = NewCell();
  cell.ShowTreasureItem(120001, 5);
  Tap(cell);
  EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
  EXPECT_EQ(TapSounds(), 1u);
}

}  // namespace
}  // namespace icon_testing

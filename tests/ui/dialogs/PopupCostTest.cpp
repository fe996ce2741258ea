/*
 * Opens the revive, reset, purchase, exchange, socket and decomposition dialogs through the window
 * manager and reads back the prices, counts and button texts they show. Tests first put rows,
 * records and player balances in place, because the dialogs work their numbers out from them, then
 * read labels by object path and, where buttons matter, tap them and check callbacks, toasts or
 * sent messages. Row strings are positional, so a cell's place among the commas decides which
 * field it fills. The socket tests add their own costs and a piece of equipment on top of the
 * shared items and texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/EquipSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/ExchangeCsvData.h"
#include "data/tables/SlotCostCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "ui/dialogs/DialogFixture.h"
#include "ui/dialogs/PopupRules.h"

namespace {

using dialog_testing::AddConstant;
using dialog_testing::AddItem;
using dialog_testing::AddRow;
using dialog_testing::AddText;
using dialog_testing::DialogTest;
using dialog_testing::S;

class PopupCostTest : public DialogTest {
 protected:
  // Items 100001 and 100002 are the currencies that the socket tests pay from User().coin and
  // User().gold, while 100090 is an item the player is never given here. Text 10028 takes an
  // item's name in "{0}"; the currencies have complete texts of their own.
  PopupCostTest() {
    AddItem(100001, "铜钱");
    AddItem(100002, "元宝");
    AddItem(100090, "开孔钻");
    AddText(10029, "元宝不足");
    AddText(10030, "铜钱不足");
    AddText(10028, "{0}不足");
    AddText(10117, "是否复活？");
    AddText(10123, "开孔？");
  }

  // The record's Id is fixed, so a second call in one test replaces the first record. The revive
  // test relies on this to go from 3 uses back to 0.
  void Abyss(int32_t reviveNum) {
    auto abyss = std::make_shared<StageSvrData>();
    abyss->Id = StageSvrData::EST_Abyss;
    abyss->ReviveNum = reviveNum;
    DataManager::AddOrUpdateSvrData(std::move(abyss));
  }
  [[nodiscard]] static std::string Reborn(const char* part) { return PopupText(std::string("Center/Reborn/") + part); }
  [[nodiscard]] static std::string Adventure(const char* part) {
    return PopupText(std::string("Center/Adventure/") + part);
  }
};

TEST_F(PopupCostTest, AbyssReviveShowsTheUsesLeftAndTheGrowingPrice) {
  // Constant 7 is the allowance: 5 with 3 used leaves "2", and with 0 used all 5 are left. The
  // price follows the uses so far, 30 after three and 0 for the first.
  AddConstant(7, "5");
  Abyss(3);
  std::vector<std::string> calls;
  Manager().OpenReborn([&] { calls.push_back("revive"); }, [&] { calls.push_back("give up"); });
  EXPECT_EQ(Popup()->State().popupType, ePopupType::Reborn);
  EXPECT_EQ(Reborn("Content/Text"), "是否复活？");
  EXPECT_EQ(Reborn("leftTime/txtVal"), "2");
  EXPECT_EQ(Reborn("Cost/txtVal"), "30");
  EXPECT_EQ(Reborn("btnGrid/btnOk/Animator/Text"), "复活");
  TapMask();
  ASSERT_TRUE(PopupShown()) << "the revive dialog's mask ignores taps";
  TapPopup("Center/Reborn/btnGrid/btnNo");
  EXPECT_EQ(calls, std::vector<std::string>{"give up"});

  Abyss(0);
  Manager().OpenReborn(nullptr, nullptr);
  EXPECT_EQ(Reborn("leftTime/txtVal"), "5");
  EXPECT_EQ(Reborn("Cost/txtVal"), "0");
}

TEST_F(PopupCostTest, ResetViewsShareTheRebornViewAndDifferOnlyInTheirMode) {
  // The count is 1 minus the resets used and is not held at zero, so 0, 1 and 2 used show "1", "0"
  // and "-1". The price is 150 for the first two and 180 for the third.
  for (int32_t used : {0, 1, 2}) {
    SCOPED_TRACE(used);
    User().DailyTaskReset = used;
    Manager().OpenResetTask(nullptr, nullptr);
    EXPECT_EQ(Popup()->State().popupType, ePopupType::Reborn);
    EXPECT_EQ(Reborn("leftTime/txtVal"), S(1 - used));
    EXPECT_EQ(Reborn("Cost/txtVal"), used == 2 ? "180" : "150");
    EXPECT_EQ(Reborn("btnGrid/btnOk/Animator/Text"), "重置");
  }
  auto boss = std::make_shared<WorldBossData>();
  boss->Id = 1;
  boss->reviveNum = 2;
  DataManager::AddOrUpdateSvrData(std::move(boss));
  // Constant 21 is the price. Constant 20, the allowance, stays unset, so its fallback 6 minus
  // reviveNum 2 gives the 4 below.
  AddConstant(21, "50");
  Manager().OpenBossReborn(nullptr, nullptr);
  EXPECT_EQ(Reborn("leftTime/txtVal"), "4") << "constant 20 falls back to 6";
  EXPECT_EQ(Reborn("Cost/txtVal"), "50");
  EXPECT_EQ(Reborn("btnGrid/btnOk/Animator/Text"), "复活");
}

TEST_F(PopupCostTest, AbyssResetSumsTheResetCostsOfTheTowerFloorsReached) {
  // Sixteen commas leave fifteen empty cells after the last 0, which makes the reset cost the
  // row's 28th cell. One comma more or less would put it in another field.
  const auto stage = [](int32_t id, int32_t type, int32_t resetcost) {
    AddRow<StageCsvData>(S(id) + ",bg,icon," + S(type) + ",1,1,0,name,,0,0,0" + std::string(16, ',') + S(resetcost));
  };
  // Only type 5 rows up to the reached StageId 5002 count, so the price is 10 + 20 = 30. Row 5000
  // drops out by its type although its id is lower, and 5003 because it is not reached.
  stage(5000, 1, 999);
  stage(5001, 5, 10);
  stage(5002, 5, 20);
  stage(5003, 5, 40);
  AddConstant(8, "3");
  auto abyss = std::make_shared<StageSvrData>();
  abyss->Id = StageSvrData::EST_Abyss;
  abyss->StageId = 5002;
  abyss->ResetNum = 1;
  DataManager::AddOrUpdateSvrData(std::move(abyss));
  Manager().OpenReset(nullptr, nullptr);
  EXPECT_EQ(Reborn("leftTime/txtVal"), "2");
  EXPECT_EQ(Reborn("Cost/txtVal"), "30");
  EXPECT_EQ(Reborn("btnGrid/btnOk/Animator/Text"), "重置");
}

TEST_F(PopupCostTest, AMissingReviveCountOffersNoUses) {
  // The capture must exist before the dialog opens, since the error is logged during that call.
  engine::LogCapture log;
  Manager().OpenReborn(nullptr, nullptr);
  EXPECT_EQ(Reborn("leftTime/txtVal"), "0");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "constant 7"));
}

TEST_F(PopupCostTest, TheWildBossPurchaseShowsThePurchasesLeftOfTheVipMaximum) {
  // The row is matched by viplv 3. With a maximum of 17 and 3 purchases made, 17 - 3 = 14 are
  // left, shown as "14/17".
  AddRow<VipCsvData>("3,icon,desc,0,0,0,0,0,0,0,0,0,0,0,0,,2,0");
  User().viplv = 3;
  User().WildBossBuy = 3;
  bool bought = false;
  Manager().OpenWildBossBuy(
      "购买次数", "购买一次挑战？", [&] { bought = true; }, nullptr);
  EXPECT_EQ(Adventure("Panel/Title/Text"), "购买次数");
  EXPECT_EQ(Adventure("Content/Text"), "购买一次挑战？");
  EXPECT_EQ(Adventure("Cost/Cost1/Value"), "20");
  // The second cost line carries the counter instead of a price here, so it is shown without its
  // icon.
  EXPECT_TRUE(Shown("Center/Adventure/Cost/Cost2"));
  EXPECT_FALSE(Shown("Center/Adventure/Cost/Cost2/Icon"));
  EXPECT_EQ(Adventure("Cost/Cost2/Title"), "剩余购买次数：");
  EXPECT_EQ(Adventure("Cost/Cost2/Value"), "14/17");
  EXPECT_EQ(Adventure("btnGrid/btnNo/Animator/Text"), "放弃");
  TapPopup("Center/Adventure/btnGrid/btnOk");
  EXPECT_TRUE(bought);
  EXPECT_FALSE(PopupShown());
}

TEST_F(PopupCostTest, ConfirmWithCostShowsThePriceOfEachKindAndAnExchangeInItsQualityColour) {
  // The first argument selects what is paid for: 3 is a kind with its own wording and price, while
  // 250 and 251 below are found as exchange rows. With a single price, Cost2 stays hidden.
  Manager().OpenAdventure(3, "重置", nullptr, nullptr);
  EXPECT_EQ(Adventure("Cost/Cost1/Value"), "300");
  EXPECT_FALSE(Shown("Center/Adventure/Cost/Cost2"));
  EXPECT_EQ(Adventure("Content/Text"), "重置封神点数吗？\n（重置后点数全部返还，可重新加点）");
  EXPECT_EQ(Adventure("btnGrid/btnOk/Animator/Text"), "确定");

  // The price is the part after the bar in "0|80", and the last cell, 5, picks the colour of the
  // name.
  AddRow<ExchangeCsvData>("250,2,神兵,desc,100001|1,0|80,score,icon,5");
  Manager().OpenAdventure(250, "兑换", nullptr, nullptr);
  EXPECT_EQ(Adventure("Content/Text"), "确定兑换<color=#" + PopupRules::QualityColorHex(5) + ">神兵</color>吗？");
  EXPECT_EQ(PopupRules::QualityColorHex(5), "FFA51E");
  EXPECT_EQ(Adventure("Cost/Cost1/Value"), "80");

  // A quality past the colour table takes its last colour, and says so.
  AddRow<ExchangeCsvData>("251,2,奇物,desc,100001|1,0|9,score,icon,9");
  engine::LogCapture log;
  Manager().OpenAdventure(251, "兑换", nullptr, nullptr);
  EXPECT_EQ(Adventure("Content/Text"), "确定兑换<color=#E93F48>奇物</color>吗？");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "exchange 251"));
}

class EquipHoleTest : public PopupCostTest {
 protected:
  EquipHoleTest() {
    // Row ids run one ahead of the socket index: socket 0 is charged by row 1 and socket 2 by row
    // 3. Each cost is item|amount, and their order in the row is the order of Cost1 and Cost2.
    AddRow<SlotCostCsvData>("1,100002|50;100090|2");
    AddRow<SlotCostCsvData>("3,100001|900;100002|10");
    piece_.Id = 4242;
  }
  EquipSvrData piece_;
};

TEST_F(EquipHoleTest, APieceWithEverySocketOpenClosesTheDialogAtOnce) {
  // In dicHole, -1 marks a closed socket, 0 an open empty one and a positive value an occupied
  // one. No -1 is left here, so there is nothing to open.
  piece_.dicHole = {{0, 0}, {1, 100500}, {2, 0}};
  Manager().OpenEquipHole(piece_, 3);
  EXPECT_FALSE(PopupShown());
}

TEST_F(EquipHoleTest, AMissingCostShowsWhatIsLackingKeepsTheDialogAndSendsNothing) {
  piece_.dicHole = {{0, -1}, {1, -1}, {2, -1}};
  // Costs are checked in row order and the first one lacking ends the attempt: 49 against 50 gives
  // the gold toast alone. Raising gold to 50 passes that check and reaches the missing 100090.
  User().gold = 49;
  Manager().OpenEquipHole(piece_, 0);
  EXPECT_EQ(Adventure("Content/Text"), "开孔？");
  EXPECT_EQ(Adventure("Cost/Cost1/Value"), "50");
  EXPECT_EQ(Adventure("Cost/Cost2/Value"), "2");
  EXPECT_EQ(Adventure("Cost/Cost2/Title"), "消耗：");
  TapPopup("Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Toasts(), std::vector<std::string>{"元宝不足"});
  EXPECT_TRUE(PopupShown());

  User().gold = 50;
  TapPopup("Center/Adventure/btnGrid/btnOk");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"元宝不足", "开孔钻不足"}));
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(sender_.sent.empty());
}

TEST_F(EquipHoleTest, WhenEveryCostIsMetTheDialogClosesAndTheRequestGoesOut) {
  piece_.dicHole = {{0, 0}, {1, 100500}, {2, -1}};
  // Both balances equal their costs exactly, 900 and 10, so an amount that just covers the price
  // must pass.
  User().coin = 900;
  User().gold = 10;
  Manager().OpenEquipHole(piece_, 2);
  TapPopup("Center/Adventure/btnGrid/btnOk");
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(sender_.Types(), std::vector<std::string>{"CSEquipGemHole"});

  // The test feeds no server answer back, so socket 2 is still -1 and the dialog opens again. A
  // sent count that stays at 1 shows that btnNo sends nothing.
  Manager().OpenEquipHole(piece_, 2);
  EXPECT_EQ(Adventure("btnGrid/btnNo/Animator/Text"), "取消");
  TapPopup("Center/Adventure/btnGrid/btnNo");
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(sender_.sent.size(), 1u);
}

TEST_F(PopupCostTest, TheLevelFilterWrapsAroundAndIsSavedBeforeDoneWhileTheChoicesWaitForDone) {
  std::vector<DecomposeFlags> handed;
  Manager().OpenDecomposition([&](const DecomposeFlags& flags) { handed.push_back(flags); });
  EXPECT_EQ(PopupText("Center/Decomposition/Level/Number/Value"), "不限");
  // The filter moves five levels a step: saved value 20 reads "100级" and 1 reads "5级". Left from
  // "不限" wraps to 20; two steps right pass "不限" again and land on 1.
  TapPopup("Center/Decomposition/Level/BtnLeft");
  EXPECT_EQ(PopupText("Center/Decomposition/Level/Number/Value"), "100级");
  EXPECT_EQ(GlobalData::GetDecomposeLv(), 20);
  TapPopup("Center/Decomposition/Level/BtnRight");
  TapPopup("Center/Decomposition/Level/BtnRight");
  EXPECT_EQ(PopupText("Center/Decomposition/Level/Number/Value"), "5级");
  EXPECT_EQ(GlobalData::GetDecomposeLv(), 1);

  // Choice objects are numbered from 1 and the flags from 0, so Content/2 drives index 1.
  TapPopup("Center/Decomposition/Content/2/Toggle");
  EXPECT_EQ(GlobalData::GetDecomposeSet()[1], false) << "the choices are saved by Done only";
  TapPopup("Center/Decomposition/grid_Btns/btn_Done");
  EXPECT_FALSE(PopupShown());
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], (DecomposeFlags{false, true, false, false, false, false, false}));
  EXPECT_EQ(GlobalData::GetDecomposeSet(), handed[0]);

  // Closing without Done keeps the saved choices; the automatic settings
  // offer five of them and save nothing.
  Manager().OpenDecomposition(nullptr);
  TapPopup("Center/Decomposition/Content/1/Toggle");
  TapPopup("Center/Decomposition/Panel/btnClose");
  EXPECT_EQ(GlobalData::GetDecomposeSet(), handed[0]);
  // The automatic settings start from the saved choices, so tapping choice 1 adds to the saved
  // choice 2 and both are handed over.
  Manager().OpenAutoDecomposition([&](const DecomposeFlags& flags) { handed.push_back(flags); });
  EXPECT_FALSE(Shown("Center/Decomposition/Content/6/Toggle"));
  EXPECT_TRUE(Shown("Center/Decomposition/Content/5/Toggle"));
  TapPopup("Center/Decomposition/Content/1/Toggle");
  TapPopup("Center/Decomposition/grid_Btns/btn_Done");
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1], (DecomposeFlags{true, true, false, false, false, false, false}));
  EXPECT_EQ(GlobalData::GetDecomposeSet(), handed[0]);
}

}  // namespace

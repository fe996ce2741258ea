#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "StagePlayRoad.h"
#include "app/GameSettings.h"
#include "battle/core/FightManager.h"
#include "client/GameLibraries.h"
#include "data/DataAPI.h"
#include "data/DataHelperCards.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PendingPurchase.h"
#include "data/tables/ChargeCardCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "features/economy/CardElement.h"
#include "features/economy/CardWindow.h"
#include "features/economy/RechargeElement.h"
#include "features/economy/RechargeWindow.h"
#include "features/economy/VipElement.h"
#include "features/economy/VipWindow.h"
#include "features/stages/HangUpRules.h"
#include "features/stages/HangUpWindow.h"
#include "proto/client/Charge.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/ObjectCentre.h"
#include "ui/dialogs/TipWindow.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

constexpr int32_t kStage = 1001;
constexpr int32_t kRunningDropBuff = 22;  // a drop buff of the first grade, already running
constexpr int32_t kCoinCard = 100230;
constexpr int32_t kDrop = 100229;
constexpr int32_t kSpeed = 100228;
constexpr int32_t kExpCard = 100231;
constexpr int32_t kPlainPiece = 4;
constexpr int32_t kAutoCountMax = 200;
constexpr int64_t kFarFuture = 4'102'444'800;

class HangUpRoadTest : public StagePlayRoadTest {
 protected:
  // A role past the first stage, at VIP 1 with both cards, holding a grade
  // of each buff kind with the drop buff already running.
  void ReadyRole(int64_t extraPieces = 0) {
    ReachTheGame();
    ASSERT_FALSE(HasFatalFailure());
    // What the boot and the loading window set up and this road goes past:
    // the repeat-count cap from the constants and the settings' reading of it.
    FightManager::Instance()->SetAutoCountMax(kAutoCountMax);
    FindGameLibrary("battle")->link();
    MoveRoleOn([&](sandbox::Role& role) {
      role.vipLevel = 1;
      // Both cards, bought just now: the card-gated chores are offered.
      const auto now = static_cast<int64_t>(std::time(nullptr));
      for (int32_t card : {UserInfoData::kMonthCardId, UserInfoData::kYearCardId}) role.charge.cards[card] = {now, now};
      role.clearedStage = kStage;
      for (int32_t item : {kCoinCard, kDrop, kSpeed, kExpCard}) role.items[item] = 3;
      role.buffs[kRunningDropBuff].expire = kFarFuture;
      for (int64_t n = 0; n < extraPieces; ++n) {
        const auto id = static_cast<int32_t>(1000 + n);
        role.equipment.pieces[id] = role.equipment.pieces.at(kPlainPiece);
        role.equipment.pieces[id].set_id(id);
      }
    });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(DataHelper::IsMonthCard() && DataHelper::IsYearCard()) << "the role holds both cards";
  }

  // From the main screen's adventure button through the chapter window's
  // Hang-up, the settings chosen: a saved count of 1 and both toggles on.
  HangUpWindow& OpenHangUp() {
    OpenMainScreen();
    GlobalData::SetAutoContinue(1);
    Windows().OpenWindow(WindowID::CharpterWindow);
    Tap(WindowID::CharpterWindow, "Center/btnHangUp");
    auto* window = dynamic_cast<HangUpWindow*>(Windows().GetWindow(WindowID::HangUpWindow));
    EXPECT_TRUE(window && window->IsActive) << "the hang-up window did not open";
    if (!window) throw std::runtime_error("no hang-up window");
    input_->StepFrames(2);
    Tap(WindowID::HangUpWindow, "Center/Set/AutoDecompose");
    Tap(WindowID::HangUpWindow, "Center/Set/AutoUseBuff");
    return *window;
  }

  // Frames until done, a minute of game time at most.
  bool StepsUntil(const std::function<bool()>& done) { return FramesUntil(done, 60 * 1000); }

  [[nodiscard]] std::vector<std::string> ShownTips() const {
    std::vector<std::string> tips;
    const auto* toasts = dynamic_cast<TipWindow*>(Windows().GetWindow(WindowID::TipWindow));
    if (!toasts || !toasts->TipShow) return tips;
    for (int i = 0; i < toasts->TipShow->ChildCount(); ++i) {
      const auto* text = toasts->TipShow->GetChild(i)->GetGameObject().GetComponentInChildren<engine::ui::Text>(true);
      if (text) tips.push_back(text->GetText());
    }
    return tips;
  }

  [[nodiscard]] std::vector<int32_t> UsedItems(size_t from) const {
    std::vector<int32_t> used;
    const auto bodies = requests_.Bodies(pb::CS_ITEM_USE);
    for (size_t i = from; i < bodies.size(); ++i) {
      pb::CSItemUse use;
      EXPECT_TRUE(use.ParseFromString(bodies[i]));
      const auto* stack = DataManager::Get<ItemSvrData>(RecordKey::Int(use.id()));
      used.push_back(stack ? stack->CsvId : use.id());
    }
    return used;
  }

  [[nodiscard]] static bool GotItemsShown() { return Popup() && Popup()->State().popupType == ePopupType::GetProp; }
  // A tap on a control of a list cell, once nothing waits.
  void TapObject(const engine::GameObject& object) {
    UntilNothingWaits();
    input_->StepFrames();
    ASSERT_TRUE(object.ActiveInHierarchy()) << object.Name();
    input_->TapAt(testsupport::CentreOf(object));
  }
  // The got-items popup of a confirmed purchase or claim, looked at and put
  // away.
  void PutAwayGotItems(const std::string& shot) {
    ASSERT_TRUE(FramesUntil(GotItemsShown)) << "no got-items popup; popup text: " << PopupText("OneBtnText");
    Settle();
    Shot(shot);
    Windows().CloseWindow(WindowID::PopupWindow);
    Settle();
  }
  // The reports of purchases that went out, in order.
  [[nodiscard]] std::vector<pb::CSChargeSuccess> Reports() const {
    std::vector<pb::CSChargeSuccess> reports;
    for (const std::string& body : requests_.Bodies(pb::CS_CHARGE_SUCCESS)) {
      EXPECT_TRUE(reports.emplace_back().ParseFromString(body));
    }
    return reports;
  }

  [[nodiscard]] static std::vector<int32_t> Eligible() {
    std::vector<HangUpRules::Piece> pieces;
    if (const auto stored = DataManager::GetList<EquipSvrData>()) {
      for (const EquipSvrData* piece : *stored) pieces.push_back(HangUpRules::PieceOf(*piece));
    }
    return HangUpRules::DecomposeIds(pieces, DataAPI::GetTeamEquipIds());
  }
};

// A new player on the desktop, from registration on: the first stage won,
// hang-up refused below VIP 1, then the 6-yuan offer and the month card
// bought from their windows at the local servers' test store (paid,
// reported with the store's receipt, confirmed with the rewards), VIP 1
// reached by the VIP table and its gift claimed, and hang-up started from
// the chapter window with the month card's decompose option. Last, the
// auto-continue popup of the automatic-adventure mode.
TEST_F(HangUpRoadTest, ANewPlayerPaysAtTheTestStoreReachesVipOneAndHangsUp) {
  // The store's secret shows in no log and no file of the client.
  secrets_.AddSecret(server_->StoreSecret());
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  OpenMainScreen();
  Windows().OpenWindow(WindowID::CharpterWindow);
  Tap(WindowID::CharpterWindow, "Center/btnChallenge");
  FightUntilReported(pb::CS_STAGE_ADVENTURE_END, 1);
  ASSERT_FALSE(HasFatalFailure());
  LeaveResult(true);
  ASSERT_FALSE(HasFatalFailure());
  Windows().CloseAllWindow();
  Windows().OpenWindow(WindowID::CharpterWindow);
  Tap(WindowID::CharpterWindow, "Center/btnHangUp");
  EXPECT_EQ(ShownTips(), std::vector<std::string>{"特权1可使用挂机系统"});
  EXPECT_FALSE(IsOpen(WindowID::HangUpWindow));
  Windows().CloseAllWindow();

  // The recharge list's first offer: 60 ingots, doubled the first time.
  OpenMainScreen();
  Windows().OpenWindow(WindowID::MainTitleWindow, {int32_t{1}});
  const int64_t gold = DataManager::Get<UserInfoData>()->gold;
  Tap(WindowID::MainWindow, "grid_Btns/btn_Recharge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RechargeWindow); }));
  auto* recharge = dynamic_cast<RechargeWindow*>(Windows().GetWindow(WindowID::RechargeWindow));
  ASSERT_TRUE(recharge && !recharge->listCharge.empty());
  TapObject(recharge->listCharge.front()->GetGameObject());
  PutAwayGotItems("store_offer_confirmed");
  ASSERT_FALSE(HasFatalFailure());
  std::vector<pb::CSChargeSuccess> reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].receipt().empty());
  EXPECT_EQ(reports[0].transactionid(), "1") << "the offer's item id";
  EXPECT_TRUE(ServerLogged("[sandbox store] paid order " + reports[0].orderid() + ": 6 yuan"));
  EXPECT_TRUE(ServerLogged("confirmed order " + reports[0].orderid()));
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  EXPECT_EQ(user->gold, gold + 120);
  EXPECT_EQ(user->vipexp, 60);
  EXPECT_EQ(user->viplv, 0);
  EXPECT_TRUE(PendingPurchase::ReadStored().empty()) << "the confirmation ends the record";
  Tap(WindowID::RechargeWindow, "Bottom/btn_Back");

  // The month card from the main screen's shortcut: 300 ingots, the card
  // running, 360 VIP experience in all, and so VIP 1.
  Tap(WindowID::MainWindow, "Assistant/List/Scroll View/Viewport/Content/Month");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::CardWindow); }));
  Seconds(0.3);
  auto* cards = dynamic_cast<CardWindow*>(Windows().GetWindow(WindowID::CardWindow));
  ASSERT_NE(cards, nullptr);
  CardElement* month = nullptr;
  for (CardElement* cell : cards->pages.list->Content()->GetGameObject().GetComponentsInChildren<CardElement>()) {
    if (cell->ChargeCardCsv && cell->ChargeCardCsv->Id == UserInfoData::kMonthCardId) month = cell;
  }
  ASSERT_NE(month, nullptr);
  TapObject(month->btnBuy->GetGameObject());
  PutAwayGotItems("store_month_card_confirmed");
  ASSERT_FALSE(HasFatalFailure());
  reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].transactionid(), "41001") << "the card's item id";
  EXPECT_EQ(user->gold, gold + 420);
  EXPECT_TRUE(DataHelper::IsMonthCard());
  EXPECT_EQ(user->vipexp, 360);
  EXPECT_EQ(user->viplv, 1);
  EXPECT_TRUE(month->hadgot->ActiveInHierarchy() || month->btnGet->GetGameObject().ActiveInHierarchy())
      << "the card window redrew the card as running";
  Shot("store_card_window_running");
  Windows().CloseWindow(WindowID::CardWindow);

  // VIP 1's gift, claimed from the VIP window.
  Tap(WindowID::MainWindow, "grid_Btns/btn_Recharge");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::RechargeWindow); }));
  Settle();
  EXPECT_TRUE(Shown(PathIn(WindowID::RechargeWindow, "Center/List/btn_VIP/Animator/imgRedPoint")))
      << "a VIP gift waits";
  Tap(WindowID::RechargeWindow, "Center/List/btn_VIP");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::VipWindow); }));
  Seconds(0.3);
  auto* vip = dynamic_cast<VipWindow*>(Windows().GetWindow(WindowID::VipWindow));
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->vipLv->GetText(), "特权 1");
  EXPECT_EQ(vip->vipExpVal->GetText(), "360/500");
  // The list opens on page 1, the table's first row (level 0); level 1's
  // gift is one page on.
  TapObject(vip->pages.btnRight->GetGameObject());
  Seconds(0.5);
  VipElement* levelOne = nullptr;
  for (VipElement* cell : vip->pages.list->Content()->GetGameObject().GetComponentsInChildren<VipElement>()) {
    if (cell->vipCsv && cell->vipCsv->Id == 1) levelOne = cell;
  }
  ASSERT_NE(levelOne, nullptr);
  Shot("store_vip_window");
  TapObject(levelOne->btnGet->GetGameObject());
  PutAwayGotItems("store_vip_gift");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(levelOne->hadGot->ActiveInHierarchy());
  Windows().CloseAllWindow();

  // Hang-up, now open to the player, with the month card's option.
  HangUpWindow& window = OpenHangUp();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(window.AutoDecompose.Get(), nullptr);
  EXPECT_EQ(window.AutoDecompose->Value(), 1.0f) << "the month card allows the decompose option";
  Shot("store_hangup_settings");
  Tap(WindowID::HangUpWindow, "Center/Set/btnSave");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no hang-up run";
  EXPECT_TRUE(FightManager::Instance()->HangUp);
  Windows().CloseWindow(WindowID::FightWindow);
  input_->StepFrames(2);
  EXPECT_TRUE(window.Tips->ActiveInHierarchy()) << "the running view";
  Shot("store_hangup_running");
  Tap(WindowID::HangUpWindow, "Center/Tips/btnQuit");
  input_->StepFrames();
  EXPECT_FALSE(window.IsActive);

  // The automatic-adventure mode, as its marker file switches it on: a
  // Challenge's begin reply opens the auto-continue popup.
  GameSettings::SetAutoAdventure(true);
  Windows().CloseAllWindow();
  Windows().OpenWindow(WindowID::CharpterWindow);
  Tap(WindowID::CharpterWindow, "Center/btnChallenge");
  const auto autoContinueShown = [] {
    const auto* popup = dynamic_cast<BagPopupWindow*>(Windows().GetWindow(WindowID::BagPopupWindow));
    return popup && popup->IsActive && popup->State().bagPopup == eBagPopup::AutoAdventure;
  };
  ASSERT_TRUE(FramesUntil(autoContinueShown)) << "no auto-continue popup";
  Settle();
  Shot("store_auto_continue_popup");
  GameSettings::SetAutoAdventure(false);
  Windows().CloseWindow(WindowID::BagPopupWindow);
  EXPECT_EQ(server_->GameStats().Unanswered(), 0);
  ExpectNothingRefused();
}

TEST_F(HangUpRoadTest, ACountOfOneFightsTwoRunsWithTheChoresBeforeEachAndThenEnds) {
  ReadyRole();
  ASSERT_FALSE(HasFatalFailure());
  HangUpWindow& window = OpenHangUp();
  ASSERT_FALSE(HasFatalFailure());
  Shot("hangup_settings");
  const std::vector<int32_t> eligible = Eligible();
  ASSERT_FALSE(eligible.empty()) << "the sample role has a plain piece to decompose";

  Tap(WindowID::HangUpWindow, "Center/Set/btnSave");
  // Before the first run: one decompose of exactly the eligible pieces, and
  // the buffs coin, speed and experience (drop runs already).
  const auto decomposes = requests_.Bodies(pb::CS_EQUIP_DECOMPOSE);
  ASSERT_EQ(decomposes.size(), 1u);
  pb::CSEquipDecompose decompose;
  ASSERT_TRUE(decompose.ParseFromString(decomposes[0]));
  EXPECT_EQ(std::vector<int32_t>(decompose.id().begin(), decompose.id().end()), eligible);
  EXPECT_EQ(UsedItems(0), (std::vector<int32_t>{kCoinCard, kSpeed, kExpCard}));
  ASSERT_EQ(requests_.Bodies(pb::CS_STAGE_ADVENTURE_BEGIN).size(), 1u);

  FightUntilReported(pb::CS_STAGE_ADVENTURE_END, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(window.IsActive) << "the window stays open behind the battle";
  EXPECT_TRUE(window.Tips->ActiveSelf());
  // The result screen starts the second run; the step before it finds
  // nothing left to decompose and every kind's buff running.
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
  ASSERT_TRUE(StepsUntil([&] { return requests_.Bodies(pb::CS_STAGE_ADVENTURE_BEGIN).size() == 2; }))
      << "the result screen started no second run";
  EXPECT_EQ(window.doneTimes->GetText(), "1");
  EXPECT_TRUE(Eligible().empty());
  EXPECT_EQ(requests_.Bodies(pb::CS_EQUIP_DECOMPOSE).size(), 1u);
  EXPECT_EQ(UsedItems(3), std::vector<int32_t>{});
  input_->StepFrames(2);
  Shot("hangup_battle");

  FightUntilReported(pb::CS_STAGE_ADVENTURE_END, 2);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FramesUntil([&] { return !window.IsActive; })) << "the hang-up window never closed";
  EXPECT_EQ(ShownTips(), std::vector<std::string>{HangUpWindow::kFinishedTip});
  EXPECT_FALSE(FightManager::Instance()->HangUp);
  EXPECT_EQ(requests_.Bodies(pb::CS_STAGE_ADVENTURE_BEGIN).size(), 2u);
  EXPECT_TRUE(IsOpen(WindowID::FightResultWindow));
  ExpectNothingRefused();
}

// Every hang-up result shows what its fight paid: the runs of the fight
// (three here) each pay the stage row's coin and experience raised by the
// role's rates, and the coin and experience the player holds move by the
// sums the results showed.
TEST_F(HangUpRoadTest, EachHangUpResultShowsWhatItsFightPaid) {
  ReadyRole();
  ASSERT_FALSE(HasFatalFailure());
  OpenMainScreen();
  GlobalData::SetAutoContinue(1);
  GlobalData::SetFightTimes(3);
  Windows().OpenWindow(WindowID::CharpterWindow);
  Tap(WindowID::CharpterWindow, "Center/btnHangUp");
  ASSERT_TRUE(IsOpen(WindowID::HangUpWindow));
  // All experience the player has earned, whatever levels it raised.
  const auto earned = [] {
    const UserInfoData* user = DataManager::Get<UserInfoData>();
    int64_t total = user->exp;
    for (int32_t level = 1; level < user->level; ++level) {
      total += DataManager::Get<PlayerCsvData>(RecordKey::Int(level))->Exp;
    }
    return total;
  };
  const int64_t coinBefore = DataManager::Get<UserInfoData>()->coin;
  const int64_t expBefore = earned();
  const auto shown = [](const char* line) {
    const auto* object =
        engine::GameObject::Find(PathIn(WindowID::FightResultWindow, std::string("Center/FightWin/") + line + "/txt_Val"));
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? std::stoll(text->GetText()) : -1;
  };
  int64_t coinShown = 0;
  int64_t expShown = 0;
  Tap(WindowID::HangUpWindow, "Center/Set/btnSave");
  for (size_t fight = 1; fight <= 2; ++fight) {
    FightUntilReported(pb::CS_STAGE_ADVENTURE_END, fight);
    ASSERT_FALSE(HasFatalFailure());
    // Read as it opens: the result starts the next run at once.
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
    // Hang-up needs VIP 1, whose coin and experience bonuses are 5 %, and
    // the running activity doubles the experience: 300 coins raised to 315,
    // 150 experience to 307.
    EXPECT_EQ(shown("getGold"), 3 * 100 * 105 / 100) << "fight " << fight;
    EXPECT_EQ(shown("getExp"), 3 * 50 * 205 / 100) << "fight " << fight;
    coinShown += shown("getGold");
    expShown += shown("getExp");
  }
  Settle();
  Shot("hangup_result");
  EXPECT_EQ(DataManager::Get<UserInfoData>()->coin - coinBefore, coinShown);
  EXPECT_EQ(earned() - expBefore, expShown);
  ExpectNothingRefused();
}

TEST_F(HangUpRoadTest, AFullBagStopsTheLoopBeforeARun) {
  ReadyRole(100);
  ASSERT_FALSE(HasFatalFailure());
  HangUpWindow& window = OpenHangUp();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::HangUpWindow, "Center/Set/btnSave");
  EXPECT_EQ(requests_.Bodies(pb::CS_EQUIP_DECOMPOSE).size(), 1u) << "the decompose goes out all the same";
  EXPECT_TRUE(requests_.Bodies(pb::CS_STAGE_ADVENTURE_BEGIN).empty());
  EXPECT_EQ(ShownTips(), std::vector<std::string>{"装备背包已满，请先清理"});
  EXPECT_TRUE(window.IsActive);
  EXPECT_TRUE(window.Set->ActiveSelf());
  input_->StepFrames(10);
  ExpectNothingRefused();
}

// The running view behind the battle, and Quit: the fight under way is the
// last one.
TEST_F(HangUpRoadTest, QuitInTheRunningViewEndsTheHangUp) {
  ReadyRole();
  ASSERT_FALSE(HasFatalFailure());
  HangUpWindow& window = OpenHangUp();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::HangUpWindow, "Center/Set/btnSave");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightWindow); })) << "no battle window";
  ASSERT_TRUE(FightManager::Instance()->HangUp);
  // The battle window put aside, to look at what lies behind it.
  Windows().CloseWindow(WindowID::FightWindow);
  input_->StepFrames(2);
  EXPECT_TRUE(window.Tips->ActiveInHierarchy());
  EXPECT_EQ(window.doneTimes->GetText(), "0");
  Shot("hangup_running");
  Tap(WindowID::HangUpWindow, "Center/Tips/btnQuit");
  input_->StepFrames();
  EXPECT_FALSE(window.IsActive);
  EXPECT_FALSE(FightManager::Instance()->HangUp);
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e

/*
 * Runs the home screen: OnCreate attaches the click handlers, and each opening registers for game
 * events, redraws the marks on the buttons and sends requests to the server. The marks themselves
 * are drawn by indicators_, so the event handlers mostly choose which of its steps to rerun.
 * Registration comes before the refresh, so an event raised by one of those requests finds its
 * handler. A one-second repeat keeps the boss countdown moving, a delayed routine fetches the
 * marquee, and stored purchases are checked at the end of opening.
 */
#include "screens/main/MainWindow.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "assets/SoundManager.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/PendingPurchase.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "screens/GameSDK.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainDailyRoutine.h"
#include "screens/main/MainScreenRules.h"
#include "screens/main/MainTitleWindow.h"

namespace {

using MainScreenRules::UnlockTipStyle;

}  // namespace

// The shortcut list and indicators must be bound here, before OnOpen, because Refresh uses both
// straight away.
void MainWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  shortcuts_.Bind(BindPanel(""));
  indicators_.Bind(BindPanel(""));
  WireButtons();
  if (GameSDK::GetIsiPhoneX()) AdjustToNotch();
}

// Ties each button handle to its path and click action. The paths are passed exactly as written,
// including the spaces in "btn_ Benefits" and "btn_Competition " and the spelling of "btn_Stroy",
// so a change here must go with the same change in the layout. Actions that call
// FeatureNav::OpenFeature directly do not bring up the top bar, while those that use
// OpenWithTopBar do.
void MainWindow::WireButtons() {
  BindButton(btnMain1, "grid_Btns/btn_Setting", [this] { OpenWithTopBar(WindowID::SetWindow); });
  BindButton(btnMain2, "grid_Btns/btn_Notice",
             [] { FeatureNav::OpenFeature(WindowID::AnnouncementWindow, {int32_t{2}}); });
  BindButton(btnMain3, "grid_Btns/btn_Mail", [] { FeatureNav::OpenFeature(WindowID::EmailWindow); });
  BindButton(btnMain4, "grid_Btns/btn_Task", [this] { OpenWithTopBar(WindowID::TaskWindow); });
  BindButton(btnMain5, "grid_Btns/btn_Achievement", [this] { OpenWithTopBar(WindowID::AchievementWindow); });
  BindButton(btnMain6, "grid_Btns/btn_Exchange", [this] { OpenWithTopBar(WindowID::ExchangeWindow); });
  BindButton(btnMain7, "grid_Btns/btn_Gift", [] { FeatureNav::OpenFeature(WindowID::WelfareWindow, {int32_t{1}}); });
  BindButton(btnMain8, "grid_Btns/btn_ Benefits", [] {});
  BindButton(btnMain9, "grid_Btns/btn_Activity", [] {});
  BindButton(btnMain10, "grid_Btns/btn_Recharge", [this] { OpenWithTopBar(WindowID::RechargeWindow); });
  BindButton(btnMain11, "grid_Btns/btn_Signin", [] { FeatureNav::OpenFeature(WindowID::SigninWindow); });
  BindButton(btnMain12, "grid_Btns/btn_Rank", [this] { OpenWithTopBar(WindowID::RankWindow); });
  BindButton(btnHandbook, "grid_Btns/btn_Handbook", [this] { OpenWithTopBar(WindowID::HandbookWindow); });

  BindButton(btnStage, "Btns/btn_Stroy", [this] { OpenWithTopBar(WindowID::StageWindow); });
  BindButton(btnInstance, "Btns/btn_World", [this] {
    // The unlock check comes before any window is opened, so a locked feature leaves the player on
    // this screen. The style argument selects the tip, and it differs between the guarded buttons.
    if (FeatureNav::CheckUnlock(MainScreenRules::kDungeon, UnlockTipStyle::OpensAtLevel)) {
      OpenWithTopBar(WindowID::InstanceWindow);
    }
  });
  BindButton(btnFight3, "Btns/btn_Practice", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kWildBoss, UnlockTipStyle::LevelUnlocks)) {
      OpenWithTopBar(WindowID::FieldBossWindow);
    }
  });
  BindButton(btnWorldBoss, "Btns/btn_Demon", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kWorldBoss, UnlockTipStyle::LevelUnlocks)) {
      OpenWithTopBar(WindowID::WorldBossWindow);
    }
  });
  BindButton(btnTower, "Btns/btn_Tower", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kTower, UnlockTipStyle::OpensAtLevel)) {
      OpenWithTopBar(WindowID::TowerWindow);
    }
  });
  BindButton(btnPVP, "Btns/btn_Competition ", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kArena, UnlockTipStyle::OpensAtLevel)) {
      OpenWithTopBar(WindowID::CompetitionWindow);
    }
  });
  BindButton(btnTreasure, "Btns/btn_TreasureMap", [] { FeatureNav::OpenFeature(WindowID::TreasureHuntWindow); });
  BindButton(btnExperiment, "Btns/btn_Experiment", [] { FeatureNav::OpenFeature(WindowID::ExperimentWindow); });
  BindButton(btnBoss, "Btns/btn_Boss", [this] { OpenWithTopBar(WindowID::BossWindow); });
}

void MainWindow::OpenWithTopBar(WindowID id, const WindowArgs& args) {
  // A feature that was refused ends the call here, so the top bar is not switched to Other mode
  // while the player is still on the home screen.
  if (!FeatureNav::OpenFeature(id, args)) return;
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Other)});
}

void MainWindow::AdjustToNotch() {
  SpreadWithScreen(winBg.Get());
}

// The order matters: observers first, so that events following the requests in Refresh are heard,
// then the redraw, then the timers. Refresh hides the boss panel, and the repeating ShowBoss
// brings it back once there is data for it.
void MainWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  shortcuts_.ShowShortcutList(true);
  Refresh();
  RepeatWhileOpen(kCountdownPeriod, TickClock::Game, [this] { ShowBoss(); });
  StartRoutine(DelayMarquee());
  CheckLastCharge();
}

void MainWindow::OnClose() {
  Window::OnClose();
  shortcuts_.ShowShortcutList(false);
}

// Several events share a handler when they affect the same marks: both card events go to
// UserBasePropUpdate, and a mail update is treated like a collected mail reward.
void MainWindow::RegisterObservers() {
  Observers().Add(UserInfoEvents::SignIn, this, &MainWindow::SignIn);
  Observers().Add(UserInfoEvents::UserBasePropUpdate, this, &MainWindow::UserBasePropUpdate);
  Observers().Add(GameChargeEvents::CardDayReward, this, &MainWindow::UserBasePropUpdate);
  Observers().Add(GameChargeEvents::CardUpdate, this, &MainWindow::UserBasePropUpdate);
  Observers().Add(AnnounceEvents::GetServerAnnounce, this, &MainWindow::GetServerAnnounce);
  Observers().Add(GameEmailEvents::GetEmailReward, this, &MainWindow::GetEmailReward);
  Observers().Add(GameEmailEvents::EmailUpdate, this, &MainWindow::GetEmailReward);
  Observers().Add(GameEmailEvents::GetEmailList, this, &MainWindow::UpdateList);
  Observers().Add(GameEmailEvents::GetEmailRewardAll, this, &MainWindow::GetEmailRewardAll);
  Observers().Add(GameEmailEvents::NewEmail, this, &MainWindow::NewEmail);
  Observers().Add(GameEmailEvents::GetTaskReward, this, &MainWindow::GetTaskUpdate);
  Observers().Add(GameEmailEvents::GetTaskUpdate, this, &MainWindow::GetTaskUpdate);
  Observers().Add(GameChargeEvents::ChargeGift, this, &MainWindow::ChargeGift);
  Observers().Add(GameStageEvents::WorldBossPanel, this, &MainWindow::WorldBossPanel);
}

// Waits 0.3 s after opening, then requests the marquee and starts the daily routine, so
// AutoDoDaily is reached on openings through this path.
engine::Routine MainWindow::DelayMarquee() {
  co_await engine::WaitForSeconds(kMarqueeDelay);
  NetAPI::GetMarquee();
  AutoDoDaily();
}

void MainWindow::AutoDoDaily() { StartRoutine(MainDailyRoutine::Run()); }

void MainWindow::SetShown(const engine::Handle<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* target = button.Get()) target->GetGameObject().SetActive(shown);
}

// Sets button visibility from the configuration, redraws the indicators from data already held,
// and then asks the server for newer data. btnMain7 is hidden whatever the configuration.
void MainWindow::Refresh() {
  const bool normal = MainScreenRules::NormalConfiguration();
  SetShown(btnMain2, normal);
  SetShown(btnWorldBoss, normal);
  shortcuts_.SetShown(normal);
  SetShown(btnMain7, false);
  SetShown(btnMain12, MainScreenRules::RankingsShown());
  SetShown(btnFight3, true);
  SetShown(btnPVP, true);

  indicators_.ShowLocks();
  indicators_.ShowNotice();
  indicators_.ShowMail();
  indicators_.ShowTasks();
  indicators_.ShowCharge();
  indicators_.ShowSign();
  indicators_.ShowCards();
  // The boss panel starts hidden, since what it should show depends on boss data and the current
  // time. ShowBoss decides that later.
  indicators_.HideBoss();

  // Outside the normal configuration the world-boss button is hidden, so neither boss request is
  // sent. The arena request below goes out in both cases.
  if (normal) {
    NetAPI::WorldBossPanel();
    NetAPI::WildBoss();
  }
  NetAPI::ArenaRank();
}

bool MainWindow::SignIn(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowSign();
  return false;
}

// Reruns the marks that depend on the player's properties or cards. Notices and mail are left out
// because they have events of their own.
bool MainWindow::UserBasePropUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowLocks();
  indicators_.ShowTasks();
  indicators_.ShowSign();
  indicators_.ShowCards();
  indicators_.ShowCharge();
  return false;
}

bool MainWindow::GetServerAnnounce(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowNotice();
  return false;
}

// Takes the mail's id where the other handlers take Args, so an event registered with it has to
// carry an int64_t.
bool MainWindow::GetEmailReward(const std::string& /*code*/, int64_t /*mailId*/) {
  indicators_.ShowMail();
  return false;
}

bool MainWindow::UpdateList(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowMail();
  return false;
}

bool MainWindow::GetEmailRewardAll(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowMail();
  return false;
}

// Uses ShowNewMail, not the ShowMail step that the other mail handlers share.
bool MainWindow::NewEmail(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowNewMail();
  return false;
}

bool MainWindow::GetTaskUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowTasks();
  return false;
}

bool MainWindow::ChargeGift(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  indicators_.ShowCharge();
  return false;
}

// Redraws the countdown at once, without waiting up to a second for the next repeat.
bool MainWindow::WorldBossPanel(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowBoss();
  return false;
}

// Looks for purchases left in local storage and, if there are some, offers a popup whose button
// reports them again. Having no file name is handled like an empty file.
void MainWindow::CheckLastCharge() {
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  // The text serves only to tell whether something is stored; ReadStored does the actual parsing.
  const std::string text = fileName ? LocalArchive::Read(*fileName) : std::string();
  if (text.empty()) {
    // Nothing waiting is the normal outcome, so it is a plain log entry and not an error.
    Debuger::Log("没有需要验证的支付信息！");
    return;
  }
  // A bad record must never keep the main screen from opening; it stays on
  // disk for the next try.
  try {
    std::vector<PendingPurchase> purchases = PendingPurchase::ReadStored();
    if (purchases.empty()) return;
    // One question for every purchase still waiting; each is reported again.
    Windows().OpenOneBtnPopup(Localization::GetText(kPendingPurchaseText, ""),
                                                   [purchases = std::move(purchases)] {
                                                     // The list was moved into the callback because the
                                                     // local vector is gone by the time the player
                                                     // presses the button. Three waiting purchases give
                                                     // one popup and three ChargeSuccess calls. The call
                                                     // happens after this function has returned, so the
                                                     // catch below does not cover it.
                                                     for (const PendingPurchase& order : purchases) {
                                                       NetAPI::ChargeSuccess(order.receipt, order.orderId,
                                                                             order.transactionId);
                                                     }
                                                   });
  } catch (const std::exception& error) {
    Debuger::LogError(std::string("待确认订单检查失败：") + error.what());
  }
}

// The main screen's indicators: visibility by configuration, lock marks, red
// dots, the world-boss countdown and the pending-purchase check.

#include <exception>
#include <utility>
#include <vector>

#include "app/Debuger.h"
#include "app/Localization.h"
#include "app/TimeManager.h"
#include "data/DataHelperCards.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/LocalArchive.h"
#include "data/records/PendingPurchase.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "screens/main/MainScreenRules.h"
#include "screens/main/MainWindow.h"

// Puts the whole screen in a known state: buttons by configuration, then the marks from local
// data, then requests for newer data. The requests come last, so the screen is already filled in
// while they are under way.
void MainWindow::Refresh() {
  const bool normal = MainScreenRules::NormalConfiguration();
  SetShown(btnMain2, normal);
  SetShown(btnWorldBoss, normal);
  SetShown(assistant_, normal);
  SetShown(btnMain7, false);
  SetShown(btnMain12, MainScreenRules::RankingsShown());
  SetShown(btnFight3, true);
  SetShown(btnPVP, true);

  ShowLocks();
  ShowNotice();
  ShowMail();
  ShowTasks();
  ShowCharge();
  ShowSign();
  ShowCards();
  // Hidden until ShowBoss has a boss record and a time to compare it with, so an old countdown
  // does not show on reopening.
  SetShown(bossOpen_, false);

  if (normal) {
    NetAPI::WorldBossPanel();
    NetAPI::WildBoss();
  }
  NetAPI::ArenaRank();
}

// The open state is inverted: a system that reports open hides its lock mark, and a closed one
// shows it. The locks are marks only; the click handlers make their own unlock check.
void MainWindow::ShowLocks() {
  SetShown(lockInstance_, !DataHelper::GetSystemOpenState(MainScreenRules::kDungeon));
  SetShown(lockFight3_, !DataHelper::GetSystemOpenState(MainScreenRules::kWildBoss));
  SetShown(lockWorldBoss_, !DataHelper::GetSystemOpenState(MainScreenRules::kWorldBoss));
  SetShown(lockTower_, !DataHelper::GetSystemOpenState(MainScreenRules::kTower));
  SetShown(lockPVP_, !DataHelper::GetSystemOpenState(MainScreenRules::kArena));
}

void MainWindow::ShowNotice() { SetShown(dotNotice_, MainScreenRules::HasUnreadNotice()); }

void MainWindow::ShowMail() { SetShown(dotMail_, MainScreenRules::HasMailReward()); }

void MainWindow::ShowTasks() {
  // The flag picks the group: false asks about ordinary tasks, true about achievements. The two
  // dots are set together because a task event does not say which group changed.
  SetShown(dotTask_, MainScreenRules::HasTaskReward(false));
  SetShown(dotAchievement_, MainScreenRules::HasTaskReward(true));
}

// The record is passed on as a pointer without a check, so HasVipGift has to cope with there being
// no user. ShowSign relies on NeedSignIn in the same way.
void MainWindow::ShowCharge() { SetShown(dotRecharge_, MainScreenRules::HasVipGift(DataManager::Get<UserInfoData>())); }

void MainWindow::ShowSign() { SetShown(dotSign_, MainScreenRules::NeedSignIn(DataManager::Get<UserInfoData>())); }

void MainWindow::ShowCards() {
  SetShown(dotMonth_, DataHelper::IsHaveMonthReward());
  SetShown(dotYear_, DataHelper::IsHaveYearReward());
}

bool MainWindow::SignIn(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowSign();
  return false;
}

// Covers the marks that can change with the player's level, gifts, sign-in or cards. The boss
// panel is absent because it follows the clock and its own event.
bool MainWindow::UserBasePropUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowLocks();
  ShowTasks();
  ShowSign();
  ShowCards();
  ShowCharge();
  return false;
}

bool MainWindow::GetServerAnnounce(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowNotice();
  return false;
}

bool MainWindow::GetEmailReward(const std::string& /*code*/, int64_t /*mailId*/) {
  ShowMail();
  return false;
}

bool MainWindow::UpdateList(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowMail();
  return false;
}

bool MainWindow::GetEmailRewardAll(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowMail();
  return false;
}

bool MainWindow::NewEmail(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Lights the dot directly without asking HasMailReward. The next ShowMail recomputes it and may
  // turn it off again.
  SetShown(dotMail_, true);
  return false;
}

bool MainWindow::GetTaskUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowTasks();
  return false;
}

bool MainWindow::ChargeGift(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowCharge();
  return false;
}

bool MainWindow::WorldBossPanel(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowBoss();
  return false;
}

// Draws the countdown from the stored boss record. Without a record it returns at once and leaves
// the panel as it stands, which after Refresh means hidden.
void MainWindow::ShowBoss() {
  const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  if (!boss) return;
  // Measured against server time, so a wrong clock on the device does not shift the start or end
  // of the event.
  const MainScreenRules::BossCountdown countdown = MainScreenRules::WorldBossCountdown(
      TimeManager::GetSingleton()->GetServerNowTime(), boss->startTime, boss->endTime);
  SetShown(bossOpen_, countdown.shown);
  // The effect goes off before the early return below, so it is lit only when texts are written
  // and the boss is running. With shown true and writeTexts false, the panel appears with its
  // earlier texts and no effect.
  SetShown(bossEffect_, false);
  if (!countdown.writeTexts) return;
  if (engine::ui::Text* title = bossTitle_.Get()) title->SetText(countdown.title);
  if (engine::ui::Text* value = bossValue_.Get()) value->SetText(countdown.value);
  SetShown(bossEffect_, countdown.running);
}

// Offers to report stored purchases again. The file is checked for content first, so the usual
// case of nothing stored ends before any parsing.
void MainWindow::CheckLastCharge() {
  const auto fileName = GlobalData::HVKiOSIAPBackFile();
  const std::string text = fileName ? LocalArchive::Read(*fileName) : std::string();
  if (text.empty()) {
    Debuger::Log("没有需要验证的支付信息！");
    return;
  }
  // A bad record must never keep the main screen from opening; it stays on
  // disk for the next try.
  try {
    std::vector<PendingPurchase> purchases = PendingPurchase::ReadStored();
    // A file can have content and still yield no waiting purchase; then no popup appears.
    if (purchases.empty()) return;
    // One question for every purchase still waiting; each is reported again.
    Windows().OpenOneBtnPopup(Localization::GetText(kPendingPurchaseText, ""),
                                                   [purchases = std::move(purchases)] {
                                                     // The callback owns the purchases, so they survive
                                                     // until the button is pressed. It sends each one's
                                                     // receipt, order id and transaction id, and removes
                                                     // nothing from storage itself.
                                                     for (const PendingPurchase& order : purchases) {
                                                       NetAPI::ChargeSuccess(order.receipt, order.orderId,
                                                                             order.transactionId);
                                                     }
                                                   });
  } catch (const std::exception& error) {
    // The failure is logged and goes no further, so the caller carries on as if nothing were
    // stored.
    Debuger::LogError(std::string("待确认订单检查失败：") + error.what());
  }
}

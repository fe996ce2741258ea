/*
 * Runs a boss fight as an exchange with the server: a report goes out, a timed watch starts, and
 * the answer stops the watch and picks the next step, which is another strike after the cool-down,
 * a revive or a result window. The answer handlers first check that the fight under way is of
 * their kind, so an answer for another fight changes nothing. They read the boss's state from the
 * data store, which must hold the new record before they are called. Once quit_ is set, reports
 * and waiting strikes stop until Reset.
 */
#include "battle/screen/FightBossExchange.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "app/StringUtil.h"
#include "app/TextFormat.h"
#include "app/TimeManager.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/FightHud.h"
#include "battle/screen/FightResults.h"
#include "battle/screen/FightState.h"
#include "battle/screen/FightViewSteps.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "engine/Transform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

constexpr int32_t kNoGoldText = 10029;
constexpr int32_t kRevivesLeftText = 10083;
constexpr int32_t kBossRollText = 10125;
constexpr int32_t kWorldBossTitleMode = 2;

// Looked up again on each call, not kept; it can be null, and the callers provide for that.
const WorldBossData* WorldBoss() { return DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey)); }

}  // namespace

FightBossExchange::FightBossExchange(Window& owner, const FightState& fight, FightHud& hud,
                                     std::function<void()> restart)
    : owner_(owner), fight_(fight), hud_(hud), restart_(std::move(restart)) {}

void FightBossExchange::Bind(PanelBinder panel) {
  parts_.WorldBossInfo = panel.BindObject("");
  parts_.member = panel.Bind<engine::ui::Text>("Info/Member/Value");
  parts_.remaining = panel.Bind<engine::ui::Text>("Info/TimeRemaining/Value");
  parts_.hurt = panel.Bind<engine::ui::Text>("Info/Hurt/Value");
  parts_.rank = panel.Bind<engine::ui::Text>("Info/Rank/Value");
  parts_.content = panel.Bind<engine::ui::Text>("Content");
}

void FightBossExchange::SetInfoShown(bool shown) { FightViewSteps::SetShown(parts_.WorldBossInfo.Get(), shown); }

int32_t FightBossExchange::WorldBossRevives() {
  return DialogData::ConstantIntOr(kWorldBossRevivesConstant, kDefaultWorldBossRevives);
}

void FightBossExchange::OpenResult(WindowArgs args) { FightResults::Open(owner_.Windows(), std::move(args)); }

void FightBossExchange::OpenLossResult() { FightResults::OpenLoss(owner_.Windows(), fight_); }

// Seconds left until cdTime by the server's clock, not the device's. An end 3 seconds ahead gives
// 3; one already past gives 0 instead of a negative wait.
float FightBossExchange::CoolDown(int64_t cdTime) {
  const DateTime until = DataHelper::TransTimeSpanToDateTime(cdTime);
  const double wait = until.SecondsSince(TimeManager::Instance()->GetServerNowTime());
  return wait > 0 ? static_cast<float>(wait) : 0.0f;
}

void FightBossExchange::SendReport(int32_t damage, bool killed, int32_t humanHp) {
  if (quit_) return;
  // Everything but a wild-boss record goes out as a world-boss report, so this may be called for
  // boss fights only.
  if (fight_.RecordId() == StageSvrData::kWildBossFight) {
    NetAPI::WildBossAttack(fight_.curStageId, damage, killed, humanHp);
  } else {
    NetAPI::WorldBossFight(damage, killed, humanHp);
  }
  AwaitAnswer();
}

void FightBossExchange::Quit(int32_t humanHp) {
  FightManager& manager = *FightManager::Instance();
  manager.IsPause = true;
  // Boss turns replay while paused; out of the fight, no turn reports again.
  manager.InFight = false;
  // Sent before quit_ is set, because SendReport drops everything afterwards. For the same reason
  // a second Quit sends nothing.
  SendReport(0, true, humanHp);
  quit_ = true;
}

void FightBossExchange::AwaitAnswer() {
  awaitingAnswer_ = true;
  // The previous watch is stopped first, so one watch runs at a time and each report gets the full
  // timeout of its own. The id 0 stands for no watch.
  owner_.StopRoutine(answerWatch_);
  answerWatch_ = owner_.StartRoutine(WatchAnswer());
}

// Called by each handler before it acts on the answer, so the timeout cannot open a loss result
// over the step the answer leads to.
void FightBossExchange::Answered() {
  awaitingAnswer_ = false;
  owner_.StopRoutine(answerWatch_);
  answerWatch_ = 0;
}

engine::Routine FightBossExchange::WatchAnswer() {
  // The wait is the player's, in real time: a server that never answers (or
  // a report the event's end refused to send) must not hold the screen.
  co_await engine::WaitForSecondsRealtime(kBossAnswerTimeout);
  // The routine is ending by itself; its id is dropped so that a later StopRoutine does not name a
  // finished routine.
  answerWatch_ = 0;
  // Reset clears the flag but leaves the routine running, so a watch from an earlier opening can
  // wake up here and must end without touching the fight.
  if (!awaitingAnswer_) co_return;
  awaitingAnswer_ = false;
  Debuger::LogWarning("BOSS战的上报没有回应，战斗按失败结束：记录 " + std::to_string(fight_.RecordId()));
  FightManager& manager = *FightManager::Instance();
  manager.IsPause = true;
  manager.InFight = false;
  OpenLossResult();
}

void FightBossExchange::ReturnToWorldBoss() {
  FightManager::Instance()->ResetSpeed();
  // Taken before everything is closed, so the openings below no longer go through owner_.
  IWindowManager& windows = owner_.Windows();
  windows.CloseAllWindow();
  windows.OpenWindow(WindowID::MainWindow);
  windows.OpenWindow(WindowID::MainTitleWindow, {int32_t{kWorldBossTitleMode}});
  windows.OpenWindow(WindowID::WorldBossWindow);
}

// Three outcomes are told apart. Live with at least 1 HP on the boss means another strike; Live
// with the boss at 0 HP is the win, result 1; not Live means the player fell, which leads to a
// revive or the loss. The Eggshell setting replaces the last two by a return to the world-boss
// window, with no result and no revive offer.
void FightBossExchange::WorldBossFight() {
  if (fight_.IsPvp() || fight_.RecordId() != StageSvrData::kWorldBossFight) return;
  Answered();
  const WorldBossData* boss = WorldBoss();
  if (!boss) {
    Debuger::LogError("世界BOSS的回应没有BOSS记录，战斗按失败结束");
    OpenLossResult();
    return;
  }
  FightManager& manager = *FightManager::Instance();
  if (boss->Live && boss->BossHp >= 1) {
    owner_.StartRoutine(NextBossAttack(CoolDown(boss->cdTime)));
    return;
  }
  if (boss->Live) {
    if (GameSettings::Eggshell()) {
      ReturnToWorldBoss();
      return;
    }
    manager.ResetSpeed();
    OpenResult({fight_.curStageId, int32_t{1}});
    return;
  }
  if (GameSettings::Eggshell()) {
    ReturnToWorldBoss();
    return;
  }
  // A paused fight, as Quit leaves it, gets no revive offer and goes straight to the loss.
  // Otherwise the limit decides: with 6 revives, reviveNum 5 still opens the offer and 6 does not.
  if (!manager.IsPause) {
    IWindowManager& windows = owner_.Windows();
    if (windows.IsWindowOpen(WindowID::PopupWindow)) windows.CloseWindow(WindowID::PopupWindow);
    if (boss->reviveNum < WorldBossRevives()) {
      OpenBossRevive();
      return;
    }
  }
  OpenLossResult();
}

void FightBossExchange::OpenBossRevive() {
  // Both callbacks hold this and run when the player chooses, so the exchange has to outlive the
  // dialog.
  owner_.Windows().OpenBossReborn(
      [this] {
        const UserInfoData* user = DataManager::Get<UserInfoData>();
        const std::optional<int32_t> price = DialogData::ConstantInt(kWorldBossRevivePriceConstant);
        if (!price) {
          // The server checks the gold again; without the price it decides.
          Debuger::LogError("常量21（世界BOSS复活价格）缺少");
        } else if (!user || user->gold < *price) {
          // Too little gold, or no user record, ends the fight as a loss without asking the
          // server.
          owner_.Windows().ShowTips(kNoGoldText);
          OpenLossResult();
          return;
        }
        NetAPI::WorldBossRevive();
        // The revive request uses the same watch as a report, so an unanswered revive also ends as
        // a loss after the timeout.
        AwaitAnswer();
      },
      [this] { OpenLossResult(); });
}

void FightBossExchange::WorldBossRevive(int32_t result) {
  if (fight_.IsPvp() || fight_.RecordId() != StageSvrData::kWorldBossFight) return;
  Answered();
  FightManager& manager = *FightManager::Instance();
  // Only 0 is success. On failure the fight is closed first and the result waits for the popup's
  // button.
  if (result != 0) {
    manager.ResetSpeed();
    manager.InFight = false;
    const int32_t stage = fight_.curStageId;
    IWindowManager& windows = owner_.Windows();
    // The callback holds the window manager and a copy of the stage id, not this, so it does not
    // depend on the exchange or on the fight state when the button is pressed.
    windows.OpenOneBtnPopup("复活失败", [&windows, stage] {
      windows.OpenWindow(WindowID::FightResultWindow, {stage, int32_t{2}});
    });
    return;
  }
  const WorldBossData* boss = WorldBoss();
  const int32_t revives = WorldBossRevives();
  // Without a record no revive counts as used. With 6 allowed and 2 used, the display shows 4/6
  // and the tip says 4.
  const int32_t left = revives - (boss ? boss->reviveNum : 0);
  hud_.ShowRevives(left, revives);
  owner_.Windows().ShowTips(
      TextFormat::FormatArgs(Localization::GetText(kRevivesLeftText, "{0}"), std::to_string(left)));
  if (restart_) restart_();
}

engine::Routine FightBossExchange::NextBossAttack(float wait) {
  // Shown before the wait, so the panel carries the figures of the latest answer during the
  // cool-down.
  ShowBossRoll();
  co_await engine::WaitForSeconds(wait);
  // The player can quit during the cool-down; the strike must then not start.
  if (quit_) co_return;
  FightManager::Instance()->ContunueBoss();
}

void FightBossExchange::QuitWorldBoss(bool bossDead) {
  if (fight_.IsPvp() || fight_.RecordId() != StageSvrData::kWorldBossFight) return;
  Answered();
  if (GameSettings::Eggshell()) {
    ReturnToWorldBoss();
    return;
  }
  FightManager& manager = *FightManager::Instance();
  manager.IsPause = true;
  manager.ResetSpeed();
  // Code 1 is a dead boss; 3 is an end with the boss still alive, kept apart from the loss code 2.
  OpenResult({int32_t{0}, bossDead ? int32_t{1} : int32_t{3}});
}

void FightBossExchange::WildBossAttack() {
  if (fight_.IsPvp() || fight_.RecordId() != StageSvrData::kWildBossFight) return;
  Answered();
  const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(fight_.curStageId));
  if (!boss) {
    Debuger::LogError("野外BOSS的回应没有BOSS记录，战斗按失败结束：" + std::to_string(fight_.curStageId));
    OpenLossResult();
    return;
  }
  if (boss->Live && boss->curHp > 0) {
    owner_.StartRoutine(NextWildBossAttack(CoolDown(boss->cdTime)));
    return;
  }
  FightManager::Instance()->ResetSpeed();
  // The wild boss's stage id is passed on raised by kWildBossResultBase, as in QuitWildBoss; both
  // places have to use the same shift.
  OpenResult({fight_.curStageId + FightResults::kWildBossResultBase, boss->Live ? int32_t{1} : int32_t{2}});
}

engine::Routine FightBossExchange::NextWildBossAttack(float wait) {
  co_await engine::WaitForSeconds(wait);
  if (quit_) co_return;
  FightManager::Instance()->ContunueWildBoss();
}

void FightBossExchange::QuitWildBoss(bool bossDead, const std::string& reward, int32_t bossId) {
  // The boss id has to match as well, so the end of another wild boss leaves this fight running.
  if (fight_.IsPvp() || fight_.RecordId() != StageSvrData::kWildBossFight || bossId != fight_.curStageId) return;
  Answered();
  FightManager& manager = *FightManager::Instance();
  manager.IsPause = true;
  manager.InFight = false;
  manager.ResetSpeed();
  OpenResult({fight_.curStageId + FightResults::kWildBossResultBase, bossDead ? int32_t{1} : int32_t{3}, reward});
}

void FightBossExchange::ShowBossRoll() {
  engine::ui::Text* member = parts_.member.Get();
  engine::ui::Text* remaining = parts_.remaining.Get();
  engine::ui::Text* hurt = parts_.hurt.Get();
  engine::ui::Text* rank = parts_.rank.Get();
  engine::ui::Text* content = parts_.content.Get();
  // Blanked before the record is looked up, so a missing record shows empty lines, not the figures
  // of an earlier boss.
  for (engine::ui::Text* text : {member, remaining, hurt, rank, content}) {
    if (text) text->SetText("");
  }
  const WorldBossData* boss = WorldBoss();
  if (!boss) return;
  if (member) member->SetText(std::to_string(boss->joinNum));
  const double seconds =
      DataHelper::TransTimeSpanToDateTime(boss->endTime).SecondsSince(TimeManager::Instance()->GetServerNowTime());
  // Capped before the cast, since a double above INT32_MAX does not fit the integer. The fraction
  // is cut: 59.9 becomes 59, while 0.5 becomes 0 and leaves the line blank, as does an end already
  // past.
  const auto whole = static_cast<int32_t>(std::trunc(std::min(seconds, static_cast<double>(INT32_MAX))));
  if (remaining && whole > 0) remaining->SetText(DataHelper::TranSecondToDayOrHMS(whole, true));
  if (hurt) hurt->SetText(StringUtil::ChangeNumSimStyle(boss->totalHurt));
  if (rank) rank->SetText(boss->Rank <= 0 ? std::string("未上榜") : std::to_string(boss->Rank));
  if (content) {
    const std::string format = Localization::GetText(kBossRollText, "{0}{1}");
    std::string roll;
    for (const auto& [name, damage] : boss->dicBossRoll) {
      // Names are escaped because the field reads rich text, where tag characters in a name would
      // change the layout. No separator is added between entries, so the localized format has to
      // bring its own.
      roll += TextFormat::Format(format, {engine::ui::EscapeRichText(name), StringUtil::ChangeNumSimStyle(damage)});
    }
    content->SetText(roll);
  }
}

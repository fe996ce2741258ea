/*
 * Decides what follows a finished fight and opens the result window when the server has answered.
 * Won and Lost take the outcome and choose between the next opponent, a revive and the end report;
 * SendReport picks the request by the record's id first and by the table row's type after that.
 * The answer handlers then turn the reply into window arguments. All of it works on the shared
 * fight state, where Progress counts opponents from 1 and stageSvrData must be set before
 * SendReport, which reads it unchecked.
 */
#include "battle/screen/FightEnding.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Debuger.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/FightBossExchange.h"
#include "battle/screen/FightHud.h"
#include "battle/screen/FightResults.h"
#include "battle/screen/FightStage.h"
#include "battle/screen/FightState.h"
#include "battle/screen/FighterElement.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/Window.h"

namespace {

constexpr const char* kWinTipsTemplate = "Art/Effect/HurtText/e_SkillText";
constexpr int32_t kWonFightText = 10126;
constexpr int32_t kRevivesLeftText = 10083;
// Reward entries above this id are equipment: id, level and quality.
constexpr int32_t kLastItemId = 200000;

// HP is held in 64 bits but reported in 32. A value of 3000000000 is sent as 2147483647; a plain
// cast could turn it negative.
int32_t Saturated(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Drop rows in the shared reward-string form: "id|count" or, for equipment,
// "id|level|quality", joined by ";".
std::string RewardString(const std::optional<std::vector<std::vector<int32_t>>>& rows) {
  std::string text;
  if (!rows) return text;
  // Rows {100001, 3} and {200005, 2, 4} become "100001|3;200005|2|4". A third value is written
  // only for ids above kLastItemId, and a row with fewer than two values is left out, separator
  // included.
  for (const std::vector<int32_t>& row : *rows) {
    if (row.size() < 2) continue;
    if (!text.empty()) text += ";";
    text += std::to_string(row[0]) + "|" + std::to_string(row[1]);
    if (row[0] > kLastItemId && row.size() >= 3) text += "|" + std::to_string(row[2]);
  }
  return text;
}

}  // namespace

FightEnding::FightEnding(Window& owner, FightState& fight, FightHud& hud, FightStage& stage, FightBossExchange& boss)
    : owner_(owner), fight_(fight), hud_(hud), stage_(stage), boss_(boss) {}

void FightEnding::OpenResult(WindowArgs args) { FightResults::Open(owner_.Windows(), std::move(args)); }

void FightEnding::Update() {
  engine::GameObject* tips = parts_.winTips.Get();
  if (!tips || !tips->ActiveInHierarchy()) return;
  const auto* animator = tips->GetComponentInChildren<engine::ui::Animator>();
  // normalizedTime passes 1 when the clip has played through once. Without an animator there is
  // nothing to wait for and the tips go at once.
  if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1) {
    tips->SetActive(false);
    tips->GetTransform().SetLocalPosition(engine::Vector3{});
  }
}

void FightEnding::LogTotalTime() const {
  const FightManager& manager = *FightManager::Instance();
  // Divided by the speed in force, so 60 at double speed logs 30. It has to be read before an
  // answer handler calls ResetSpeed.
  Debuger::Log("本次挑战总耗时：" + TextFormat::ToText(manager.allTime / manager.GetSpeed()));
}

void FightEnding::EndStage(bool won) {
  fight_.beginFight = false;
  LogTotalTime();
  SendReport(won);
}

void FightEnding::ShowWinTips() {
  engine::GameObject* tips = parts_.winTips.Get();
  // The handle is empty before the first win and again if the object has been destroyed; in both
  // cases a new one is made, otherwise the old one is reused.
  if (!tips) {
    const auto* source = ResourceManager::Instance()->Load<engine::Template>(kWinTipsTemplate);
    if (!source) {
      Debuger::LogError(std::string("胜利文字模板缺少：") + kWinTipsTemplate);
      return;
    }
    // Falls back to the window's own transform when there is no "Center".
    tips = &engine::Instantiate(*source, owner_.Center.Get() ? owner_.Center.Get() : &owner_.CachedTransform());
    tips->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
    parts_.winTips = tips;
  }
  tips->GetTransform().SetLocalPosition(engine::Vector3{});
  tips->SetActive(true);
  if (engine::Transform* child = tips->GetTransform().Find("Text")) {
    if (auto* text = child->GetGameObject().GetComponent<engine::ui::Text>()) {
      // Shows the number of the fight just won, so this has to run before NextMonster raises
      // Progress.
      text->SetText(TextFormat::FormatArgs(Localization::GetText(kWonFightText, "{0}"), fight_.Progress));
    }
  }
}

void FightEnding::Won() {
  SoundManager::Instance()->PlaySE(eSEType::ui_BattleWin);
  // Also guards SendReport, which dereferences the record.
  if (!fight_.stageSvrData) return;
  if (fight_.IsPvp()) {
    SendReport(true);
    return;
  }
  ShowWinTips();
  // With three opponents, wins at Progress 1 and 2 start the next fight and the win at 3 ends the
  // stage.
  if (fight_.Progress < static_cast<int32_t>(fight_.MonsterFighter.size())) {
    owner_.StartRoutine(NextMonster());
    return;
  }
  EndStage(true);
}

engine::Routine FightEnding::NextMonster() {
  co_await engine::WaitForSeconds(kNextFightDelay);
  // Raised only after the delay, so whatever reads Progress during the pause still sees the fight
  // that was won.
  fight_.Progress += 1;
  stage_.StartCurrentFight();
}

void FightEnding::Lost() {
  SoundManager::Instance()->PlaySE(eSEType::ui_BattleLose);
  if (!fight_.stageSvrData) return;
  FightManager& manager = *FightManager::Instance();
  if (fight_.IsPvp()) {
    // A lost arena fight opens its result here and now, because SendReport sends nothing for it
    // and no answer would follow. The rank is the one the battle manager already holds.
    OpenResult({fight_.curStageId, int32_t{2}, manager.PVPRank});
    return;
  }
  const int32_t id = fight_.RecordId();
  // These kinds have no revive at this point and are told by their record alone, so they are
  // reported before a table row is asked for.
  if (id == StageSvrData::kTreasureFight || id == StageSvrData::kRandomEventTreasureFight || fight_.IsBossFight()) {
    SendReport(false);
    return;
  }
  const StageCsvData* row = fight_.StageRow();
  if (!row) {
    Debuger::LogError("失败的战斗没有关卡表行，不上报：" + std::to_string(fight_.curStageId));
    return;
  }
  switch (row->Type) {
    case 1:
    case 7: {
      const int32_t revives = fight_.playerFighter ? fight_.playerFighter->fighterData.Reviveonce : 0;
      // buffRevive counts the revives used. With Reviveonce at 2, the first loss shows 1/2 and the
      // second 0/2, each restarting the fight; the third finds none left and ends the stage.
      if (revives - manager.buffRevive >= 1) {
        manager.buffRevive += 1;
        const std::string left = std::to_string(revives - manager.buffRevive);
        hud_.ShowRevives(revives - manager.buffRevive, revives);
        owner_.Windows().ShowTips(TextFormat::FormatArgs(Localization::GetText(kRevivesLeftText, "{0}"), left));
        owner_.StartRoutine(Reborn());
        return;
      }
      EndStage(false);
      return;
    }
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
    case 11:
      EndStage(false);
      return;
    case 5:
      AbyssFightFail(*row);
      return;
    default:
      Debuger::LogWarning("关卡类型不上报结果：" + std::to_string(row->Type));
      return;
  }
}

void FightEnding::AbyssFightFail(const StageCsvData& /*row*/) {
  const std::optional<int32_t> limit = DialogData::ConstantInt(kAbyssRevivesConstant);
  if (!limit) Debuger::LogError("常量7（深渊复活次数）缺少，不再复活");
  // A missing limit counts as no revives. Accepting only sends the request and leaves the stage
  // unreported; the loss is reported when the player declines or the limit is reached.
  if (limit && fight_.LiveRecord().ReviveNum < *limit) {
    owner_.Windows().OpenReborn([] { NetAPI::ReviveAbyss(); }, [this] { EndStage(false); });
    return;
  }
  EndStage(false);
}

engine::Routine FightEnding::Reborn() {
  co_await engine::WaitForSeconds(fight_.AtkInterval1);
  RestartCurrentFight();
}

void FightEnding::RestartCurrentFight() {
  const auto index = static_cast<size_t>(fight_.Progress - 1);
  // Progress counts from 1 and the list from 0, so Progress 1 is index 0. Progress 0 would wrap to
  // a huge index, which the check catches before the list is read.
  if (!fight_.playerFighter || fight_.Progress < 1 || index >= fight_.MonsterFighter.size()) {
    FightResults::EndWithoutFight(owner_.Windows(), fight_, "复活的战斗没有对手");
    return;
  }
  Fighter& opponent = *fight_.MonsterFighter[index];
  // HP is refilled before the copies are made, so the new simulation starts from full HP on both
  // sides.
  fight_.playerFighter->curHp = fight_.playerFighter->fighterData.Hp;
  opponent.curHp = opponent.fighterData.Hp;
  // The simulation works on copies, which leaves the two fighters of the fight state at full HP
  // for the replay.
  Fighter playerF = DataHelper::CloneFighter(*fight_.playerFighter);
  Fighter monsterF = DataHelper::CloneFighter(opponent);
  // Replaces the turns of the lost fight under the same index, so it has to come before the start
  // below.
  fight_.dicFighterBehavior[static_cast<int32_t>(index)] =
      FightManager::Instance()->GetFighterBehavior(playerF, monsterF);
  stage_.StartCurrentFight();
}

void FightEnding::SendReport(bool won) {
  const StageSvrData& record = *fight_.stageSvrData;
  FightManager& manager = *FightManager::Instance();
  if (fight_.IsPvp()) {
    if (won && record.pvpChallenger) NetAPI::ArenaFightEnd(record.pvpChallenger->roleId, true);
    return;
  }
  // HP and damage are used by the boss reports alone. On a loss both are 0; on a win the damage is
  // the last opponent's BossHurt.
  const int32_t hp = won && fight_.playerFighter ? Saturated(fight_.playerFighter->curHp) : 0;
  const int32_t damage = won && !fight_.MonsterFighter.empty() ? fight_.MonsterFighter.back()->BossHurt : 0;
  switch (record.Id) {
    case StageSvrData::kTreasureFight:
      NetAPI::EndTreasure(record.StageId, won);
      return;
    case StageSvrData::kRandomEventTreasureFight:
      NetAPI::EndTreasureRandom(record.StageId, record.randomEventType, won);
      return;
    case StageSvrData::kWorldBossFight:
    case StageSvrData::kWildBossFight:
      // The flag tells of the player's death, not the boss's, hence the negated outcome.
      boss_.SendReport(damage, !won, hp);
      return;
    default:
      break;
  }
  const StageCsvData* row = fight_.StageRow();
  if (!row) return;
  switch (row->Type) {
    case 1:
    case 7:
      SendAdventureReport(won);
      return;
    case 2:
    case 3:
    case 4:
      NetAPI::EndDungeon(fight_.curStageId, won, record.randomCode);
      return;
    case 5:
      NetAPI::EndAbyss(fight_.curStageId, won, record.randomCode);
      return;
    case 9:
      NetAPI::EndDemon(fight_.curStageId, won, record.randomCode);
      return;
    case 10:
      // The spread boss's number is what is left of the record id above the base: base + 3 is sent
      // as 3.
      NetAPI::EndSpread(record.Id - StageSvrData::kSpreadBossBase, won, record.randomCode);
      return;
    case 11:
      NetAPI::EndPractice(fight_.curStageId, won, manager.totalFightTime, record.randomCode);
      return;
    default:
      return;
  }
}

void FightEnding::SendAdventureReport(bool won) {
  const StageSvrData& record = *fight_.stageSvrData;
  const bool eventFight = won && (record.randomEventType == 1 || record.randomEventType == 2);
  // Whole hundreds only: 250 gives 2 and 99 gives 0.
  const int32_t treasure = fight_.playerFighter ? fight_.playerFighter->fighterData.Treasurefound / 100 : 0;
  NetAPI::EndAdventure(fight_.curStageId, won, FightManager::Instance()->buffRevive, eventFight, record.continuNums,
                       treasure, record.randomCode);
}

void FightEnding::FightEnd(bool won, const std::string& reward, const std::string& treasure) {
  FightManager::Instance()->ResetSpeed();
  const int32_t stage = fight_.curStageId;
  // The stage and both strings are copied in, because the window may open only after the level-up
  // animation, when the arguments of this call are gone.
  const auto closing = [&windows = owner_.Windows(), stage, won, reward, treasure] {
    if (won) {
      windows.OpenWindow(WindowID::FightResultWindow, {stage, int32_t{1}, reward, treasure});
    } else {
      windows.OpenWindow(WindowID::FightResultWindow, {stage, int32_t{2}});
    }
  };
  UserInfoData* user = DataManager::Get<UserInfoData>();
  FighterElement* view = stage_.Controls().Player.Get();
  // A win that took the player from level 11 to 12 plays the level-up first and opens the result
  // when it is done. If the user record or the player view is missing, the result opens directly.
  if (won && user && user->lastLv < user->level && view) {
    view->ShowPlayerUpLv(closing);
  } else {
    closing();
  }
  // Stored after the comparison above, which would otherwise find no difference. It is stored on a
  // loss too, so an old level gain does not play after a later win.
  if (user) user->lastLv = user->level;
}

void FightEnding::TreasureEnd(bool won) {
  FightManager::Instance()->ResetSpeed();
  if (!won) {
    OpenResult({int32_t{StageSvrData::kTreasureFight}, int32_t{2}});
    return;
  }
  // The drops come from the stored record, not from the arguments, so the reply has to be stored
  // before this call. Without a record the win opens with an empty reward.
  const StageSvrData* stored = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kTreasureFight));
  OpenResult(
      {int32_t{StageSvrData::kTreasureFight}, int32_t{1}, stored ? RewardString(stored->Drop) : std::string()});
}

void FightEnding::RandomEventEnd(bool won, const std::string& reward) {
  if (won) {
    OpenResult({int32_t{StageSvrData::kRandomEventTreasureFight}, int32_t{1}, reward});
  } else {
    OpenResult({int32_t{StageSvrData::kRandomEventTreasureFight}, int32_t{2}});
  }
}

void FightEnding::ArenaFightEnd(bool won, int32_t rank) {
  FightManager::Instance()->ResetSpeed();
  // The third value is a number, the rank, where the treasure results pass a reward string; the
  // order and types of these values must stay as they are.
  OpenResult({int32_t{0}, won ? int32_t{1} : int32_t{2}, rank});
}

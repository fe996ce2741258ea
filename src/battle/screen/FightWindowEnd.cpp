// The battle screen's end of a fight: the next fight, revives, the end report
// of each stage kind and the result window when the server answers.
#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/Localization.h"
#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/FightWindow.h"
#include "battle/screen/FighterElement.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"

namespace {

constexpr const char* kWinTipsTemplate = "Art/Effect/HurtText/e_SkillText";
constexpr int32_t kWonFightText = 10126;
constexpr int32_t kRevivesLeftText = 10083;
// Reward entries above this id are equipment: id, level and quality.
constexpr int32_t kLastItemId = 200000;

// Narrows by clamping instead of casting: 3,000,000,000 becomes 2,147,483,647, where a plain cast
// would give a negative number.
int32_t Saturated(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Drop rows in the shared reward-string form: "id|count" or, for equipment,
// "id|level|quality", joined by ";".
std::string RewardString(const std::optional<std::vector<std::vector<int32_t>>>& rows) {
  // For example, the rows {5, 100} and {200005, 3, 4} give "5|100;200005|3|4". No rows give an
  // empty string.
  std::string text;
  if (!rows) return text;
  for (const std::vector<int32_t>& row : *rows) {
    // A row without both an id and a second value is dropped. The separator depends on the text so
    // far, not on the row's index, so a dropped row leaves no stray ";".
    if (row.size() < 2) continue;
    if (!text.empty()) text += ";";
    text += std::to_string(row[0]) + "|" + std::to_string(row[1]);
    if (row[0] > kLastItemId && row.size() >= 3) text += "|" + std::to_string(row[2]);
  }
  return text;
}

}  // namespace

// Divides by the speed in force now, so it has to run before ResetSpeed: 60 counted seconds at
// speed 2 are logged as 30.
void FightWindow::LogTotalTime() const {
  const FightManager& manager = *FightManager::Instance();
  Debuger::Log("本次挑战总耗时：" + TextFormat::ToText(manager.allTime / manager.GetSpeed()));
}

void FightWindow::OpenLossResult() {
  FightManager::Instance()->ResetSpeed();
  // For a wild boss curStageId is the boss's id; the added base keeps it apart from ordinary stage
  // ids in the result window.
  const int32_t stage = RecordId() == StageSvrData::kWildBossFight ? curStageId + kWildBossResultBase : curStageId;
  OpenResult({stage, int32_t{2}});
}

// The text object is made on the first win and reused through its handle afterwards; if the handle
// has gone empty a new one is made. A missing template costs only the text, since FightWin carries
// on after this returns.
void FightWindow::ShowWinTips() {
  engine::GameObject* tips = winTips.Get();
  if (!tips) {
    const auto* source = ResourceManager::Instance()->Load<engine::Template>(kWinTipsTemplate);
    if (!source) {
      Debuger::LogError(std::string("胜利文字模板缺少：") + kWinTipsTemplate);
      return;
    }
    tips = &engine::Instantiate(*source, Center.Get() ? Center.Get() : &CachedTransform());
    tips->GetTransform().SetLocalScale(engine::Vector3{1, 1, 1});
    winTips = tips;
  }
  tips->GetTransform().SetLocalPosition(engine::Vector3{});
  tips->SetActive(true);
  if (engine::Transform* child = tips->GetTransform().Find("Text")) {
    if (auto* text = child->GetGameObject().GetComponent<engine::ui::Text>()) {
      // Shows the number of the fight just won, which holds because NextMonster raises Progress
      // only after its delay.
      text->SetText(TextFormat::FormatArgs(Localization::GetText(kWonFightText, "{0}"), Progress));
    }
  }
}

void FightWindow::FightWin() {
  SoundManager::Instance()->PlaySE(eSEType::ui_BattleWin);
  if (!stageSvrData) return;
  // The arena has a single opponent, so a win is reported at once, without the win text or the
  // step to a next fight.
  if (IsPvp()) {
    SendEndReport(true);
    return;
  }
  ShowWinTips();
  // Progress counts from 1, so with three opponents the wins at 1 and 2 lead to the next fight and
  // the win at 3 ends the stage.
  if (Progress < static_cast<int32_t>(MonsterFighter.size())) {
    StartRoutine(NextMonster());
    return;
  }
  beginFight = false;
  LogTotalTime();
  SendEndReport(true);
}

engine::Routine FightWindow::NextMonster() {
  co_await engine::WaitForSeconds(kNextFightDelay);
  // Moves on only after the wait; SetFight then picks the opponent and the already simulated turns
  // by the new number.
  Progress += 1;
  SetFight();
}

void FightWindow::FightFail() {
  SoundManager::Instance()->PlaySE(eSEType::ui_BattleLose);
  if (!stageSvrData) return;
  FightManager& manager = *FightManager::Instance();
  if (IsPvp()) {
    // A lost arena fight is not reported to the server; the result window opens directly with the
    // rank held by the manager.
    OpenResult({curStageId, int32_t{2}, manager.PVPRank});
    return;
  }
  const int32_t id = RecordId();
  // Handled before the stage row is looked up, because these kinds are reported by their record
  // and need no row.
  if (id == StageSvrData::kTreasureFight || id == StageSvrData::kRandomEventTreasureFight || IsBossFight()) {
    SendEndReport(false);
    return;
  }
  const StageCsvData* row = StageRow();
  if (!row) {
    Debuger::LogError("失败的战斗没有关卡表行，不上报：" + std::to_string(curStageId));
    return;
  }
  switch (row->Type) {
    case 1:
    case 7: {
      const int32_t revives = playerFighter ? playerFighter->fighterData.Reviveonce : 0;
      // With 3 revives and none used, the first loss makes buffRevive 1 and shows "2/3". After the
      // third revive the difference is 0 and the next loss ends the stage. The count used also
      // goes into the adventure report.
      if (revives - manager.buffRevive >= 1) {
        manager.buffRevive += 1;
        const std::string left = std::to_string(revives - manager.buffRevive);
        if (engine::ui::Text* text = RebornTime.Get()) text->SetText(left + "/" + std::to_string(revives));
        Windows().ShowTips(TextFormat::FormatArgs(Localization::GetText(kRevivesLeftText, "{0}"), left));
        StartRoutine(Reborn());
        return;
      }
      beginFight = false;
      LogTotalTime();
      SendEndReport(false);
      return;
    }
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
    case 11:
      beginFight = false;
      LogTotalTime();
      SendEndReport(false);
      return;
    case 5:
      AbyssFightFail(*row);
      return;
    default:
      Debuger::LogWarning("关卡类型不上报结果：" + std::to_string(row->Type));
      return;
  }
}

void FightWindow::AbyssFightFail(const StageCsvData& /*row*/) {
  const std::optional<int32_t> limit = DialogData::ConstantInt(kAbyssRevivesConstant);
  if (!limit) Debuger::LogError("常量7（深渊复活次数）缺少，不再复活");
  // The count is read from the live record because revives during this fight change it, while the
  // copy of the opening keeps the old number. A missing limit means no revive is offered.
  if (limit && LiveRecord().ReviveNum < *limit) {
    // The first callback only asks the server; the fight restarts when the StageAbyssRevive event
    // comes back. The second gives up and reports the loss, so the stage's clock runs on while the
    // choice is open.
    Windows().OpenReborn([] { NetAPI::ReviveAbyss(); },
                                          [this] {
                                            beginFight = false;
                                            LogTotalTime();
                                            SendEndReport(false);
                                          });
    return;
  }
  beginFight = false;
  LogTotalTime();
  SendEndReport(false);
}

engine::Routine FightWindow::Reborn() {
  co_await engine::WaitForSeconds(AtkInterval1);
  RestartCurrentFight();
}

// Fights the current opponent again from full health on both sides. Only this fight's turns are
// simulated anew; those of the other fights and Progress stay as they are.
void FightWindow::RestartCurrentFight() {
  const auto index = static_cast<size_t>(Progress - 1);
  if (!playerFighter || Progress < 1 || index >= MonsterFighter.size()) {
    EndWithoutFight("复活的战斗没有对手");
    return;
  }
  Fighter& opponent = *MonsterFighter[index];
  playerFighter->curHp = playerFighter->fighterData.Hp;
  opponent.curHp = opponent.fighterData.Hp;
  // The simulation works on clones, so the fighters handed to the replay keep the health set
  // above.
  Fighter playerF = DataHelper::CloneFighter(*playerFighter);
  Fighter monsterF = DataHelper::CloneFighter(opponent);
  dicFighterBehavior[static_cast<int32_t>(index)] = FightManager::Instance()->GetFighterBehavior(playerF, monsterF);
  SetFight();
}

// Needs stageSvrData to be set, which FightWin and FightFail check first. The record's id is tried
// before the stage row's type, since treasure and boss fights are not told apart by a row. The
// server's answer, not this call, opens the result window.
void FightWindow::SendEndReport(bool won) {
  const StageSvrData& record = *stageSvrData;
  FightManager& manager = *FightManager::Instance();
  if (IsPvp()) {
    // Only wins are sent; FightFail shows an arena loss without coming here.
    if (won && record.pvpChallenger) NetAPI::ArenaFightEnd(record.pvpChallenger->roleId, true);
    return;
  }
  // Both values are for boss reports and go out as 0 on a loss. The damage is the one recorded on
  // the last opponent.
  const int32_t hp = won && playerFighter ? Saturated(playerFighter->curHp) : 0;
  const int32_t damage = won && !MonsterFighter.empty() ? MonsterFighter.back()->BossHurt : 0;
  switch (record.Id) {
    case StageSvrData::kTreasureFight:
      NetAPI::EndTreasure(record.StageId, won);
      return;
    case StageSvrData::kRandomEventTreasureFight:
      NetAPI::EndTreasureRandom(record.StageId, record.randomEventType, won);
      return;
    case StageSvrData::kWorldBossFight:
    case StageSvrData::kWildBossFight:
      SendBossReport(damage, !won, hp);
      return;
    default:
      break;
  }
  const StageCsvData* row = StageRow();
  if (!row) return;
  switch (row->Type) {
    case 1:
    case 7:
      SendAdventureReport(won);
      return;
    case 2:
    case 3:
    case 4:
      NetAPI::EndDungeon(curStageId, won, record.randomCode);
      return;
    case 5:
      NetAPI::EndAbyss(curStageId, won, record.randomCode);
      return;
    case 9:
      NetAPI::EndDemon(curStageId, won, record.randomCode);
      return;
    case 10:
      // Spread bosses are numbered from the base: a record id of base + 3 is sent as boss 3.
      NetAPI::EndSpread(record.Id - StageSvrData::kSpreadBossBase, won, record.randomCode);
      return;
    case 11:
      NetAPI::EndPractice(curStageId, won, manager.totalFightTime, record.randomCode);
      return;
    default:
      return;
  }
}

void FightWindow::SendAdventureReport(bool won) {
  const StageSvrData& record = *stageSvrData;
  // Types 1 and 2 are the events for which BuildStageOpponents adds an opponent, and they count
  // only when the stage was won.
  const bool eventFight = won && (record.randomEventType == 1 || record.randomEventType == 2);
  // Whole hundreds only, as the division drops the rest: 250 gives 2.
  const int32_t treasure = playerFighter ? playerFighter->fighterData.Treasurefound / 100 : 0;
  NetAPI::EndAdventure(curStageId, won, FightManager::Instance()->buffRevive, eventFight, record.continuNums, treasure,
                       record.randomCode);
}

void FightWindow::FightEnd(const std::string& /*code*/, bool won, const std::string& reward,
                           const std::string& treasure) {
  FightManager::Instance()->ResetSpeed();
  const int32_t stage = curStageId;
  // Captures the stage and the event's values by copy, because ShowPlayerUpLv may run it after
  // this call has returned and its reference parameters are gone.
  const auto closing = [&windows = Windows(), stage, won, reward, treasure] {
    if (won) {
      windows.OpenWindow(WindowID::FightResultWindow, {stage, int32_t{1}, reward, treasure});
    } else {
      windows.OpenWindow(WindowID::FightResultWindow, {stage, int32_t{2}});
    }
  };
  UserInfoData* user = DataManager::Get<UserInfoData>();
  FighterElement* view = Player.Get();
  // lastLv still holds the level from the opening. If the level has risen since, the level-up
  // display comes first and gets the result window as its follow-up; without a fighter view the
  // result opens at once.
  if (won && user && user->lastLv < user->level && view) {
    view->ShowPlayerUpLv(closing);
  } else {
    closing();
  }
  // Set after the comparison above; set earlier, it would hide every level-up.
  if (user) user->lastLv = user->level;
}

void FightWindow::StageAbyssRevive(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  if (!stageSvrData) return;
  RestartCurrentFight();
}

void FightWindow::TreasureEnd(const std::string& /*code*/, bool won) {
  FightManager::Instance()->ResetSpeed();
  if (!won) {
    OpenResult({int32_t{StageSvrData::kTreasureFight}, int32_t{2}});
    return;
  }
  // This event brings no reward text, so the drops are read from the stored record; without one
  // the win is shown with an empty reward.
  const StageSvrData* stored = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::kTreasureFight));
  OpenResult({int32_t{StageSvrData::kTreasureFight}, int32_t{1}, stored ? RewardString(stored->Drop) : std::string()});
}

void FightWindow::RandomEventEnd(const std::string& /*code*/, bool won, const std::string& reward) {
  if (won) {
    OpenResult({int32_t{StageSvrData::kRandomEventTreasureFight}, int32_t{1}, reward});
  } else {
    OpenResult({int32_t{StageSvrData::kRandomEventTreasureFight}, int32_t{2}});
  }
}

void FightWindow::ArenaFightEnd(const std::string& /*code*/, bool won, int32_t rank) {
  FightManager::Instance()->ResetSpeed();
  // Arena results use stage 0, with 1 for a win and 2 for a loss.
  OpenResult({int32_t{0}, won ? int32_t{1} : int32_t{2}, rank});
}

/*
 * Runs a fight as a replay: the records are simulated in advance, and each turn hands one of them
 * to a real fighter. PreFight must come first, as it sets the pair, the stage and the records;
 * StartFight then gives record 1 to the monster, and NextRound gives the following record to the
 * side that did not just act. In boss fights an exchange ends with a report to the server, and
 * ContunueBoss or ContunueWildBoss simulates the next one from the current HPs. Tick keeps the
 * clock and ends the player's fight at the time limit.
 */
#include "battle/core/FightManager.h"

#include <utility>

#include "app/Debuger.h"
#include "app/SingletonDefinition.h"
#include "battle/core/BattleMath.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FightSimulator.h"
#include "battle/core/IFightWindow.h"
#include "data/DataHelperCards.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "engine/Time.h"
#include "net/NetAPI.h"
#include "ui/windows/Window.h"
#include "app/IWindowManager.h"

template class Singleton<FightManager>;

namespace {

// The arena halves both defences before replaying turns 40, 50, 60 ...
constexpr int32_t kFirstHalvingRound = 40;
constexpr int32_t kHalvingPeriod = 10;

}  // namespace

void FightManager::Initialize() {
  Singleton<FightManager>::Initialize();
  HangUp = false;
}

// 0 stands for no stage, before the first PreFight.
int32_t FightManager::CurrentStageId() const { return curStage ? curStage->Id : 0; }

bool FightManager::IsPveBossStage(int32_t stageId) const {
  return FightScene == eFightScene::PVE &&
         (stageId == StageSvrData::kWorldBossFight || stageId == StageSvrData::kWildBossFight);
}

IFightWindow* FightManager::Window() const { return WindowService().Find<IFightWindow>(WindowID::FightWindow); }

bool FightManager::ResultWindowShown() const { return WindowService().IsWindowOpen(WindowID::FightResultWindow); }

bool FightManager::MonthCard() const { return DataHelper::IsMonthCard(); }

bool FightManager::YearCard() const { return DataHelper::IsYearCard(); }

// Leaves skillLookup empty, so FindSkill reads the store's rows. Without a user record the skill
// list stays empty.
FightContext FightManager::CurrentContext() const {
  FightContext context;
  context.FightScene = FightScene;
  context.pVEType = pVEType;
  context.monthCard = MonthCard();
  context.yearCard = YearCard();
  if (const UserInfoData* user = DataManager::Get<UserInfoData>()) {
    for (const auto& [position, skillId] : user->dicSkillPos) {
      if (skillId > 0) context.playerSkills.push_back(skillId);
    }
  }
  return context;
}

// None also gives the player, since only Monster is tested.
std::shared_ptr<Fighter> FightManager::SideFighter(eFighterType fighterType) const {
  return fighterType == eFighterType::Monster ? monster : player;
}

// Matches by address, so a simulation copy made by CloneFighter gets an empty handle. The handle
// is weak and does not keep a fighter alive after the pair is replaced.
std::weak_ptr<Fighter> FightManager::Track(const Fighter* fighter) const {
  if (fighter && monster.get() == fighter) return monster;
  if (fighter && player.get() == fighter) return player;
  return {};
}

void FightManager::PreFight(std::shared_ptr<Fighter> Monster, FighterViewRef monsterObj, std::shared_ptr<Fighter> Player,
                            FighterViewRef playerObj, const StageSvrData& stageSvrData,
                            const std::vector<FighterBehavior>& list) {
  // Checked before anything is changed, so a refused call leaves the previous fight's state as it
  // was.
  if (!Monster || !Player) {
    Debuger::LogError("战斗缺少战斗者，未开始");
    return;
  }
  fightTime = 0;
  curStage = std::make_shared<const StageSvrData>(stageSvrData);
  InFight = false;
  curFightRound = 0;
  // Reset here and not in StartFight, which also starts each further exchange of a boss fight; the
  // final skill depends on the count running on across them.
  curBossRound = 0;
  monster = std::move(Monster);
  player = std::move(Player);
  monster->SetFighterData();
  player->SetFighterData();
  // The views are bound before they are shown, because the calls below fetch them from the
  // fighters.
  monster->BlindElement(monsterObj);
  player->BlindElement(playerObj);
  if (IFighterView* view = monster->fighterElelment.Get()) view->ShowFighter(*monster);
  if (IFighterView* view = player->fighterElelment.Get()) view->ShowFighter(*player);
  listBehavior = list;
}

void FightManager::StartFight(float atkInterval1, float atkInterval2) {
  if (!monster || !player) {
    Debuger::LogError("战斗未准备，无法开始");
    return;
  }
  // The clock restarts with every StartFight, so each exchange of a boss fight has the full time
  // limit.
  fightTime = 0;
  AtkInterval1 = atkInterval1;
  AtkInterval2 = atkInterval2;
  monster->fighterState = eFighterState::Normal;
  player->fighterState = eFighterState::Normal;
  InFight = true;
  IsPause = false;
  PauseNextRound = false;
  curFightRound = 1;

  // With the thresholds of 20 and 100, a wild boss whose exchange starts at curBossRound 20 uses
  // the skill, while a world boss at 20 still replays normally.
  const int32_t stageId = CurrentStageId();
  const bool finalSkill = FightScene == eFightScene::PVE &&
                          ((stageId == StageSvrData::kWildBossFight && curBossRound >= kWildBossFinalRound) ||
                           (stageId == StageSvrData::kWorldBossFight && curBossRound >= kWorldBossFinalRound));
  if (finalSkill) {
    // The player is found dead on its first record. The record is changed
    // before the skill starts, so a view that ends the skill at once still
    // replays the changed record.
    if (listBehavior.size() >= 2) {
      listBehavior[1].curHp = 0;
      listBehavior[1].result = 2;
    }
    monster->BossUseMasterSkill(monster->fighterData.MasterSkill);
    return;
  }
  if (listBehavior.empty()) return;
  // A copy, because listBehavior can be replaced by PreFight or ContinueExchange while the fighter
  // still works on the record.
  const FighterBehavior first = listBehavior[0];
  monster->CheckState(first);
}

std::vector<FighterBehavior> FightManager::GetFighterBehavior(Fighter& playerF, Fighter& monsterF) const {
  return FightSimulator::GetFighterBehavior(playerF, monsterF, CurrentContext());
}

std::map<int32_t, std::vector<FighterBehavior>> FightManager::SimulateFightResult(
    Fighter& playerF, std::vector<Fighter>& listMonster) const {
  return FightSimulator::SimulateFightResult(playerF, listMonster, CurrentContext());
}

// fighterType is the side whose turn has just ended, so the record goes to the other one.
void FightManager::NextRound(eFighterType fighterType) {
  if (!InFight || !monster || !player) return;
  const int32_t stageId = CurrentStageId();
  // Boss fights go on while paused.
  if (IsPause && !(FightScene == eFightScene::PVE && stageId >= StageSvrData::kWorldBossFight)) {
    // The turn is parked, not dropped: curFightRound has not moved yet, and ContinuueFight repeats
    // the call with the stored side.
    PauseNextRound = true;
    nextType = fighterType;
    return;
  }
  curFightRound += 1;
  const int32_t round = curFightRound;
  // One turn earlier than the simulation halves: the replay shows the
  // defences the turn was simulated with only approximately, by design.
  if (FightScene == eFightScene::PVP && round % kHalvingPeriod == 0 && round >= kFirstHalvingRound) {
    // The halvings add up on the real fighters: a defence of 800 becomes 400 at round 40 and 200
    // at round 50.
    player->fighterData.Def /= 2;
    monster->fighterData.Def /= 2;
  }

  std::shared_ptr<Fighter> next = player;
  if (fighterType != eFighterType::Monster) {
    // The monster opens each exchange, so an even count after the player's turn means both have
    // acted. The result then goes to the server and no further record is replayed until the next
    // exchange is started.
    if (IsPveBossStage(stageId) && curBossRound % 2 == 0) {
      const bool dead = player->fighterState == eFighterState::Dead;
      // The report carries 32 bits, so an HP of 3000000000 is sent as 2147483647.
      const int32_t hp = BattleMath::SaturateToInt(player->curHp);
      if (stageId == StageSvrData::kWildBossFight) {
        if (ResultWindowShown()) return;
        NetAPI::WildBossAttack(curStage->curStageId, monster->BossHurt, dead, hp);
      } else {
        NetAPI::WorldBossFight(monster->BossHurt, dead, hp);
      }
      return;
    }
    next = monster;
  }
  // Rounds count from 1 and the vector from 0: round 3 reads index 2. Past the last record no
  // further turn is started.
  if (round < 1 || static_cast<size_t>(round) > listBehavior.size()) return;
  const FighterBehavior record = listBehavior[static_cast<size_t>(round - 1)];
  next->CheckState(record);
}

void FightManager::ContinuueFight() {
  // Cleared before NextRound is called, which would otherwise park the same turn again.
  IsPause = false;
  if (!PauseNextRound) return;
  PauseNextRound = false;
  if (nextType != eFighterType::None) {
    NextRound(nextType);
    nextType = eFighterType::None;
  }
}

void FightManager::FightWin() {
  if (monster) monster->ClearBuff();
  if (player) player->ClearBuff();
  InFight = false;
  IsPause = true;
  // Added on a win only; FightFail leaves the sum alone.
  totalFightTime += fightTime;
  if (IFightWindow* window = Window()) window->FightWin();
}

void FightManager::FightFail() {
  if (monster) monster->ClearBuff();
  if (player) player->ClearBuff();
  InFight = false;
  // The world boss's loss is still reported, so its fight is not paused.
  if (CurrentStageId() != StageSvrData::kWorldBossFight) IsPause = true;
  if (IFightWindow* window = Window()) window->FightFail();
}

// Takes the boss's HP from the stored record in place of the replayed value, then starts the next
// exchange.
void FightManager::ContunueBoss() {
  if (!monster || !player) return;
  if (const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey))) {
    monster->curHp = boss->BossHp;
  } else {
    Debuger::LogError("世界BOSS数据不存在，沿用当前血量");
  }
  // NextRound reports BossHurt once per exchange, so it starts again from 0 and damage already
  // reported is not sent twice.
  monster->BossHurt = 0;
  ContinueExchange();
}

void FightManager::ContunueWildBoss() {
  if (!monster || !player) return;
  // The record is keyed by the stage's curStageId, the same id that NextRound reports, not by the
  // stage's Id.
  const int32_t bossId = curStage ? curStage->curStageId : 0;
  if (const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(bossId))) {
    monster->curHp = boss->curHp;
  } else {
    Debuger::LogError("野外BOSS数据不存在，沿用当前血量: " + std::to_string(bossId));
  }
  monster->BossHurt = 0;
  ContinueExchange();
}

// The simulation runs on clones, so the real fighters keep their HP until the replay. CloneFighter
// fills the HP up, hence both current values are set again: a player at 300 of 1000 must enter the
// exchange with 300.
void FightManager::ContinueExchange() {
  Fighter playerF = DataHelper::CloneFighter(*player);
  playerF.curHp = player->curHp;
  Fighter monsterF = DataHelper::CloneFighter(*monster);
  monsterF.curHp = monster->curHp;
  listBehavior = GetFighterBehavior(playerF, monsterF);
  StartFight(AtkInterval1, AtkInterval2);
}

void FightManager::Update() { Tick(engine::Time::DeltaTime()); }

void FightManager::Tick(float deltaTime) {
  if (InFight && !IsPause) {
    intenval += deltaTime;
    // Strictly more than a second is needed: frames of 0.3 s move the clock on the fourth, at 1.2
    // s.
    if (intenval > 1.0f) {
      // The excess over the second is dropped, so the clock runs a little
      // slower than battle time.
      fightTime += 1;
      intenval = 0;
      if (IFightWindow* window = Window()) window->ShowFightTime(maxTime() - fightTime);
      // Running out of time counts against the player: after 180 counted seconds in PVE, or 120 in
      // PVP, the player dies whatever HP is left.
      if (fightTime >= maxTime() && player) player->Dead();
    }
  }
  // Outside the fight check, so this timer also runs between fights and during a pause.
  petExplore += deltaTime;
  if (petExplore > 60.0f) {
    petExplore = 0;
    CheckPetAdventure();
  }
}

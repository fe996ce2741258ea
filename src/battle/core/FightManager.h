#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "battle/core/BattleEnums.h"
#include "battle/core/FightContext.h"
#include "battle/core/Fighter.h"
#include "battle/core/FighterBehavior.h"
#include "engine/Routine.h"

class IFightWindow;
class StageCsvData;
class StageSvrData;
class FightSeriesObservers;

// The battle controller. It holds the scene and kind of the fight under way
// (set by the feature that opens the battle screen), simulates whole fights
// on copies of the fighters, then replays the records on the real fighters:
// each replayed turn ends when the attacker's view calls Fighter::AttackEnd,
// which comes back here as NextRound for the other side's record. It runs the
// fight clock, pauses, the battle speed (the engine's time scale) and the
// exchanges of boss fights with the game server. The battle screen owns the
// fighters; the manager shares the current pair and keeps its own copy of
// the records. A manager singleton, created on first use and kept for the
// run; main thread only.
class FightManager : public Singleton<FightManager> {
 public:
  static constexpr float kDefaultAtkInterval1 = 0.5f;
  static constexpr float kDefaultAtkInterval2 = 0.6f;
  // The boss uses its final skill once this many turns have been replayed
  // since the boss fight began.
  static constexpr int32_t kWorldBossFinalRound = 100;
  static constexpr int32_t kWildBossFinalRound = 20;
  static constexpr int32_t kPveMaxTime = 180;
  static constexpr int32_t kPvpMaxTime = 120;
  // The battle speed outside the VIP, buff and card bonuses.
  static constexpr float kBaseSpeed = 2.0f;
  static constexpr int32_t kSpeedBuffType = 44;
  static constexpr float kYearCardSpeed = 0.5f;

  eFightScene FightScene = eFightScene::PVE;
  ePVEType pVEType = ePVEType::Adventure;
  // The player's arena rank as the arena window last showed it; -1 unranked.
  int32_t PVPRank = 0;
  std::shared_ptr<Fighter> monster;
  std::shared_ptr<Fighter> player;
  bool InFight = false;
  bool IsPause = false;
  // The record being replayed, from 1.
  int32_t curFightRound = 0;
  // Turns replayed since PreFight, the boss's final skill included; it keeps
  // counting across the exchanges of a boss fight.
  int32_t curBossRound = 0;
  // A turn ended while paused and waits for ContinuueFight.
  bool PauseNextRound = false;
  eFighterType nextType = eFighterType::None;
  int32_t DungeonTimes = 1;
  int32_t DungeonTotal = 1;
  const StageCsvData* DungeonStage = nullptr;
  // Seconds of battle time from an attack's start to its impact, and from
  // the impact to the end of the turn.
  float AtkInterval1 = kDefaultAtkInterval1;
  float AtkInterval2 = kDefaultAtkInterval2;
  int32_t buffRevive = 0;
  // The stage record of the current fight, as it was when the fight began.
  std::shared_ptr<const StageSvrData> curStage;
  float allTime = 0;
  // Whole seconds on the fight clock of the current fight.
  int32_t fightTime = 0;
  float intenval = 0;
  // The clock of the won fights, summed.
  int32_t totalFightTime = 0;
  std::vector<FighterBehavior> listBehavior;
  int32_t autoAdventureStage = 0;
  int32_t autoAdventureNum = 0;
  int32_t autoChallNum = 0;
  int32_t treasureStage = 0;
  // Automatic decomposition per equipment quality 1 to 7.
  std::array<bool, 7> autoDecompose{true, true, true, true, true, false, false};
  float petExplore = 0;
  bool HangUp = false;

  // The length of one fight in seconds of battle time.
  [[nodiscard]] int32_t maxTime() const { return FightScene == eFightScene::PVE ? kPveMaxTime : kPvpMaxTime; }
  [[nodiscard]] int32_t autoCountMax() const { return autoCountMax_; }
  void SetAutoCountMax(int32_t value) { autoCountMax_ = value; }
  // Reads 1 while the stored value is 0 or less.
  [[nodiscard]] int32_t autoVipLv() const { return autoVipLv_ <= 0 ? 1 : autoVipLv_; }
  void SetAutoVipLv(int32_t value) { autoVipLv_ = value; }

  void Initialize() override;

  // Prepares one fight: binds the views, shows the fighters (the monster's
  // view first) and keeps its own copy of the records.
  void PreFight(std::shared_ptr<Fighter> Monster, FighterViewRef monsterObj, std::shared_ptr<Fighter> Player,
                FighterViewRef playerObj, const StageSvrData& stageSvrData, const std::vector<FighterBehavior>& list);
  // Starts replaying the prepared records with the tempo given.
  void StartFight(float atkInterval1, float atkInterval2);

  // The simulation, with the context of the current fight.
  [[nodiscard]] std::vector<FighterBehavior> GetFighterBehavior(Fighter& playerF, Fighter& monsterF) const;
  [[nodiscard]] std::map<int32_t, std::vector<FighterBehavior>> SimulateFightResult(
      Fighter& playerF, std::vector<Fighter>& listMonster) const;
  // The scene, kind and cards of the current fight and the player's equipped
  // skills, as the rules read them.
  [[nodiscard]] FightContext CurrentContext() const;

  // A turn of the fighter of that type has been shown to its end.
  void NextRound(eFighterType fighterType);
  void ContinuueFight();
  void FightWin();
  void FightFail();
  // The next exchange of a world-boss or wild-boss fight, from the HPs now.
  void ContunueBoss();
  void ContunueWildBoss();

  [[nodiscard]] float GetSpeed() const;
  void SetSpeed();
  void SetPVPSpeed();
  void ResetSpeed();

  // The current fighter of a side: the monster for Monster, else the player.
  [[nodiscard]] std::shared_ptr<Fighter> SideFighter(eFighterType fighterType) const;
  // The current pair's shared handle of a fighter, empty for any other.
  [[nodiscard]] std::weak_ptr<Fighter> Track(const Fighter* fighter) const;

  // The automatic series (battle/series/): the adventure loop with its
  // treasure continuations, and the dungeon series. Each observer below is
  // registered by the series itself for one step and returns false.
  // One run of the adventure loop; the item popup's hang-up step calls it.
  void StartAdventureFight();
  // Stops the adventure loop.
  void ClearAutoSet();
  bool StageAdventureBegin(const std::string& code, int32_t key);
  bool FightEnd(const std::string& code, bool win, const std::string& reward, const std::string& treasure);
  bool TreasureUpdate(const std::string& code, const std::vector<std::any>& args);
  bool TreasureRandomBegin(const std::string& code, int32_t eventType);
  bool TreasureEnd(const std::string& code, bool win);
  bool TreasureRandomEnd(const std::string& code, bool win, const std::string& reward);
  bool TreasureRandomEnd34(const std::string& code, int32_t first, int32_t second);
  // Hidden mode: an adventure run reported as won without fighting.
  engine::Routine DelayEnd(StageSvrData stageSvrData);
  engine::Routine DelayTreasureEnd(StageSvrData stageSvrData);
  engine::Routine DelayTreasureRandEnd(StageSvrData stageSvrData, int32_t eventType);
  // Starts a series of Times dungeon fights of the row; the dungeon windows
  // call it.
  void StartDungeonFight(const StageCsvData& stageCsv, int32_t Times);
  void BeginDungeonFight();
  void EndDungeonFight();
  bool StageDungeonBegin(const std::string& code, int32_t stageId);
  // The result window was left by its button.
  void DoneDungeonFight();
  // The result window continues by itself.
  void AutoContinuue();

  // The per-frame step: the fight clock, and the automatic pet adventure of
  // the hidden mode. Update runs it with the frame's battle time.
  void Tick(float deltaTime);

 protected:
  void Update() override;

 private:
  [[nodiscard]] int32_t CurrentStageId() const;
  [[nodiscard]] bool IsPveBossStage(int32_t stageId) const;
  [[nodiscard]] IFightWindow* Window() const;
  [[nodiscard]] bool ResultWindowShown() const;
  [[nodiscard]] bool MonthCard() const;
  [[nodiscard]] bool YearCard() const;
  void ContinueExchange();
  void CheckPetAdventure();

  [[nodiscard]] FightSeriesObservers& SeriesObservers();

  int32_t autoCountMax_ = 0;
  int32_t autoVipLv_ = 0;
  // The one-step observers of the series; made on first use.
  std::shared_ptr<FightSeriesObservers> seriesObservers_;
};

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "battle/core/FighterBehavior.h"
#include "battle/core/IFightWindow.h"
#include "battle/screen/FightBossExchange.h"
#include "battle/screen/FightEnding.h"
#include "battle/screen/FightHud.h"
#include "battle/screen/FightStage.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/windows/Window.h"

class FighterElement;
class Fighter;
class StageCsvData;
class StageSvrData;
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The battle screen (window 12). Every feature that starts a fight opens it
// with the fight's stage record once the server has accepted the start. It
// builds the player's fighter and the opponents of the whole stage, has the
// battle manager simulate every fight at once, replays them one after the
// other through the two fighter views, and at the end reports the outcome to
// the game server with the fight's token; the server's answer (an event)
// opens the result window on top of it. World-boss and wild-boss fights are
// exchanges with the server after every player turn. Made once by the window
// manager and kept for the run; it owns the fighters of the stage. It keeps
// the fight's state and owns the parts that act on it: the stage's set-up
// (FightStage), the display around the fighters (FightHud), the boss
// exchanges (FightBossExchange) and the end of each fight (FightEnding). Main
// thread only.
//
// Arguments: one stage record (a StageSvrData, a pointer to one or a
// shared_ptr), after the caller has set FightManager's scene and kind.
class FightWindow : public Window, public IFightWindow {
 public:
  static constexpr float kNextFightDelay = 0.2f;
  static constexpr float kPetBuffFirstDelay = 0.4f;
  static constexpr float kPetBuffStagger = 0.1f;
  static constexpr int kBuffIcons = 6;
  static constexpr int kAssistPets = 4;
  // Revives per world-boss event when the constant is missing.
  static constexpr int32_t kDefaultWorldBossRevives = 6;
  static constexpr int32_t kWorldBossRevivesConstant = 20;
  static constexpr int32_t kWorldBossRevivePriceConstant = 21;
  static constexpr int32_t kAbyssRevivesConstant = 7;
  // The result window's stage id of a wild boss is this plus the boss id.
  static constexpr int32_t kWildBossResultBase = 81000;
  // Seconds of real time the screen waits for the server's answer to the
  // last report of a boss fight before it ends the fight as a loss.
  static constexpr float kBossAnswerTimeout = 60.0f;

  engine::Handle<engine::ui::Text> CharpterName;
  engine::Handle<engine::ui::Text> monsterIndex;
  engine::Handle<engine::ui::Text> monsterTitle;
  engine::Handle<engine::ui::Text> fightTime;
  engine::Handle<engine::ui::Text> AcceleratedValue;
  engine::Handle<engine::ui::Text> RebornTime;
  engine::Handle<engine::ui::Button> btnQuit;
  engine::Handle<engine::ui::Image> fightBg;
  engine::Handle<FighterElement> Monster;
  engine::Handle<FighterElement> Player;
  // The pet cells: drawn by the pets' own cell class where it exists; here
  // only shown, hidden and made inert.
  engine::Handle<engine::GameObject> mainPet;
  std::vector<engine::Handle<engine::GameObject>> listPet;
  // The opponents of the stage, one per fight, in the order they are fought.
  std::vector<std::shared_ptr<Fighter>> MonsterFighter;
  std::vector<engine::Handle<engine::ui::Image>> listBuff;
  std::shared_ptr<Fighter> playerFighter;
  // A copy of the record of the current opening.
  std::shared_ptr<const StageSvrData> stageSvrData;
  engine::Handle<engine::GameObject> winTips;
  engine::Handle<engine::GameObject> fightStart;
  engine::Handle<engine::GameObject> WorldBossInfo;
  engine::Handle<engine::GameObject> Efficiency;
  int32_t curStageId = 0;
  // The fight under way, from 1.
  int32_t Progress = 1;
  bool beginFight = false;
  std::map<int32_t, std::vector<engine::Handle<engine::GameObject>>> dicPetSkill;
  // The simulated turns of each fight, by fight index (Progress - 1).
  std::map<int32_t, std::vector<FighterBehavior>> dicFighterBehavior;
  float AtkInterval1 = 0.5f;
  float AtkInterval2 = 0.6f;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  // Builds the whole stage and starts its first fight.
  void PreFight() { stage_.Prepare(); }
  void GetPlayerAttribute() { stage_.BuildPlayer(); }
  void GetFightBehavior() { stage_.Simulate(); }
  // Sets up and starts the replay of fight number Progress.
  void SetFight() { stage_.StartCurrentFight(); }

  // IFightWindow: the battle manager's calls.
  void FightWin() override { ending_.Won(); }
  void FightFail() override { ending_.Lost(); }
  void ShowFightTime(int32_t seconds) override { hud_.ShowFightTime(seconds); }

  // Observers of the end events.
  void FightEnd(const std::string& code, bool won, const std::string& reward, const std::string& treasure);
  void StageAbyssRevive(const std::string& code, const NotifierManager::Args& args);
  void TreasureEnd(const std::string& code, bool won);
  void RandomEventEnd(const std::string& code, bool won, const std::string& reward);
  void ArenaFightEnd(const std::string& code, bool won, int32_t rank);
  void WorldBossFight(const std::string& code, const NotifierManager::Args& args);
  void WorldBossRevive(const std::string& code, int32_t result);
  void WildBossAttack(const std::string& code, const NotifierManager::Args& args);

  // Called by the boss listener when the server ends the event or the boss
  // while this screen is open.
  void QuitWorldBoss(bool bossDead) { boss_.QuitWorldBoss(bossDead); }
  void QuitWildBoss(bool bossDead, const std::string& reward, int32_t bossId) {
    boss_.QuitWildBoss(bossDead, reward, bossId);
  }
  // Refreshes the world-boss information panel.
  void ShowBossRoll() { boss_.ShowBossRoll(); }

  // What the screen's parts share: the kind of the fight under way and the
  // ways it ends.
  // The record's key (its kind); 0 before the first opening.
  [[nodiscard]] int32_t RecordId() const;
  [[nodiscard]] bool IsPvp() const;
  [[nodiscard]] bool IsBossFight() const;
  // Ordinary stages, spread bosses and both treasure fights: opponents from
  // a stage row.
  [[nodiscard]] bool IsStagePath() const;
  // The stage row of curStageId; nullptr when there is none.
  [[nodiscard]] const StageCsvData* StageRow() const;
  // The record as the store holds it now (the listeners update it during
  // the fight), else the copy of the opening.
  [[nodiscard]] const StageSvrData& LiveRecord() const;
  // The result window, with the battle speed reset where the caller says.
  void OpenResult(WindowArgs args);
  void OpenLossResult();
  // The stage has ended without a fight to replay (the record built no
  // opponent, or the fight asked for is missing).
  void EndWithoutFight(const std::string& why);
  void SendBossReport(int32_t damage, bool killed, int32_t humanHp) { boss_.SendReport(damage, killed, humanHp); }

 protected:
  void Update() override;

 private:
  void RegisterObservers();
  void BindControls();
  void OnQuit();
  void QuitConfirmed();
  void QuitCancelled();

  FightHud hud_{*this};
  FightBossExchange boss_{*this};
  FightEnding ending_{*this};
  FightStage stage_{*this, hud_, boss_};
};

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "battle/result/RewardIconPool.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/windows/Window.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class StageCsvData;

// The screen that closes every fight (window 13). Opened with [stage id,
// result, reward string or arena rank, treasure string], it shows the one of
// its nine panels that fits the outcome, fills it, and its buttons lead back
// to the window the fight was started from, on to the next fight of a dungeon
// series or practice, or leave the hang-up loop running. Leaving it always
// closes the battle window too. Made once by the window manager and kept for
// the run: panels, icon pools and the arena model persist between fights.
// Main thread only.
class FightResultWindow : public Window {
 public:
  // The panels, direct children of "Center".
  engine::GameObject* FightWin = nullptr;
  engine::GameObject* FightLoss = nullptr;
  engine::GameObject* ExperimentStop = nullptr;
  engine::GameObject* ExperimentEnd = nullptr;
  engine::GameObject* CompetitionWin = nullptr;
  engine::GameObject* WorldBossWin = nullptr;
  engine::GameObject* WorldBossLoss = nullptr;
  engine::GameObject* WorldBossExit = nullptr;
  engine::GameObject* WildBossWin = nullptr;
  engine::ui::Button* btnCloseWin = nullptr;
  engine::ui::Text* GetExp = nullptr;
  // Shows the coin (item 100001).
  engine::ui::Text* GetGold = nullptr;
  engine::RectTransform* RewardRt = nullptr;
  engine::RectTransform* GridRt = nullptr;
  engine::ui::Button* btnCloseLoss = nullptr;
  RewardIconPool listRewardIcon;
  engine::ui::Text* winScore = nullptr;
  engine::ui::Text* winMaxScore = nullptr;
  engine::ui::Text* winWave = nullptr;
  engine::ui::Button* btnEnd = nullptr;
  engine::ui::Button* btnContinue = nullptr;
  engine::ui::Button* btnBack = nullptr;
  engine::ui::Text* failScore = nullptr;
  engine::ui::Text* failMaxScore = nullptr;
  engine::ui::Text* failWave = nullptr;
  engine::RectTransform* failGridRt = nullptr;
  RewardIconPool failRewardIcon;
  engine::ui::Button* btnfailBack = nullptr;
  engine::ui::Button* btncloseCompetition = nullptr;
  engine::ui::Image* resultImg = nullptr;
  // The arena panel's model of the player's worn skin.
  engine::Handle<engine::GameObject> playerModel;
  engine::ui::Text* resultNow = nullptr;
  engine::ui::Text* resultChan = nullptr;
  engine::ui::Image* killIcon = nullptr;
  engine::ui::Text* killVal = nullptr;
  engine::ui::Text* rankVal = nullptr;
  std::vector<engine::ui::Image*> listRankIcon;
  std::vector<engine::ui::Text*> listRankVal;
  // Argument 0 of the last open.
  int32_t StageId = 0;
  // The treasure string of the last open; empty when it had none.
  std::string treasure;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  // Also closes the battle window and drops a pending dungeon auto-continue.
  void OnClose() override;

  void ShowWinReward(const std::string& reward);
  void ShowLoss();
  // Continues a dungeon series by itself after two seconds of game time.
  engine::Routine DelayContinuue();
  // now: the player's rank after the fight, -1 when not on the leaderboard.
  void ShowCompetitionResult(bool win, int32_t now);
  void ShowWildBossReward(const std::string& reward);
  void ShowPracticeWin();
  // win chooses the headline picture.
  void ShowPracticeFail(bool win);
  bool StagePracticeBegin(const std::string& code, int32_t arg);
  bool StagePracticeFinish(const std::string& code, const NotifierManager::Args& args);

 private:
  void BindPanels();
  // Replaces the button's listeners with the action (which plays its own
  // sound, if any) while the window lives.
  void Wire(engine::ui::Button* button, std::function<void()> action);
  [[nodiscard]] const StageCsvData* StageRow() const;
  // Opens the main window and the top bar with the tab.
  void OpenMain(int32_t titleTab);
  // The continue action of the stage win and loss panels.
  void ContinueStage(bool won);
  void CheckNewChapter(const StageCsvData& row);
  void StartNextHangUpRound() const;
  void ShowWorldBossReward();
  void WildBossLoss();
  void BackToFieldBoss();
  void BackToWorldBoss();
  void ShowArenaModel();
  void ShowPracticeTexts(engine::ui::Text* wave, engine::ui::Text* score, engine::ui::Text* maxScore);
  void BackToPractice(int32_t titleTab);

  engine::ui::Image* failHeadline_ = nullptr;
  engine::GameObject* playerIcon_ = nullptr;
  engine::GameObject* rankRewardGroup_ = nullptr;
  engine::RectTransform* wildRewardRt_ = nullptr;
  engine::RectTransform* wildGridRt_ = nullptr;
  engine::ui::Button* btnWildBossBack_ = nullptr;
};

#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "battle/result/FightResultArenaPanel.h"
#include "battle/result/FightResultBossPanels.h"
#include "battle/result/FightResultPracticePanels.h"
#include "battle/result/FightResultStagePanels.h"
#include "battle/result/FightResultState.h"
#include "ui/windows/Window.h"

// The screen that closes every fight (window 13). Opened with [stage id,
// result, reward string or arena rank, treasure string], it shows the one of
// its nine panels that fits the outcome, fills it, and its buttons lead back
// to the window the fight was started from, on to the next fight of a dungeon
// series or practice, or leave the hang-up loop running. Leaving it always
// closes the battle window too. The window reads the arguments into its
// state (FightResultState), keeps the observers and picks the panels; the
// stage, practice, arena and boss panels are classes of their own that bind
// and own their controls. Made once by the window manager and kept for the
// run: panels, icon pools and the arena model persist between fights. Main
// thread only.
class FightResultWindow : public Window {
 public:
  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  // Also closes the battle window and drops a pending dungeon auto-continue.
  void OnClose() override;

  bool StagePracticeBegin(const std::string& code, int32_t arg);
  bool StagePracticeFinish(const std::string& code, const NotifierManager::Args& args);

  // The opening's state and the panels, as the screen's tests look at them.
  [[nodiscard]] const FightResultState& State() const { return state_; }
  [[nodiscard]] const FightResultStagePanels& Stage() const { return stage_; }
  [[nodiscard]] const FightResultPracticePanels& Practice() const { return practice_; }
  [[nodiscard]] const FightResultArenaPanel& Arena() const { return arena_; }
  [[nodiscard]] const FightResultBossPanels& Boss() const { return boss_; }

 private:
  FightResultState state_;
  FightResultStagePanels stage_{*this, state_};
  FightResultPracticePanels practice_{*this, state_};
  FightResultArenaPanel arena_{*this};
  FightResultBossPanels boss_{*this, state_, stage_};
};

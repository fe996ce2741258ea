#pragma once

#include <string>

#include "battle/result/RewardIconPool.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PanelBinder;
class StageCsvData;
class Window;
struct FightResultState;

// The result screen's stage panels ("Center/FightWin" and
// "Center/FightLoss"): a won stage with its experience, coin, rewards and
// treasure, a lost one, and where their buttons lead for each stage kind
// (the chapter, the tower, the bosses, the practice, the treasure hunt, the
// next fight of a dungeon series or of the hang-up loop). The screen owns
// them; they bind and own their controls (Parts).
// Touches: its Parts; the state's stage id and treasure; the battle
// manager's series; the store's adventure record (a new chapter); the
// screen's window manager, routines, shown flag and close. Main thread.
class FightResultStagePanels {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> FightWin;
    engine::Handle<engine::GameObject> FightLoss;
    engine::Handle<engine::ui::Button> btnCloseWin;
    engine::Handle<engine::ui::Text> GetExp;
    // Shows the coin (item 100001).
    engine::Handle<engine::ui::Text> GetGold;
    engine::Handle<engine::RectTransform> RewardRt;
    engine::Handle<engine::RectTransform> GridRt;
    engine::Handle<engine::ui::Button> btnCloseLoss;
    RewardIconPool listRewardIcon;
  };

  FightResultStagePanels(Window& owner, const FightResultState& state) : owner_(owner), state_(state) {}
  FightResultStagePanels(const FightResultStagePanels&) = delete;
  FightResultStagePanels& operator=(const FightResultStagePanels&) = delete;

  // center: the look-ups below "Center".
  void Bind(PanelBinder center);
  void SetShown(bool win, bool loss);
  void ShowWinReward(const std::string& reward);
  void ShowLoss();
  // Continues a dungeon series by itself after two seconds of game time.
  engine::Routine DelayContinuue();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  // The continue action of the win and loss panels.
  void ContinueStage(bool won);
  void CheckNewChapter(const StageCsvData& row);
  void StartNextHangUpRound() const;

  Window& owner_;
  const FightResultState& state_;
  Parts parts_;
};

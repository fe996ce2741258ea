#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class FightResultStagePanels;
class PanelBinder;
class Window;
struct FightResultState;

// The result screen's boss panels: the world boss's win, loss and exit
// ("Center/WorldBossWin|Loss|Exit", the win with its participation and rank
// rewards) and the wild boss's win with its reward ("Center/WildBossWin");
// a lost wild-boss fight shows the stage loss panel. All lead back to their
// boss. The screen owns them; they bind and own their controls (Parts).
// Touches: its Parts; the state's stage id; the stage loss panel's button;
// the store's world-boss and wild-boss records and the reward tables; the
// screen's window manager and close. Main thread.
class FightResultBossPanels {
 public:
  static constexpr int kRankSlots = 3;

  struct Parts {
    engine::Handle<engine::GameObject> WorldBossWin;
    engine::Handle<engine::GameObject> WorldBossLoss;
    engine::Handle<engine::GameObject> WorldBossExit;
    engine::Handle<engine::GameObject> WildBossWin;
    engine::Handle<engine::ui::Image> killIcon;
    engine::Handle<engine::ui::Text> killVal;
    engine::Handle<engine::ui::Text> rankVal;
    engine::Handle<engine::GameObject> rankRewardGroup;
    std::vector<engine::Handle<engine::ui::Image>> listRankIcon;
    std::vector<engine::Handle<engine::ui::Text>> listRankVal;
    engine::Handle<engine::ui::Button> btnWildBossBack;
    engine::Handle<engine::RectTransform> wildRewardRt;
    engine::Handle<engine::RectTransform> wildGridRt;
  };

  FightResultBossPanels(Window& owner, const FightResultState& state, FightResultStagePanels& stage)
      : owner_(owner), state_(state), stage_(stage) {}
  FightResultBossPanels(const FightResultBossPanels&) = delete;
  FightResultBossPanels& operator=(const FightResultBossPanels&) = delete;

  // center: the look-ups below "Center".
  void Bind(PanelBinder center);
  void SetShown(bool worldWin, bool worldExit, bool worldLoss, bool wildWin);
  void ShowWorldBossReward();
  void ShowWildBossReward(const std::string& reward);
  void WildBossLoss();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void BackToFieldBoss();
  void BackToWorldBoss();

  Window& owner_;
  const FightResultState& state_;
  FightResultStagePanels& stage_;
  Parts parts_;
};

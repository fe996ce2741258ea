#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class PanelBinder;
class Window;

// The result screen's arena panel ("Center/CompetitionWin"): the player's
// model in the worn skin, the new rank and its change, and the way back to
// the arena. The screen owns it; it binds and owns its controls and the
// model (Parts).
// Touches: its Parts; the battle manager's arena rank, which leaving sets;
// the screen's window manager and close. Main thread.
class FightResultArenaPanel {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> CompetitionWin;
    engine::Handle<engine::ui::Button> btncloseCompetition;
    engine::Handle<engine::ui::Image> resultImg;
    engine::Handle<engine::GameObject> playerIcon;
    // The model of the player's worn skin.
    engine::Handle<engine::GameObject> playerModel;
    engine::Handle<engine::ui::Text> resultNow;
    engine::Handle<engine::ui::Text> resultChan;
  };

  explicit FightResultArenaPanel(Window& owner) : owner_(owner) {}
  FightResultArenaPanel(const FightResultArenaPanel&) = delete;
  FightResultArenaPanel& operator=(const FightResultArenaPanel&) = delete;

  // panel: the look-ups below "Center/CompetitionWin".
  void Bind(PanelBinder panel);
  void SetShown(bool shown);
  // now: the player's rank after the fight, -1 when not on the leaderboard.
  void ShowCompetitionResult(bool win, int32_t now);

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ShowArenaModel();

  Window& owner_;
  Parts parts_;
};

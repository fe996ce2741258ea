#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}
class PanelBinder;

// The main screen's indicators on its buttons: the red dots (notice, mail,
// tasks, achievements, recharge, sign-in, month and year cards), the lock
// marks of the features not yet open and the world-boss countdown on its
// button. The screen owns them and says when to redraw which; they bind and
// own their marks (Parts).
// Touches: its Parts; the store's records the dots and locks read and the
// server clock. Main thread.
class MainIndicators {
 public:
  struct Parts {
    engine::Handle<engine::GameObject> dotNotice;
    engine::Handle<engine::GameObject> dotMail;
    engine::Handle<engine::GameObject> dotTask;
    engine::Handle<engine::GameObject> dotAchievement;
    engine::Handle<engine::GameObject> dotRecharge;
    engine::Handle<engine::GameObject> dotSign;
    engine::Handle<engine::GameObject> dotMonth;
    engine::Handle<engine::GameObject> dotYear;
    engine::Handle<engine::GameObject> lockInstance;
    engine::Handle<engine::GameObject> lockFight3;
    engine::Handle<engine::GameObject> lockWorldBoss;
    engine::Handle<engine::GameObject> lockTower;
    engine::Handle<engine::GameObject> lockPVP;
    engine::Handle<engine::GameObject> bossOpen;
    engine::Handle<engine::ui::Text> bossTitle;
    engine::Handle<engine::ui::Text> bossValue;
    engine::Handle<engine::GameObject> bossEffect;
  };

  MainIndicators() = default;
  MainIndicators(const MainIndicators&) = delete;
  MainIndicators& operator=(const MainIndicators&) = delete;

  // screen: the look-ups below the screen's root.
  void Bind(PanelBinder screen);
  void ShowLocks();
  void ShowNotice();
  void ShowMail();
  // A mail has come: its dot shows before the mail list says more.
  void ShowNewMail();
  void ShowTasks();
  void ShowCharge();
  void ShowSign();
  void ShowCards();
  void HideBoss();
  // The world-boss countdown as the server clock stands.
  void ShowBoss();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  Parts parts_;
};

#pragma once

#include <functional>

class IFightWindow;

// Where the battle manager reaches what lives in later layers or is not its
// own. A slot left empty falls back as noted, so the manager runs alone in
// tests. Main thread.
struct FightManagerHooks {
  // The battle window when it has been created; empty: the window manager's
  // window 12, when it implements IFightWindow.
  std::function<IFightWindow*()> fightWindow;
  // Whether the result window exists and is shown; empty: asks the window
  // manager about window 13.
  std::function<bool()> resultWindowShown;
  // Whether the player's month and year cards run; empty: DataHelper's
  // IsMonthCard and IsYearCard.
  std::function<bool()> isMonthCard;
  std::function<bool()> isYearCard;
};

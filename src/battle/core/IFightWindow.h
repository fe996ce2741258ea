#pragma once

#include <cstdint>

// What the battle manager tells the battle window: the end of a fight and,
// once a second, the fight time left. The battle window implements it; the
// manager finds it as the window manager's battle window (12). Main thread.
class IFightWindow {
 public:
  virtual ~IFightWindow() = default;
  virtual void FightWin() = 0;
  virtual void FightFail() = 0;
  virtual void ShowFightTime(int32_t seconds) = 0;
};

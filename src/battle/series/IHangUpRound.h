#pragma once

// The hang-up window's next round (HangUpWindow.NextRound), started by the
// result window after a won or lost adventure while hanging up. The hang-up
// window implements it. Main thread.
class IHangUpRound {
 public:
  virtual ~IHangUpRound() = default;
  virtual void NextRound() = 0;
};

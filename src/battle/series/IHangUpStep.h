#pragma once

// The item popup's hang-up step (BagPopupWindow.HangUp): it checks the runs
// left and its own settings, then starts the next run of the adventure loop.
// The item popup implements it; the series reaches it through the window
// manager while the popup is shown. Main thread.
class IHangUpStep {
 public:
  virtual ~IHangUpStep() = default;
  virtual void HangUp() = 0;
};

#pragma once

#include <cstdint>

class BagPopupWindow;
class PopupSynthesisPanel;

// The item popup's automatic-adventure mode: the count of extra automatic
// runs of an adventure stage on the synthesis panel, and the loop step after
// each automatic fight. Only the hidden developer modes open it. The popup
// owns it and keeps the observer of a single run's begin; the stage, the
// continuation and the chosen count are the popup's. Main thread.
class PopupAutoAdventureMode {
 public:
  PopupAutoAdventureMode(BagPopupWindow& owner, PopupSynthesisPanel& panel) : owner_(owner), panel_(panel) {}
  PopupAutoAdventureMode(const PopupAutoAdventureMode&) = delete;
  PopupAutoAdventureMode& operator=(const PopupAutoAdventureMode&) = delete;

  void Show();
  // Hands the chosen count to the battle manager; true when no extra run is
  // wanted, so a single run must begin through the server.
  [[nodiscard]] bool Arm();
  // Asks the server to begin the single run.
  void BeginOne();
  // Starts the extra runs: the loop step at once in the Eggshell mode, else
  // the continuation, then the popup closes.
  void Continue();
  // The single run's stage record has come: every window closes and the fight opens.
  void Fight(int32_t stageKey);
  void HangUp();

 private:
  void StartChooser();
  void Confirm();

  BagPopupWindow& owner_;
  PopupSynthesisPanel& panel_;
};

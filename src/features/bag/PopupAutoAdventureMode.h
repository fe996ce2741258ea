#pragma once

#include <cstdint>
#include <functional>
#include <utility>

class PopupSynthesisPanel;
class Window;
struct BagPopupState;

// The item popup's automatic-adventure mode: the count of extra automatic
// runs of an adventure stage on the synthesis panel, and the loop step after
// each automatic fight. Only the hidden developer modes open it. The popup
// owns it and keeps the observer of a single run's begin; the mode has no
// controls of its own.
// Touches: the state's stage, continuation and challenge count, and the
// largest and chosen counts it writes; the synthesis panel (its card,
// chooser, name and type texts and confirm button); the battle manager's
// automatic runs; the popup's window manager, its shown flag, its close and
// its confirmation (confirm). Main thread.
class PopupAutoAdventureMode {
 public:
  // The largest count of extra automatic adventure runs, and in the Eggshell mode.
  static constexpr int32_t kAutoRunsMax = 399;
  static constexpr int32_t kAutoRunsMaxEggshell = 9999;

  // confirm: the popup's AutoAdventure, which the confirm button runs.
  PopupAutoAdventureMode(Window& owner, BagPopupState& state, PopupSynthesisPanel& panel,
                         std::function<void()> confirm)
      : owner_(owner), state_(state), panel_(panel), confirm_(std::move(confirm)) {}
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

  Window& owner_;
  BagPopupState& state_;
  PopupSynthesisPanel& panel_;
  std::function<void()> confirm_;
};

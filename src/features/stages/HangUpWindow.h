#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ObserverToken.h"
#include "battle/series/IHangUpRound.h"
#include "engine/Handle.h"
#include "features/stages/HangUpRules.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Dropdown;
class Slider;
class Text;
}  // namespace engine::ui

// The hang-up window (window 72): repeats one adventure stage on its own.
// The settings view ("Set") chooses the repeat count, the card-gated
// automatic decomposition and buff use and the buff item of each kind; Begin
// saves them and starts the first run. From the first begin reply on, the
// running view ("Tips") counts the follow-up runs while the window stays
// open behind the battle; the result screen calls NextRound after each
// adventure fight, which starts the next run until the count is reached, the
// bag is full or the player quits. Opened by the chapter window with the
// stage id; made once by the window manager and kept. Main thread only.
//
// The begin reply of each run is awaited by a one-shot observer that
// outlives the window's closing, so a run already asked for still opens its
// battle after a Quit; once another adventure begin is sent before its reply
// came, it answers no reply any more.
class HangUpWindow : public Window, public IHangUpRound {
 public:
  static constexpr int32_t kDefaultStage = 1001;
  static constexpr float kBuffRowHeight = 50;
  static constexpr const char* kDecomposeCardTip = "月卡可使用自动分解装备功能";
  static constexpr const char* kBuffCardTip = "年卡可使用自动使用增益符功能";
  static constexpr const char* kFinishedTip = "挂机已结束";
  static constexpr const char* kNoItem = "无";

  int32_t stageId = kDefaultStage;
  int32_t doneCount = 0;
  int32_t chooseCount = 1;
  int32_t autoexp = 0;
  int32_t autodrop = 0;
  int32_t autocoin = 0;
  int32_t autospeed = 0;

  engine::Handle<engine::GameObject> Set;
  engine::Handle<engine::GameObject> Tips;
  engine::Handle<engine::ui::Slider> AutoDecompose;
  engine::Handle<engine::ui::Slider> AutoUseBuff;
  engine::Handle<engine::ui::Dropdown> ExpBuff;
  engine::Handle<engine::ui::Dropdown> DropBuff;
  engine::Handle<engine::ui::Dropdown> CoinBuff;
  engine::Handle<engine::ui::Dropdown> SpeedBuff;
  engine::Handle<engine::ui::Text> hangTime;
  engine::Handle<engine::ui::Slider> chooseVal;
  engine::Handle<engine::ui::Button> btnAdd;
  engine::Handle<engine::ui::Button> btnReduce;
  engine::Handle<engine::ui::Button> btnSave;
  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Text> doneTimes;
  engine::Handle<engine::ui::Button> btnQuit;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void EnterHangUp();
  void Decompose();
  void UseBuff();
  void NextRound() override;
  // The one-shot observers of the first and the later begin replies; never
  // report the event handled.
  bool StageAdventureBegin(const std::string& code, int32_t key);
  bool NextStageAdventureBegin(const std::string& code, int32_t key);

 private:
  // One buff drop-down: its kind, its choice field and the ids it offers.
  struct BuffChooser {
    HangUpRules::BuffKind kind;
    engine::Handle<engine::ui::Dropdown>* dropdown;
    int32_t* choice;
    std::vector<int32_t> held;
  };

  void BindSettings();
  void OnBegin();
  void OnToggle(engine::ui::Slider* toggle, bool (*hasCard)(), const char* tip);
  void ShowCount();
  void ShowBuffChooser(BuffChooser& chooser, int32_t savedId);
  // Sends the begin request of a run, the reply awaited by observer.
  void SendRun(bool (HangUpWindow::*observer)(const std::string&, int32_t));
  void DropPendingBegin();
  [[nodiscard]] bool OwnReply() const;
  // Closes every other window and opens the battle on the record of key.
  void OpenRun(int32_t key);
  [[nodiscard]] int32_t CountMax() const;

  std::array<BuffChooser, 4> buffChoosers_{};
  ObserverToken pendingBegin_;
  bool beginPending_ = false;
  uint64_t pendingTicket_ = 0;
};

#pragma once

#include <cstdint>
#include <string>

#include "app/NotifierManager.h"
#include "battle/result/RewardIconPool.h"
#include "data/records/StageSvrData.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class StageCsvData;
class Table;

// The practice stages (window 56): one tab per difficulty with its best
// score, the stage to fight next and its drops, and Start, or Continue and
// Settle while a run of the shown difficulty is open. The begin reply opens
// the battle with the practice record; the settle reply opens the result
// screen. Opened by the main screen's practice button and by the result
// screen after a practice fight; an open run always shows its own
// difficulty, and with no run open every tab offers its own first stage.
// Closing hands the top bar back to the main screen, as the other stage
// windows do. Made once by the window manager and kept; main thread only.
class ExperimentWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 16;
  static constexpr const char* kNoneLeftTip = "今日已无挑战次数";
  static constexpr const char* kPassedTip = "已通关";

  // The difficulty shown; 0 while opening, so the one asked for is drawn.
  int32_t winType = 0;
  // The record drawn: the stored one, or a fresh one while none is stored.
  StageSvrData stageSvr;
  const StageCsvData* shownStage = nullptr;
  bool passed = false;
  RewardIconPool listDrop{"ExperimentWindow"};

  engine::Handle<engine::ui::Button> btnClose;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<engine::ui::Button> btnStart;
  engine::Handle<engine::ui::Button> btnEnd;
  engine::Handle<engine::ui::Button> btnContinue;
  engine::Handle<engine::ui::Text> Score;
  engine::Handle<engine::RectTransform> dropGrid;
  engine::Handle<Table> tabs;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  void SetTeamBtnState() {}

  bool StagePracticeBegin(const std::string& code, int32_t stageId);
  bool StagePracticeFinish(const std::string& code, const NotifierManager::Args& args);

 private:
  void ChangeTab(int32_t index);
  void ShowStage();
  void ShowDrops();
  void OnStart();
  void OnContinue();
  void BeginShownStage();

  // The template's drop grid height, kept for the drawings that need no more.
  float baseGridHeight_ = 0;
};

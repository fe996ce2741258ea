#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotifierManager.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "ui/windows/Window.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class Table;
class TaskElement;
class TaskSvrData;

// The daily and weekly tasks (window 30): a tab of task rows with their
// progress and claim buttons, the task points, the once-a-day reset of the
// daily tasks and the way to the score exchange. Claims and resets go to the
// server; the task listener's events redraw the tab. Made once by the window
// manager and kept; opened by the main screen. Main thread only.
class TaskWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 8;
  static constexpr int32_t kResetUsedText = 10115;
  static constexpr const char* kRowTemplate = "UI/Element/c_TaskElement";

  // The tab shown (1 daily, 2 weekly); 0 right after opening, so the first
  // selection always draws.
  int32_t winType = 0;
  std::vector<engine::Handle<TaskElement>> listTaskElement;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnReset;
  engine::Handle<engine::ui::Button> btnExchange;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<Table> gridLabel;
  engine::Handle<engine::ui::Text> scoreValue;
  engine::Handle<engine::RectTransform> content;
  engine::Handle<engine::RectTransform> list;

  void OnCreate(const WindowArgs& args) override;
  void OnOpen(const WindowArgs& args) override;
  void OnClose() override;

  void ShowWinData();
  bool GetTaskUpdate(const std::string& code, const NotifierManager::Args& args);
  bool UserBasePropUpdate(const std::string& code, const NotifierManager::Args& args);

 private:
  void ChangeTab(int32_t index);
  void ShowScore();
  void ShowList(std::vector<TaskSvrData*> tasks);
  void OnReset();
};

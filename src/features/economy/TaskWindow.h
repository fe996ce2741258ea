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
class ScrollListView;
class Table;
class TaskElement;
class TaskSvrData;

// The daily and weekly tasks (window 30): a tab of task rows with their
// progress and claim buttons, the task points, the once-a-day reset of the
// daily tasks and the way to the score exchange. Claims and resets go to the
// server; the task listener's events redraw the tab. The rows are a
// virtualised list: rows only for the tasks on screen. Made once by the
// window manager and kept; opened by the main screen. Main thread only.
class TaskWindow : public Window {
 public:
  static constexpr int32_t kHelpRow = 8;
  static constexpr int32_t kResetUsedText = 10115;
  static constexpr const char* kRowTemplate = "UI/Element/c_TaskElement";
  // The row template's size.
  static constexpr engine::Vector2 kRowSize{680, 140};

  // The tab shown (1 daily, 2 weekly); 0 right after opening, so the first
  // selection always draws.
  int32_t winType = 0;
  // The tab's tasks as last drawn, in list order (the store's records).
  std::vector<TaskSvrData*> listTaskData;

  engine::Handle<engine::ui::Button> btnBack;
  engine::Handle<engine::ui::Button> btnReset;
  engine::Handle<engine::ui::Button> btnExchange;
  engine::Handle<engine::ui::Button> btnHelp;
  engine::Handle<Table> gridLabel;
  engine::Handle<engine::ui::Text> scoreValue;
  engine::Handle<engine::RectTransform> content;
  // The rows' list; its content is content.
  engine::Handle<ScrollListView> taskList;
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

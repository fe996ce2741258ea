/*
 * Shows one tab of tasks at a time, rebuilt from the data store. Opening, switching tabs and task
 * events lead to ShowWinData, which picks the tab's records and passes them to ShowList to
 * refresh, sort and bind. winType holds the current tab and decides both the filter and whether
 * the reset button shows. listTaskData holds the sorted records that the row callback reads by
 * index, so it has to be replaced before a new adapter is bound.
 */
#include "features/economy/TaskWindow.h"

#include <algorithm>

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/TaskCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/TaskElement.h"
#include "features/economy/TaskRules.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/lists/RowAdapter.h"
#include "ui/lists/ScrollListView.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/WindowManager.h"

namespace {

WindowManager& Windows() { return *WindowManager::GetSingleton(); }

}  // namespace

void TaskWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Bottom/btn_Back");
  btnReset = Bind<engine::ui::Button>("Bottom/btn_Reset");
  btnExchange = Bind<engine::ui::Button>("Bottom/btn_Exchange");
  btnHelp = Bind<engine::ui::Button>("Center/btnHelp");
  gridLabel = Bind<Table>("Center/List/grid_Label");
  scoreValue = Bind<engine::ui::Text>("Center/List/Score/Value");
  content = Bind<engine::RectTransform>("Center/List/scroll_TaskElement/Viewport/Content");
  taskList = Bind<ScrollListView>("Center/List/scroll_TaskElement");
  list = Bind<engine::RectTransform>("Center/List");

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnExchange.Get(), *this, eSEType::ui_Button01,
                     [] { Windows().OpenWindow(WindowID::ExchangeWindow, {}); });
  ControlSteps::Wire(btnReset.Get(), *this, eSEType::ui_Button01, [this] { OnReset(); });
  // OnOpen relies on this callback: when the tab strip exists, it only selects a tab there and
  // does not call ChangeTab itself.
  if (Table* tabs = gridLabel.Get()) tabs->changeTab = [this](int32_t index) { ChangeTab(index); };
  // Taller screens than the reference get a longer list.
  GrowWithScreen(list.Get());
}

void TaskWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  // Updates and claimed rewards share one handler, so both rebuild the tab in the same way.
  Observers().Add(GameEmailEvents::GetTaskUpdate, this, &TaskWindow::GetTaskUpdate);
  Observers().Add(GameEmailEvents::GetTaskReward, this, &TaskWindow::GetTaskUpdate);
  Observers().Add(UserInfoEvents::UserBasePropUpdate, this, &TaskWindow::UserBasePropUpdate);
  // Must come before the tab is selected. The window is kept between openings, so after closing on
  // tab 1 and reopening on tab 1, ChangeTab would otherwise return early and leave the old rows.
  winType = 0;
  const int32_t tab = ControlSteps::FirstInt(args, TaskRules::kDailyTab);
  if (Table* tabs = gridLabel.Get()) {
    tabs->SetTabIndex(tab, false);
  } else {
    // Without a tab strip the list is drawn directly, so the window still shows its tasks.
    ChangeTab(tab);
  }
}

void TaskWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void TaskWindow::ChangeTab(int32_t index) {
  // Choosing the tab already shown changes nothing, so the list keeps its scroll position.
  if (index == winType) return;
  winType = index;
  ShowWinData();
}

bool TaskWindow::GetTaskUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // The developer mode's jump routines live in the rows: a redraw would end
  // them.
  if (!GameSettings::Eggshell()) ShowWinData();
  return false;
}

bool TaskWindow::UserBasePropUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  // Only the score text is rewritten; the rows, their scroll position and any running jump routine
  // are left alone.
  ShowScore();
  return false;
}

void TaskWindow::ShowScore() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ControlSteps::SetText(scoreValue.Get(), std::to_string(user ? user->score : 0));
}

void TaskWindow::ShowWinData() {
  // Each full redraw returns the content to its origin, so a task event also moves a scrolled list
  // back to its start.
  if (engine::RectTransform* rows = content.Get()) rows->SetAnchoredPosition({0, 0});
  ShowScore();
  if (btnReset) ControlSteps::SetActive(&btnReset->GetGameObject(), winType == TaskRules::kDailyTab);
  // Stays empty when the store has no list. ShowList still runs then, so an adapter with no rows
  // replaces the previous one.
  std::vector<TaskSvrData*> tasks;
  if (const auto stored = DataManager::GetList<TaskSvrData>()) {
    for (TaskSvrData* task : *stored) {
      // Records without a table row are dropped here, which is why ShowList and its rows can use
      // TaskCsv without checking it.
      if (task->TaskCsv && task->TaskCsv->taskType == winType) tasks.push_back(task);
    }
  }
  ShowList(std::move(tasks));
}

void TaskWindow::ShowList(std::vector<TaskSvrData*> tasks) {
  // Item tasks take their status from the pieces held now, written into the
  // stored records so that every reader agrees, before a pure sort.
  if (tasks.size() > 1) {
    for (TaskSvrData* task : tasks) {
      const int32_t target = TaskRules::TargetItem(*task->TaskCsv);
      // With a goal of 20, holding 25 pieces gives the finished status and 15 gives in progress.
      // The comparison in the sort reads Status, so these writes have to be complete before it
      // starts.
      task->Status = TaskRules::EvaluatedStatus(*task, *task->TaskCsv, target ? DataAPI::GetCsvItemCount(target) : 0);
    }
  }
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const TaskSvrData* a, const TaskSvrData* b) { return TaskRules::ListsBefore(*a, *b); });
  // Stored even when the list control is absent, so listTaskData matches the latest records either
  // way.
  listTaskData = std::move(tasks);
  ScrollListView* list = taskList.Get();
  if (!list) return;
  // The row callback reads listTaskData when a row is drawn, not a copy made now. The row count
  // comes from the same vector, so the indexes stay valid only while the vector and the adapter
  // are replaced together.
  list->BindAdapter(std::make_shared<RowAdapter<TaskElement>>(
      static_cast<int>(listTaskData.size()), kRowSize, kRowTemplate, "TaskWindow",
      [this](TaskElement& row, int index) { row.ShowTask(*listTaskData[static_cast<std::size_t>(index)]); }));
}

void TaskWindow::OnReset() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // A reset already used ends in a tip. Without a user record the check is passed over and the
  // reset dialog opens.
  if (user && user->DailyTaskReset > 0) {
    Windows().ShowTips(Localization::GetText(kResetUsedText, ""));
    return;
  }
  // The request is sent from the callback given to the dialog, not from this method.
  Windows().OpenResetTask([] { NetAPI::TaskReset(); }, {});
}

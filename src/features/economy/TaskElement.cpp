/*
 * Draws one task row, sends its claim request and runs the jump routine. ShowTask keeps the task's
 * id, gets the values to display from TaskRules::ViewOf and puts them into the bound controls. The
 * button callbacks are wired once and read that id later, so they act on the task the row shows at
 * that time. The jump routine reports its runs one after another through NetAPI, then draws the
 * row again from the store.
 */
#include "features/economy/TaskElement.h"

#include <string>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/economy/TaskRules.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr float kFirstWait = 0.1f;
constexpr float kRedrawWait = 0.5f;
constexpr int32_t kSimpleDifficulty = 1;

}  // namespace

void TaskElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

// Called from both OnCreate and ShowTask, so the controls are bound whichever runs first, and
// found_ keeps the buttons from being wired twice. The copy constructor copies only the Element
// base, so a clone starts with found_ false and binds its own controls.
void TaskElement::FindControls() {
  if (found_) return;
  found_ = true;
  btnGet = Bind<engine::ui::Button>("offset/btnGet");
  btnGetText = Bind<engine::ui::Text>("offset/btnGet/Text");
  if (engine::GameObject* mark = BindObject("offset/hadGet")) hadGet = mark;
  slider = Bind<engine::ui::Slider>("offset/Slider");
  sliderText = Bind<engine::ui::Text>("offset/Slider/txt_Value");
  txtName = Bind<engine::ui::Text>("offset/txtName");
  icon = Bind<PropElement>("offset/Icon/c_PropElement");
  btnJump = Bind<engine::ui::Button>("offset/btnJump");
  ControlSteps::Wire(btnGet.Get(), *this, eSEType::ui_Button01, [this] {
    // The id is 0 until a task has been shown; a tap before that sends nothing.
    if (taskId_ != 0) NetAPI::GetTaskReward(taskId_);
  });
  ControlSteps::Wire(btnJump.Get(), *this, eSEType::ui_Button01, [this] { StartRoutine(BeginMonster()); });
}

void TaskElement::ShowTask(const TaskSvrData& task) {
  FindControls();
  TaskSvr = &task;
  taskId_ = task.Id;
  const TaskCsvData* row = task.TaskCsv;
  if (!row) return;
  const int32_t target = TaskRules::TargetItem(*row);
  // The held count is looked up only when the task names an item; other tasks pass 0, which ViewOf
  // does not use.
  const TaskRules::RowView view =
      TaskRules::ViewOf(task, *row, target != 0 ? DataAPI::GetCsvItemCount(target) : 0, GameSettings::Eggshell());
  if (btnGet) ControlSteps::SetActive(&btnGet->GetGameObject(), view.claimable);
  ControlSteps::SetActive(hadGet.Get(), view.done);
  ControlSteps::SetText(sliderText.Get(), view.progressText);
  if (engine::ui::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(view.bar);
  SetFill(view.fill);
  ControlSteps::SetText(txtName.Get(), row->desc);
  if (PropElement* reward = icon.Get()) {
    // Cleared first, since a pooled row may now show a task without a reward and must not keep the
    // earlier icon.
    reward->ShowEmpty();
    if (!row->items.empty() && !row->items.front().empty()) {
      const std::vector<int32_t>& cell = row->items.front();
      // Only the first reward is drawn. A cell holding a single number passes 0 as its second
      // value.
      reward->ShowGetDrop(cell[0], cell.size() > 1 ? cell[1] : 0, 0, {.showinfo = true});
    }
  }
  ControlSteps::SetText(btnGetText.Get(), view.claimLabel);
  if (btnJump) ControlSteps::SetActive(&btnJump->GetGameObject(), view.jump);
}

// The sprite belongs to the image on the slider's fill rectangle. If the slider, its fill or the
// image is absent, the row keeps its look and nothing fails.
void TaskElement::SetFill(const char* spriteName) {
  engine::ui::Slider* bar = slider.Get();
  engine::RectTransform* fill = bar ? bar->FillRect() : nullptr;
  engine::ui::Image* image = fill ? fill->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
  if (!image) return;
  image->SetSprite(ResourceManager::GetSingleton()->GetSprite("main", spriteName));
}

engine::Routine TaskElement::BeginMonster() {
  co_await engine::WaitForSeconds(kFirstWait);
  const TaskSvrData* task = DataManager::Get<TaskSvrData>(RecordKey::Int(taskId_));
  const TaskCsvData* row = task ? task->TaskCsv : nullptr;
  if (!row || row->targetType.empty()) co_return;
  const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(row->targetType.front()));
  if (!monster) {
    engine::Log::Warning("TaskElement: task " + std::to_string(taskId_) + " names monster " +
                         std::to_string(row->targetType.front()) + ", which the monster table lacks");
    co_return;
  }
  // What the loop needs is reduced to plain numbers here, so the task, row and monster pointers
  // are not used again after the waits, during which the store may change.
  const int32_t stageId = TaskRules::JumpStageId(monster->chapter, monster->stage);
  const int32_t fights = GlobalData::GetFightTimes();
  // A goal of 12 with 5 fights a run gives 3 runs, each waiting 13 seconds before its report.
  const int32_t runs = TaskRules::JumpRuns(row->totalProgress, fights);
  for (int32_t run = 0; run < runs; ++run) {
    NetAPI::BeginAdventure(stageId, kSimpleDifficulty, fights);
    co_await engine::WaitForSeconds(TaskRules::JumpRunSeconds(fights));
    // Fetched anew in each run, after the wait, because the report passes back this record's event
    // type, continuNums and randomCode. Without the record the whole routine stops, and the final
    // redraw is skipped too.
    const auto* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
    if (!adventure) co_return;
    const bool randomEvent = adventure->randomEventType == 1 || adventure->randomEventType == 2;
    NetAPI::EndAdventure(stageId, true, 0, randomEvent, adventure->continuNums, 0, adventure->randomCode);
  }
  co_await engine::WaitForSeconds(kRedrawWait);
  // Draws whatever the store holds half a second after the last report; if the task is no longer
  // there, the row stays as it was.
  if (const TaskSvrData* again = DataManager::Get<TaskSvrData>(RecordKey::Int(taskId_))) ShowTask(*again);
}

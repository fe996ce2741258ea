/*
 * Draws one achievement by handing its ViewOf result to the shared base parts, and adds a rule
 * text and a claim button of its own.
 */
#include "features/economy/AchievementElement.h"

#include <string>

#include "data/tables/TaskCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/economy/AchievementRules.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

void AchievementElement::FindOwnParts() {
  txtRule = Bind<engine::ui::Text>("offset/txt_Rule");
  btnGet = Bind<engine::ui::Button>("offset/State/Receive/btn_Get");
  // The callback reads taskCsv at the time of the click, so a pooled row wired once claims the
  // achievement it shows now, not the one it showed first.
  ControlSteps::Wire(btnGet.Get(), *this, eSEType::ui_Button01, [this] {
    if (taskCsv) NetAPI::GetTaskReward(taskCsv->Id);
  });
}

void AchievementElement::ShowData(const TaskCsvData& row, const TaskSvrData* record) {
  FindParts();
  taskCsv = &row;
  ShowHead(row.Name, row.Icon);
  // Works on a copy because the table row is const; each '$' becomes a line break, so "a$b" shows
  // on two lines.
  std::string rule = row.desc;
  for (char& c : rule) {
    if (c == '$') c = '\n';
  }
  ControlSteps::SetText(txtRule.Get(), rule);
  const AchievementRules::RowView view = AchievementRules::ViewOf(row, record);
  ShowBar(view.bar, view.progressText, view.fill);
  ShowState(view.claim, view.finished, view.unfinished, view.time);
}

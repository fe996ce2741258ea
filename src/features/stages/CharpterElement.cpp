/*
 * Draws one stage of a chapter into a reusable cell and takes part in the window's single
 * selection. ShowCharpter fills the cell from the stage row and its first monster, then compares
 * the stage with the one to preselect. Both a match and a tap report to the owner window, which
 * clears the previous cell's mark while this cell sets its own.
 */
#include "features/stages/CharpterElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterWindow.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kBossMonsterType = 2;
constexpr const char* kMonsterPictureFolder = "Art/Handbook/";

}  // namespace

void CharpterElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void CharpterElement::FindControls() {
  // Also called by ShowCharpter, so a cell is usable even if OnCreate hasn't run yet; the flag
  // keeps the click from being wired twice.
  if (found_) return;
  found_ = true;
  charpter = Bind<engine::ui::Text>("charpter");
  monsterName = Bind<engine::ui::Text>("monsterName");
  monsterLv = Bind<engine::ui::Text>("monsterLv");
  Icon = Bind<engine::ui::Image>("Icon");
  imgNew = BindObject("imgNew");
  imgBoss = BindObject("imgBoss");
  Select = BindObject("Select");
  btnClick = Bind<engine::ui::Button>("btnClick");
  ControlSteps::Wire(btnClick.Get(), *this, eSEType::ui_Button01, [this] {
    // The owner is read at tap time because the window sets it only after the cell has been made.
    if (CharpterWindow* window = owner.Get()) window->SetSelect(this);
    SetSelectMark(true);
  });
}

void CharpterElement::SetSelectMark(bool shown) { ControlSteps::SetActive(Select.Get(), shown); }

void CharpterElement::ShowCharpter(const StageCsvData& stageCsvData, int32_t jump) {
  FindControls();
  StageCsv = &stageCsvData;
  // A reused cell may still carry the mark of an earlier drawing; it is set again below only on a
  // match.
  SetSelectMark(false);
  ControlSteps::SetText(charpter.Get(), std::to_string(stageCsvData.stage));
  const MonsterCsvData* monster =
      stageCsvData.monster.empty() ? nullptr
                                   : DataManager::Get<MonsterCsvData>(RecordKey::Int(stageCsvData.monster.front()));
  ControlSteps::SetText(monsterName.Get(), monster ? monster->Name : "");
  ControlSteps::SetText(monsterLv.Get(), monster ? std::to_string(monster->level) + "级" : "");
  if (engine::ui::Image* icon = Icon.Get()) {
    icon->SetSprite(monster ? ResourceManager::GetSingleton()->Load<engine::Sprite>(kMonsterPictureFolder + monster->Icon)
                            : nullptr);
  }
  // A stage without a monster row gets no boss mark, and its name, level and picture are emptied
  // above.
  ControlSteps::SetActive(imgBoss.Get(), monster && monster->Type == kBossMonsterType);
  ControlSteps::SetActive(imgNew.Get(), DataAPI::IsNewAdventureStage(stageCsvData.Id));

  // A jump of 205 selects stage 205 whatever is saved; a jump of 0 falls back to the saved stage.
  const int32_t target = jump >= 1 ? jump : CharpterWindow::SavedStage();
  if (stageCsvData.Id != target) return;
  SetSelectMark(true);
  if (CharpterWindow* window = owner.Get()) window->SetSelect(this);
}

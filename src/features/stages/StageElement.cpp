/*
 * Fills one chapter cell from a stage row and answers its tap. The row is remembered by ShowStage
 * and used again by OnTap, which opens the chapter window with it or shows the locked tip.
 */
#include "features/stages/StageElement.h"

#include <algorithm>
#include <string>

#include "app/Localization.h"
#include "assets/ResourceManager.h"
#include "data/DataAPI.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kStageAtlas = "stage";

}  // namespace

void StageElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void StageElement::FindControls() {
  // Both OnCreate and ShowStage come here, and whichever runs first binds; the flag keeps the
  // button from being wired twice. A clone starts with it false, because the copy constructor
  // copies only the bases, and so binds its own controls.
  if (found_) return;
  found_ = true;
  Name = Bind<engine::ui::Text>("Name");
  level = Bind<engine::ui::Text>("level");
  StageIcon = Bind<engine::ui::Image>("StageIcon");
  New = BindObject("New");
  Lock = BindObject("Lock");
  btnClick = Bind<engine::ui::Button>("btnClick");
  ControlSteps::Wire(btnClick.Get(), *this, eSEType::ui_Button01, [this] { OnTap(); });
}

void StageElement::ShowStage(const StageCsvData& stageCsv) {
  FindControls();
  stageCsvData = &stageCsv;
  ControlSteps::SetText(Name.Get(), stageCsv.chaptername);
  if (engine::ui::Image* icon = StageIcon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite(kStageAtlas, stageCsv.Icon));
  }
  // The bounds start reversed so the first stage sets both: levels 12, 10 and 15 give "等级10-15".
  int32_t lowest = 999999;
  int32_t highest = 0;
  for (const StageCsvData* stage : DataAPI::GetAllCharpterList(stageCsv.Type, stageCsv.chapter)) {
    lowest = std::min(lowest, stage->level);
    highest = std::max(highest, stage->level);
  }
  ControlSteps::SetText(level.Get(), "等级" + std::to_string(lowest) + "-" + std::to_string(highest));
  // The comparison is strict, so stage 1001 itself never carries the mark.
  ControlSteps::SetActive(New.Get(),
                            DataAPI::IsNewAdventureStage(stageCsv.Id) && stageCsv.Id > kFirstNewMarkedStage);
  ControlSteps::SetActive(Lock.Get(), !DataAPI::IsStageUnLock(stageCsv.Id));
}

void StageElement::OnTap() {
  const StageCsvData* row = stageCsvData;
  if (!row) return;
  IWindowManager& windows = Windows();
  // The lock is asked again at the tap, not taken from the mark drawn earlier.
  if (!DataAPI::IsStageUnLock(row->Id)) {
    windows.ShowTips(kLockedText);
    return;
  }
  windows.OpenWindow(WindowID::CharpterWindow, {row});
}

/*
 * Draws one drop source from a stage id and a monster id. The monster row supplies picture, name
 * and level; the stage row and the player's progress decide between the Go button and the lock
 * text. Because rows are pooled, ShowSource sets every control anew, with blanks for a missing
 * monster.
 */
#include "features/bag/MonsterSourceElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "assets/SoundTypes.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/DropSourceRules.h"
#include "ui/windows/ControlSteps.h"

void MonsterSourceElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void MonsterSourceElement::FindControls() {
  // Reached from both OnCreate and ShowSource, so the controls are bound before the first draw
  // whichever comes first, and bound once.
  if (found_) return;
  found_ = true;
  Icon = Bind<engine::ui::Image>("offset/Icon/img_Icon");
  Name = Bind<engine::ui::Text>("offset/Name/Title");
  Level = Bind<engine::ui::Text>("offset/Name/Level");
  btnGo = Bind<engine::ui::Button>("offset/btnGo");
  Lock = BindObject("offset/txtUnlock");
}

void MonsterSourceElement::ShowSource(int32_t stageId, int32_t monsterId) {
  FindControls();
  const MonsterCsvData* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int(monsterId));
  if (!monster) engine::Log::Warning("MonsterSourceElement: no monster row " + std::to_string(monsterId));
  ControlSteps::SetText(Name.Get(), monster ? monster->Name : "");
  ControlSteps::SetText(Level.Get(), monster ? std::to_string(monster->level) + "级" : "");
  if (engine::ui::Image* icon = Icon.Get()) {
    icon->SetSprite(monster ? ResourceManager::GetSingleton()->Load<engine::Sprite>(kPictureFolder + monster->Icon)
                            : nullptr);
  }
  const StageCsvData* stage = DataManager::Get<StageCsvData>(RecordKey::Int(stageId));
  // A missing stage row counts as locked, which also keeps IsStageUnLock from being asked about
  // it.
  const bool open = stage && DataAPI::IsStageUnLock(stageId);
  ControlSteps::SetActive(btnGo ? &btnGo->GetGameObject() : nullptr, open);
  ControlSteps::SetActive(Lock.Get(), !open);
  // Wired at each draw, since the handler captures this call's stage and a reused row would
  // otherwise lead to its former one.
  ControlSteps::Wire(btnGo.Get(), *this, eSEType::ui_Button01, [this, stage] {
    if (!stage) return;
    const DropSourceRules::Destination to = DropSourceRules::DestinationOf(*stage);
    if (to.window == WindowID::CharpterWindow) {
      Windows().OpenWindow(WindowID::CharpterWindow, {stage, kJumpToStage});
    } else {
      Windows().OpenWindow(to.window, {to.bossTab});
    }
  });
}

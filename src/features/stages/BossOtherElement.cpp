/*
 * Draws one spread boss from its record's key, current stage and star grade, and opens the entry
 * popup on a tap. ShowOtherBoss looks the stage row up and stores it with the key; the tap handler
 * reads both at tap time, so it follows the latest drawing of a reused cell.
 */
#include "features/stages/BossOtherElement.h"

#include <string>

#include "data/DataManager.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/BossListRules.h"
#include "ui/icon/MonsterElement.h"
#include "ui/widgets/UITools.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"
#include "ui/windows/WindowManager.h"

void BossOtherElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void BossOtherElement::FindControls() {
  // Runs once per cell: a second pass would make another monster cell under the holder and wire
  // the tap again.
  if (found_) return;
  found_ = true;
  Name = Bind<engine::ui::Text>("Name");
  Level = Bind<engine::ui::Text>("Level");
  for (std::size_t i = 0; i < listStar.size(); ++i) {
    // Star objects are numbered from 1, so index 0 binds "Stars/Star1".
    listStar[i] = Bind<engine::ui::Image>("Stars/Star" + std::to_string(i + 1));
  }
  if (auto* holder = Bind<engine::RectTransform>("Monster")) {
    monster = ElementFactory::Make<MonsterElement>(MonsterElement::kTemplatePath, *holder, "BossOtherElement");
  }
  engine::GameObject& root = GetGameObject();
  auto* tap = root.GetComponent<engine::ui::Button>();
  ControlSteps::Wire(tap ? tap : &root.AddComponent<engine::ui::Button>(), *this, eSEType::ui_Button01, [this] {
    if (!stageCsv) return;
    WindowManager::GetSingleton()->OpenWindow(WindowID::InstancePropWindow, {stageCsv, recordKey});
  });
}

void BossOtherElement::ShowOtherBoss(int32_t key, int32_t curStageId, int32_t star) {
  FindControls();
  recordKey = key;
  // The field is overwritten even when the lookup fails; the null then turns the tap into a no-op.
  stageCsv = DataManager::Get<StageCsvData>(RecordKey::Int(curStageId));
  const MonsterCsvData* boss = stageCsv && !stageCsv->monster.empty()
                                   ? DataManager::Get<MonsterCsvData>(RecordKey::Int(stageCsv->monster.front()))
                                   : nullptr;
  if (stageCsv && !stageCsv->monster.empty()) {
    if (MonsterElement* cell = monster.Get()) cell->ShowMonster(stageCsv->monster.front());
    // With a monster id but no table row for it, the name is emptied and the level shows its label
    // alone.
    ControlSteps::SetText(Name.Get(), boss ? boss->Name : std::string());
    ControlSteps::SetText(Level.Get(), "等级：" + (boss ? std::to_string(boss->level) : std::string()));
  }
  for (std::size_t i = 0; i < listStar.size(); ++i) {
    engine::ui::Image* image = listStar[i].Get();
    if (!image) continue;
    // Each star is set one way or the other, because a reused cell still has its old look: grade 2
    // restores indexes 0 and 1 and greys index 2.
    if (BossListRules::StarLit(static_cast<int32_t>(i), star)) {
      UITools::RemoveImageGrey(image);
    } else {
      UITools::SetImageGrey(image);
    }
  }
}

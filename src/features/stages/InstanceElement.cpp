/*
 * Draws one dungeon row into a reusable list item and turns its toggle and button into dungeon
 * fights. ShowInstance comes first: it sets StageCsv, had and choose, and the two input handlers
 * work from these values without counting the tickets again. The continuous-entry choice is kept
 * per stage id in GlobalData, not in the item, since the same item may show another row after the
 * next bind.
 */
#include "features/stages/InstanceElement.h"

#include <string>

#include "app/StringUtil.h"
#include "app/TextFormat.h"
#include "assets/ResourceManager.h"
#include "battle/core/FightManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/stages/DungeonEntry.h"
#include "features/stages/InstanceRules.h"
#include "ui/windows/ControlSteps.h"

namespace {

const StageCsvData* StageRow(int32_t stageId) { return DataManager::Get<StageCsvData>(RecordKey::Int(stageId)); }

}  // namespace

void InstanceElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

// Reached from both OnCreate and ShowInstance, so a bind works whichever runs first. The flag
// makes the second call a no-op; without it the toggle listener would be added twice.
void InstanceElement::FindControls() {
  if (found_) return;
  found_ = true;
  stageName = Bind<engine::ui::Text>("stageName");
  stageLv = Bind<engine::ui::Text>("stageLv");
  dropGrid = Bind<engine::RectTransform>("dropGrid");
  costIcon = Bind<engine::ui::Image>("Cost/costIcon");
  costNum = Bind<engine::ui::Text>("Cost/costNum");
  needStage = Bind<engine::ui::Text>("Need/needStage");
  needLv = Bind<engine::ui::Text>("Need/needLv");
  if (engine::GameObject* panel = BindObject("Unlock")) Unlock = panel;
  if (engine::GameObject* panel = BindObject("OutLevel")) OutLevel = panel;
  if (engine::GameObject* panel = BindObject("Normal")) Normal = panel;
  continuEnter = Bind<engine::ui::Toggle>("Normal/continuEnter");
  continuNum = Bind<engine::ui::Text>("Normal/continuEnter/continuNum");
  btnEnter = Bind<engine::ui::Button>("Normal/btnEnter");
  if (engine::ui::Toggle* toggle = continuEnter.Get()) {
    toggle->OnValueChanged().AddListener([this](bool on) { OnContinueChanged(on); },
                                         engine::Handle<engine::Object>(this));
  }
  ControlSteps::Wire(btnEnter.Get(), *this, eSEType::ui_Button01, [this] { OnEnter(); });
}

void InstanceElement::ShowInstance(const StageCsvData& stageCsv) {
  FindControls();
  StageCsv = &stageCsv;
  ControlSteps::SetText(stageName.Get(), stageCsv.chaptername);
  ControlSteps::SetText(stageLv.Get(), InstanceRules::LevelText(stageCsv.level));
  DungeonEntry::ShowDropPreview(listDrop, dropGrid.Get(), stageCsv.droppreview);

  // The counts must be taken before the toggle and the cost text are drawn, as both read had.
  const int32_t ticket = DungeonEntry::TicketOf(stageCsv);
  const InstanceRules::TicketCounts counts =
      InstanceRules::Counts(DataAPI::GetCsvItemCount(ticket), DungeonEntry::MaxRuns());
  had = counts.had;
  choose = counts.choose;
  ControlSteps::SetText(continuNum.Get(), std::to_string(counts.label));
  if (engine::ui::Toggle* toggle = continuEnter.Get()) {
    // Set without notifying: with one ticket or none the toggle is drawn off, and a notification
    // would run OnContinueChanged(false) and erase the player's saved choice.
    toggle->SetIsOnWithoutNotify(GlobalData::GetInstanceContinue(stageCsv.Id) && had > 1);
  }

  // Both texts are reset before the two requirement calls, which write only when the row has a
  // requirement. Otherwise a reused item would keep the text of its former row.
  ControlSteps::SetText(needStage.Get(), kNoRequirement);
  ControlSteps::SetText(needLv.Get(), kNoRequirement);
  const bool inRange = ShowLevelRequirement(stageCsv);
  const bool locked = ShowUnlockRequirement(stageCsv);
  const InstanceRules::ItemState state = InstanceRules::StateOf(locked, inRange);
  ControlSteps::SetActive(Unlock.Get(), state == InstanceRules::ItemState::Locked);
  ControlSteps::SetActive(OutLevel.Get(), state == InstanceRules::ItemState::OutLevel);
  ControlSteps::SetActive(Normal.Get(), state == InstanceRules::ItemState::Normal);

  const ItemCsvData* ticketRow = DataManager::Get<ItemCsvData>(RecordKey::Int(ticket));
  if (engine::ui::Image* icon = costIcon.Get()) {
    icon->SetSprite(ticketRow ? ResourceManager::GetSingleton()->GetSprite(kIconAtlas, ticketRow->resource) : nullptr);
  }
  ControlSteps::SetText(costNum.Get(), StringUtil::ChangeNumSimStyle(had));
}

// A range of 10 and 20 reads "等级10-20"; a row with fewer than two values keeps the "无" written
// before. The text is independent of the result, which DataAPI decides, with level 0 when there is
// no user record.
bool InstanceElement::ShowLevelRequirement(const StageCsvData& row) {
  if (row.entrylevel.size() >= 2) {
    ControlSteps::SetText(needLv.Get(), TextFormat::Format("等级{0}", {std::to_string(row.entrylevel[0]) + "-" +
                                                                        std::to_string(row.entrylevel[1])}));
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return DataAPI::IsInstanceLevelOpen(row, user ? user->level : 0);
}

// The stage to clear is named even when the player has already cleared it; the lock itself comes
// from DataAPI alone. An unlock id of 0 or less, or one without a table row, leaves "无" standing.
bool InstanceElement::ShowUnlockRequirement(const StageCsvData& row) {
  const StageCsvData* unlock = row.unlockstage > 0 ? StageRow(row.unlockstage) : nullptr;
  if (unlock) ControlSteps::SetText(needStage.Get(), TextFormat::Format("通关{0}", {unlock->chaptername}));
  return !DataAPI::IsInstanceUnlocked(row);
}

void InstanceElement::OnContinueChanged(bool on) {
  if (!StageCsv) return;
  if (!on) {
    GlobalData::SetInstanceContinue(StageCsv->Id, 0);
    return;
  }
  if (had > 1) {
    GlobalData::SetInstanceContinue(StageCsv->Id, 1);
    return;
  }
  // SetIsOn(false) below re-enters this method with on false, which ends in the first branch, so
  // the message appears once.
  DungeonEntry::ShowNotEnough(*StageCsv);
  // Switched back, which saves the toggle off.
  if (engine::ui::Toggle* toggle = continuEnter.Get()) toggle->SetIsOn(false);
}

// With the toggle on, the fight count comes from the tickets held; with it off, one fight is
// started if the tickets cover a single entry.
void InstanceElement::OnEnter() {
  const StageCsvData* row = StageCsv;
  if (!row) return;
  FightManager& manager = *FightManager::GetSingleton();
  const engine::ui::Toggle* toggle = continuEnter.Get();
  if (toggle && toggle->IsOn()) {
    if (!InstanceRules::CanEnterContinuously(had)) return DungeonEntry::ShowNotEnough(*row);
    // choose is capped at the most runs and had is not: with 8 tickets and a cap of 5 this asks
    // for 8 fights while the hidden modes are on and 5 otherwise.
    manager.StartDungeonFight(*row, DungeonEntry::HiddenModesOn() ? had : choose);
    return;
  }
  if (had < DungeonEntry::TicketsPerEntry(*row)) return DungeonEntry::ShowNotEnough(*row);
  manager.StartDungeonFight(*row, 1);
}

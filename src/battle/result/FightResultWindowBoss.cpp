// The world-boss and wild-boss panels: the participation and rank rewards of
// the world boss, the wild boss's reward, and the ways back to both bosses.
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "app/StringUtil.h"
#include "assets/SoundManager.h"
#include "battle/result/FightResultWindow.h"
#include "battle/result/ResultRules.h"
#include "battle/result/RewardText.h"
#include "data/DataManager.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/WorldBossRewardCsvData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

// The world boss's participation reward, a reward string.
constexpr int32_t kParticipationRewardConstant = 24;

// Goes from the amount text up to its parent's object, so that a whole reward slot can be
// switched; null when the text or its parent is missing.
engine::GameObject* SlotOf(engine::ui::Text* value) {
  engine::Transform* parent = value ? value->GetTransform().Parent() : nullptr;
  return parent ? &parent->GetGameObject() : nullptr;
}

// Changes the height and keeps the width; a null rect is ignored.
void SetHeight(engine::RectTransform* rect, float height) {
  if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}  // namespace

void FightResultWindow::BackToWorldBoss() {
  IWindowManager& windows = Windows();
  // Has to come before the two openings, or it would close those windows again.
  windows.CloseAllWindow();
  OpenMain(2);
  windows.OpenWindow(WindowID::WorldBossWindow);
}

// Clears the amounts left from an earlier fight, then fills the participation reward, which does
// not depend on the rank, and last the rank reward.
void FightResultWindow::ShowWorldBossReward() {
  ControlSteps::SetText(killVal, "");
  for (engine::ui::Text* value : listRankVal) {
    // Each slot starts hidden, and the matching band below shows only those it has entries for.
    ControlSteps::SetActive(SlotOf(value), false);
    ControlSteps::SetText(value, "");
  }
  const auto* constant = DataManager::Get<ConstantCsvData>(RecordKey::Int(kParticipationRewardConstant));
  if (constant && !constant->content.empty()) {
    const auto entries = RewardText::Parse(constant->content, "participation reward");
    if (!entries.empty()) {
      // Only the first entry of the participation reward is shown: its first number picks the
      // icon, its second is the amount.
      ControlSteps::SetText(killVal, StringUtil::ChangeNumSimStyle(entries.front()[1]));
      ControlSteps::ShowItemIcon(killIcon, entries.front()[0]);
    }
  }
  const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  const int32_t rank = boss ? boss->Rank : 0;
  // A missing record counts as rank 0 and so hides the rank group just like a record without a
  // rank.
  if (rank < 1) {
    ControlSteps::SetActive(rankRewardGroup_, false);
    return;
  }
  ControlSteps::SetActive(rankRewardGroup_, true);
  ControlSteps::SetText(rankVal, std::to_string(rank));
  const auto bands = DataManager::GetList<WorldBossRewardCsvData>();
  if (!bands) return;
  for (const WorldBossRewardCsvData* band : *bands) {
    // upper is the numerically smaller bound and both ends count: a band with upper 4 and lower 10
    // takes ranks 4 to 10. The first band that fits ends the search.
    if (band->upper > rank || rank > band->lower) continue;
    if (band->reward.size() > listRankVal.size()) {
      engine::Log::Warning("FightResultWindow: the world-boss reward " + std::to_string(band->Id) + " has more than " +
                           std::to_string(listRankVal.size()) + " entries; the rest is not shown");
    }
    for (size_t k = 0; k < band->reward.size() && k < listRankVal.size(); ++k) {
      const std::vector<int32_t>& entry = band->reward[k];
      // k counts entries and slots alike, so a skipped entry leaves its own slot hidden and the
      // later ones do not move up.
      if (entry.size() < 2) continue;
      ControlSteps::SetActive(SlotOf(listRankVal[k]), true);
      ControlSteps::SetText(listRankVal[k], StringUtil::ChangeNumSimStyle(entry[1]));
      // The icon list may be shorter than the text list, so its size is checked separately.
      ControlSteps::ShowItemIcon(k < listRankIcon.size() ? listRankIcon[k] : nullptr, entry[0]);
    }
    return;
  }
}

void FightResultWindow::BackToFieldBoss() {
  // Stage id 81007 stands for the wild boss 7.
  const int32_t bossId = StageId - ResultRules::kWildBossStageBase;
  const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(bossId));
  OnClose();
  OpenMain(2);
  WindowArgs args;
  if (boss) {
    // The window gets its own copy of the record, not a pointer into the data store.
    args.emplace_back(std::make_shared<WildBossData>(*boss));
  } else {
    engine::Log::Warning("FightResultWindow: no record of the wild boss " + std::to_string(bossId) +
                         "; its window opens without one");
  }
  Windows().OpenWindow(WindowID::FieldBossWindow, args);
}

void FightResultWindow::ShowWildBossReward(const std::string& reward) {
  // Wired before the reward is looked at, so an empty reward still leaves a way out.
  Wire(btnWildBossBack_, [this] { BackToFieldBoss(); });
  // The grid's cells are whatever cells its content holds.
  std::vector<engine::Handle<PropElement>> cells;
  if (wildGridRt_) {
    for (int i = 0; i < wildGridRt_->ChildCount(); ++i) {
      if (auto* cell = wildGridRt_->GetChild(i)->GetGameObject().GetComponent<PropElement>()) cells.emplace_back(cell);
    }
  }
  // This pool lasts for one call. It adopts the cells already in the grid so they are used again,
  // and hides them so that icons of an earlier reward do not remain.
  RewardIconPool pool;
  pool.Adopt(std::move(cells));
  pool.HideAll();
  // Back to the one-row size first, since an empty reward skips the resizing below and would keep
  // the previous height.
  const ResultRules::RewardFrame single = ResultRules::RewardFrameFor(0);
  SetHeight(wildRewardRt_, single.frame);
  SetHeight(wildGridRt_, single.grid);
  if (wildGridRt_) wildGridRt_->SetLocalPosition({0, 0, 0});
  if (!reward.empty()) {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_GetItem);
    const auto entries = RewardText::Parse(reward, "wild-boss reward");
    size_t shown = 0;
    for (const auto& entry : entries) {
      // shown advances only when a cell was obtained, so the heights computed from it match the
      // icons on screen.
      if (PropElement* cell = pool.Show(shown, wildGridRt_)) {
        cell->ShowGetDrop(entry[0], entry[1], entry.size() >= 3 ? entry[2] : 1, {.showinfo = true});
        ++shown;
      }
    }
    const ResultRules::RewardFrame frame = ResultRules::RewardFrameFor(static_cast<int32_t>(shown));
    SetHeight(wildGridRt_, frame.grid);
    SetHeight(wildRewardRt_, frame.frame);
  }
  // With this setting on, the result is left at once without a click. It stands last because going
  // back closes this window.
  if (GameSettings::Eggshell()) BackToFieldBoss();
}

// Borrows the close button of the stage-loss panel. ShowLoss wires that button to ContinueStage,
// which would not leave the window for a wild-boss id that has no stage row.
void FightResultWindow::WildBossLoss() {
  Wire(btnCloseLoss, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    BackToFieldBoss();
  });
  if (GameSettings::Eggshell()) BackToFieldBoss();
}

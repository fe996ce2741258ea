/*
 * Fills the boss panels with rewards taken from the data store and a reward string, and leads
 * their close buttons back to the boss windows. Bind has to run first: it looks up the controls
 * and wires the three world-boss close buttons, while the wild-boss buttons are wired when their
 * result is shown. The Show methods clear what an earlier result left before they write, so they
 * can run again on the same controls. Both ways back open the main windows first and the boss's
 * window last, so it ends up in front.
 */
#include "battle/result/FightResultBossPanels.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameSettings.h"
#include "app/StringUtil.h"
#include "assets/SoundManager.h"
#include "battle/result/FightResultStagePanels.h"
#include "battle/result/FightResultState.h"
#include "battle/result/FightResultSteps.h"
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
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

namespace {

// The world boss's participation reward, a reward string.
constexpr int32_t kParticipationRewardConstant = 24;

// Gives the object that holds a slot's icon and value together, so that switching it off hides
// both. A null text or one without a parent gives null.
engine::GameObject* SlotOf(engine::ui::Text* value) {
  engine::Transform* parent = value ? value->GetTransform().Parent() : nullptr;
  return parent ? &parent->GetGameObject() : nullptr;
}

// The loss and exit panels name their button btnCloseWin too, so one loop in Bind can wire all
// three.
constexpr const char* kWorldBossPanels[] = {"WorldBossLoss", "WorldBossWin", "WorldBossExit"};

using FightResultSteps::SetHeight;

}  // namespace

void FightResultBossPanels::Bind(PanelBinder center) {
  parts_.WorldBossWin = center.BindObject("WorldBossWin");
  parts_.WorldBossLoss = center.BindObject("WorldBossLoss");
  parts_.WorldBossExit = center.BindObject("WorldBossExit");
  parts_.WildBossWin = center.BindObject("WildBossWin");
  for (const char* panel : kWorldBossPanels) {
    ControlSteps::Wire(center.Bind<engine::ui::Button>(std::string(panel) + "/btnCloseWin"), owner_, std::nullopt,
                       [this] {
                         SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
                         BackToWorldBoss();
                       });
  }
  PanelBinder reward = center.Under("WorldBossWin/Reward/Info");
  parts_.killIcon = reward.Bind<engine::ui::Image>("ParticipationReward/1/Icon");
  parts_.killVal = reward.Bind<engine::ui::Text>("ParticipationReward/1/Value");
  parts_.rankVal = reward.Bind<engine::ui::Text>("RankReward/Ranking");
  parts_.rankRewardGroup = reward.BindObject("RankReward");
  // Cleared so that a second Bind does not append to the first one's slots: ShowWorldBossReward
  // takes list index k as slot k + 1.
  parts_.listRankIcon.clear();
  parts_.listRankVal.clear();
  // The children are numbered from 1 and the lists from 0, so "RankReward/1" lands at index 0.
  // Both lists grow together and keep the same length.
  for (int n = 1; n <= kRankSlots; ++n) {
    const std::string slot = "RankReward/" + std::to_string(n);
    parts_.listRankIcon.emplace_back(reward.Bind<engine::ui::Image>(slot + "/Icon"));
    parts_.listRankVal.emplace_back(reward.Bind<engine::ui::Text>(slot + "/Value"));
  }
  parts_.btnWildBossBack = center.Bind<engine::ui::Button>("WildBossWin/btnCloseWin");
  parts_.wildRewardRt = center.Bind<engine::RectTransform>("WildBossWin/Reward");
  parts_.wildGridRt = center.Bind<engine::RectTransform>("WildBossWin/Reward/Scroll_PropElement/Viewport/Content");
}

// Sets all four panels on every call, so one left on by an earlier result goes off unless its flag
// is true.
void FightResultBossPanels::SetShown(bool worldWin, bool worldExit, bool worldLoss, bool wildWin) {
  ControlSteps::SetActive(parts_.WorldBossWin.Get(), worldWin);
  ControlSteps::SetActive(parts_.WorldBossExit.Get(), worldExit);
  ControlSteps::SetActive(parts_.WorldBossLoss.Get(), worldLoss);
  ControlSteps::SetActive(parts_.WildBossWin.Get(), wildWin);
}

void FightResultBossPanels::BackToWorldBoss() {
  // The manager is fetched before everything closes, so nothing here reads owner_ after
  // CloseAllWindow. BackToFieldBoss, in contrast, closes just this window.
  IWindowManager& windows = owner_.Windows();
  windows.CloseAllWindow();
  FightResultSteps::OpenMain(windows, 2);
  windows.OpenWindow(WindowID::WorldBossWindow);
}

void FightResultBossPanels::ShowWorldBossReward() {
  engine::ui::Text* killVal = parts_.killVal.Get();
  ControlSteps::SetText(killVal, "");
  // The slots start hidden and are switched on one by one below, so a band with one reward leaves
  // the other two hidden.
  for (const auto& slot : parts_.listRankVal) {
    engine::ui::Text* value = slot.Get();
    ControlSteps::SetActive(SlotOf(value), false);
    ControlSteps::SetText(value, "");
  }
  const auto* constant = DataManager::Get<ConstantCsvData>(RecordKey::Int(kParticipationRewardConstant));
  if (constant && !constant->content.empty()) {
    const auto entries = RewardText::Parse(constant->content, "participation reward");
    // There is a single participation slot, so the first entry alone is shown: its number 0 is the
    // item, number 1 the amount. Both are read without a size test, which relies on Parse giving
    // at least two numbers per entry.
    if (!entries.empty()) {
      ControlSteps::SetText(killVal, StringUtil::ChangeNumSimStyle(entries.front()[1]));
      ControlSteps::ShowItemIcon(parts_.killIcon.Get(), entries.front()[0]);
    }
  }
  const WorldBossData* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  // A missing record counts as rank 0, which hides the whole rank group below, just as an unranked
  // record does.
  const int32_t rank = boss ? boss->Rank : 0;
  if (rank < 1) {
    ControlSteps::SetActive(parts_.rankRewardGroup.Get(), false);
    return;
  }
  ControlSteps::SetActive(parts_.rankRewardGroup.Get(), true);
  ControlSteps::SetText(parts_.rankVal.Get(), std::to_string(rank));
  const auto& listRankVal = parts_.listRankVal;
  const auto& listRankIcon = parts_.listRankIcon;
  const auto bands = DataManager::GetList<WorldBossRewardCsvData>();
  if (!bands) return;
  for (const WorldBossRewardCsvData* band : *bands) {
    // upper is the smaller number, as a better rank is a lower one. A band with upper 4 and lower
    // 10 takes ranks 4 to 10, both ends included: rank 7 passes, rank 11 is skipped.
    if (band->upper > rank || rank > band->lower) continue;
    if (band->reward.size() > listRankVal.size()) {
      engine::Log::Warning("FightResultWindow: the world-boss reward " + std::to_string(band->Id) + " has more than " +
                           std::to_string(listRankVal.size()) + " entries; the rest is not shown");
    }
    // Entry k keeps slot k even when another is skipped: if the second of three entries has a
    // single number, the first and third slots show and the middle one stays hidden.
    for (size_t k = 0; k < band->reward.size() && k < listRankVal.size(); ++k) {
      const std::vector<int32_t>& entry = band->reward[k];
      if (entry.size() < 2) continue;
      ControlSteps::SetActive(SlotOf(listRankVal[k].Get()), true);
      ControlSteps::SetText(listRankVal[k].Get(), StringUtil::ChangeNumSimStyle(entry[1]));
      ControlSteps::ShowItemIcon(k < listRankIcon.size() ? listRankIcon[k].Get() : nullptr, entry[0]);
    }
    // The first band that holds the rank ends the search. A rank outside every band shows its
    // number with no reward slots.
    return;
  }
}

void FightResultBossPanels::BackToFieldBoss() {
  // A wild boss's stage id is the base plus the boss id, so the subtraction gives the record's
  // key.
  const int32_t bossId = state_.StageId - ResultRules::kWildBossStageBase;
  const WildBossData* boss = DataManager::Get<WildBossData>(RecordKey::Int(bossId));
  // owner_ is used again after Close, so the window object has to outlive that call.
  owner_.Close();
  FightResultSteps::OpenMain(owner_.Windows(), 2);
  WindowArgs args;
  if (boss) {
    // The window gets its own copy of the record, so its argument does not depend on how long the
    // store keeps this one.
    args.emplace_back(std::make_shared<WildBossData>(*boss));
  } else {
    engine::Log::Warning("FightResultWindow: no record of the wild boss " + std::to_string(bossId) +
                         "; its window opens without one");
  }
  owner_.Windows().OpenWindow(WindowID::FieldBossWindow, args);
}

void FightResultBossPanels::ShowWildBossReward(const std::string& reward) {
  ControlSteps::Wire(parts_.btnWildBossBack.Get(), owner_, std::nullopt, [this] { BackToFieldBoss(); });
  engine::RectTransform* wildGrid = parts_.wildGridRt.Get();
  engine::RectTransform* wildReward = parts_.wildRewardRt.Get();
  // The grid's cells are whatever cells its content holds.
  std::vector<engine::Handle<PropElement>> cells;
  if (wildGrid) {
    for (int i = 0; i < wildGrid->ChildCount(); ++i) {
      if (auto* cell = wildGrid->GetChild(i)->GetGameObject().GetComponent<PropElement>()) cells.emplace_back(cell);
    }
  }
  // The pool lives for this call alone. The cells are collected afresh from the grid's children
  // each time, and those an earlier reward filled are hidden before reuse.
  RewardIconPool pool;
  pool.Adopt(std::move(cells));
  pool.HideAll();
  const ResultRules::RewardFrame single = ResultRules::RewardFrameFor(0);
  SetHeight(wildReward, single.frame);
  SetHeight(wildGrid, single.grid);
  if (wildGrid) wildGrid->SetLocalPosition({0, 0, 0});
  if (!reward.empty()) {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_GetItem);
    const auto entries = RewardText::Parse(reward, "wild-boss reward");
    // Counts the cells really shown, not the entries, so the frame below fits what is visible. An
    // entry without a third number passes 1 in its place.
    size_t shown = 0;
    for (const auto& entry : entries) {
      if (PropElement* cell = pool.Show(shown, wildGrid)) {
        cell->ShowGetDrop(entry[0], entry[1], entry.size() >= 3 ? entry[2] : 1, {.showinfo = true});
        ++shown;
      }
    }
    const ResultRules::RewardFrame frame = ResultRules::RewardFrameFor(static_cast<int32_t>(shown));
    SetHeight(wildGrid, frame.grid);
    SetHeight(wildReward, frame.frame);
  }
  // With this setting on, the screen leaves at once without waiting for the button. It comes last
  // because it closes the window.
  if (GameSettings::Eggshell()) BackToFieldBoss();
}

// Uses the loss button of the stage panels, which must be bound by then. ShowLoss wires that same
// button to ContinueStage; here it leads to the wild boss's window.
void FightResultBossPanels::WildBossLoss() {
  ControlSteps::Wire(stage_.Controls().btnCloseLoss.Get(), owner_, std::nullopt, [this] {
    SoundManager::GetSingleton()->PlaySE(eSEType::ui_Button03);
    BackToFieldBoss();
  });
  if (GameSettings::Eggshell()) BackToFieldBoss();
}

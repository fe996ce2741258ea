/*
 * Fills the decomposition choice and the priced second chance. The manual and the automatic
 * decomposition share one set of toggles and one done handler; the manual one also steps through
 * the level filter. A new level is stored at each arrow press, the toggles on done and only from
 * the manual dialog. ShowTowerReborn picks the question and the figures by type; the figures come
 * from saved records and table constants, and a missing record counts as nothing used.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "ui/dialogs/DialogData.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/dialogs/PopupWindow.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kAbyssRevivesConstant = 7;
constexpr int32_t kAbyssResetsConstant = 8;
constexpr int32_t kBossRevivesConstant = 20;
constexpr int32_t kBossRevivesFallback = 6;
constexpr int32_t kBossRevivePriceConstant = 21;
constexpr int32_t kAbyssStageType = 5;
constexpr int32_t kWorldBossKey = 1;
// Gold per abyss revive already used.
constexpr int32_t kAbyssRevivePriceStep = 10;

// Taken from the list itself, so the range check and the arrows' wrap-around follow when its
// length changes.
constexpr auto kLevelCount = static_cast<int32_t>(GlobalData::DecomposeLevel.size());

// A count the tables must give; a missing row counts as no uses, so nothing
// is offered that the game cannot allow.
int32_t RequiredConstant(int32_t id, const char* meaning) {
  if (auto value = DialogData::ConstantInt(id)) return *value;
  engine::Log::Error("constant " + std::to_string(id) + " (" + meaning + ") is missing; 0 is shown");
  return 0;
}

struct RebornFigures {
  std::string usesLeft;
  std::string price;
};

RebornFigures AbyssRevive() {
  const auto* abyss = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
  const int32_t allowed = RequiredConstant(kAbyssRevivesConstant, "abyss revives");
  const int32_t used = abyss ? abyss->ReviveNum : 0;
  // The first revive is free and each later one costs 10 more: 5 allowed with 2 used show "3" left
  // at a price of "20".
  return {std::to_string(allowed - used), used == 0 ? "0" : std::to_string(used * kAbyssRevivePriceStep)};
}

RebornFigures AbyssReset() {
  const auto* abyss = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
  const int32_t allowed = RequiredConstant(kAbyssResetsConstant, "abyss resets");
  int32_t price = 0;
  if (abyss) {
    for (const StageCsvData* stage : DataManager::GetList<StageCsvData>().value_or(std::vector<StageCsvData*>{})) {
      // Adds up the reset cost of the abyss stages up to the record's StageId. With stages 1, 2
      // and 3 costing 10, 20 and 30, a StageId of 2 gives 30. Ids therefore have to follow the
      // order of the stages.
      if (stage->Type == kAbyssStageType && stage->Id <= abyss->StageId) price += stage->resetcost;
    }
  }
  return {std::to_string(allowed - (abyss ? abyss->ResetNum : 0)), std::to_string(price)};
}

RebornFigures DailyTaskReset() {
  const UserInfoData* player = DialogData::Player();
  const int32_t used = player ? player->DailyTaskReset : 0;
  // The single reset allowed is fixed here, not read from a constant: 0 used shows 1 left at 150,
  // and 1 used shows 0 left, still at 150.
  return {std::to_string(1 - used), std::to_string(PopupRules::DailyTaskResetPrice(used))};
}

RebornFigures WorldBossRevive() {
  const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(kWorldBossKey));
  // Unlike the abyss counts, a missing constant here falls back to 6, not 0.
  const int32_t allowed = DialogData::ConstantIntOr(kBossRevivesConstant, kBossRevivesFallback);
  // Shown as the constant's own text, so this price does not rise with the revives used.
  std::optional<std::string> price = DialogData::ConstantText(kBossRevivePriceConstant);
  if (!price) engine::Log::Error("constant 21 (world-boss revive price) is missing; no price is shown");
  return {std::to_string(allowed - (boss ? boss->reviveNum : 0)), price.value_or("")};
}

}  // namespace

void PopupWindow::ShowDecomposition(DecomposeCallback callBack) {
  const DecomposeFlags saved = GlobalData::GetDecomposeSet();
  for (size_t i = 0; i < decomposition_.toggles.size(); ++i) {
    engine::ui::Toggle* toggle = decomposition_.toggles[i].Get();
    if (!toggle) continue;
    // The automatic dialog hides some toggles of this same view; without this they would stay
    // hidden here.
    toggle->GetGameObject().SetActive(true);
    toggle->SetIsOn(saved[i]);
  }
  int32_t index = GlobalData::GetDecomposeLv();
  if (index < 0 || index >= kLevelCount) {
    engine::Log::Error("the saved decomposition level " + std::to_string(index) + " is outside the filter list");
    // ShowLevelFilter indexes the list unchecked, so the level is pulled to the nearer end, -1 to
    // 0 for example. The corrected level is not stored until an arrow is pressed.
    index = std::clamp(index, 0, kLevelCount - 1);
  }
  ShowLevelFilter(index);
  ControlSteps::Wire(decomposition_.right.Get(), *this, eSEType::ui_Button01, [this] {
    // Past the last entry it wraps to the first. ShowLevelFilter sets decomposeLevel_, so it has
    // to run before the level is stored.
    ShowLevelFilter(decomposeLevel_ + 1 < kLevelCount ? decomposeLevel_ + 1 : 0);
    GlobalData::SetDecomposeLv(decomposeLevel_);
  });
  ControlSteps::Wire(decomposition_.left.Get(), *this, eSEType::ui_Button01, [this] {
    // The mirror of the right arrow: from index 0 it goes to the last entry.
    ShowLevelFilter(decomposeLevel_ > 0 ? decomposeLevel_ - 1 : kLevelCount - 1);
    GlobalData::SetDecomposeLv(decomposeLevel_);
  });
  WireDecompositionDone(std::move(callBack), true);
}

void PopupWindow::ShowAutoDecomposition(DecomposeCallback callBack) {
  const DecomposeFlags saved = GlobalData::GetDecomposeSet();
  for (size_t i = 0; i < decomposition_.toggles.size(); ++i) {
    engine::ui::Toggle* toggle = decomposition_.toggles[i].Get();
    if (!toggle) continue;
    // The automatic decomposition offers only the first five choices.
    if (i >= 5) toggle->GetGameObject().SetActive(false);
    // Hidden toggles are set as well, because the done handler reads them too; their choices reach
    // the callback with the saved values.
    toggle->SetIsOn(saved[i]);
  }
  // With false the choices go to the callback alone, and the saved set stays as it was.
  WireDecompositionDone(std::move(callBack), false);
}

void PopupWindow::WireDecompositionDone(DecomposeCallback callBack, bool save) {
  ControlSteps::Wire(decomposition_.done.Get(), *this, eSEType::ui_Button01,
                       [this, save, callBack = std::move(callBack)] {
                         // Closed first, so a dialog that the callback opens in this popup stays
                         // up. The toggles can still be read, as the window outlives its closing.
                         Close();
                         // Starts from the saved set, so a toggle that was not found keeps its
                         // saved value. The loop needs a toggle slot for each flag.
                         DecomposeFlags flags = GlobalData::GetDecomposeSet();
                         for (size_t i = 0; i < flags.size(); ++i) {
                           if (const engine::ui::Toggle* toggle = decomposition_.toggles[i].Get()) {
                             flags[i] = toggle->IsOn();
                           }
                         }
                         // Saved before the callback runs, so a callback that reads the stored set
                         // finds the new choices.
                         if (save) GlobalData::SetDecomposeSet(flags);
                         if (callBack) callBack(flags);
                       });
}

// The index must lie from 0 to kLevelCount - 1. This shows the entry and makes it the one the
// arrows step from; storing it is left to the callers. An entry of 0 reads as no limit, 30 as
// "30级".
void PopupWindow::ShowLevelFilter(int32_t index) {
  decomposeLevel_ = index;
  const int32_t level = GlobalData::DecomposeLevel[static_cast<size_t>(index)];
  ControlSteps::SetText(decomposition_.level.Get(), level == 0 ? "不限" : std::to_string(level) + "级");
}

void PopupWindow::ShowTowerReborn(int32_t Type, Action btnSure, Action btnCancle) {
  // Serves type 4, whose case sets no question of its own, and any type not listed.
  int32_t questionId = 10127;
  RebornFigures figures;
  switch (Type) {
    case 1:
      questionId = 10117;
      figures = AbyssRevive();
      break;
    case 2:
      questionId = 10118;
      figures = AbyssReset();
      break;
    case 3:
      questionId = 10119;
      figures = DailyTaskReset();
      break;
    case 4:
      figures = WorldBossRevive();
      break;
    default:
      break;
  }
  ControlSteps::SetText(reborn_.question.Get(), Localization::GetText(questionId, ""));
  // Other types have no figures, so both lines keep the text they had.
  if (Type >= 1 && Type <= 4) {
    ControlSteps::SetText(reborn_.usesLeft.Get(), figures.usesLeft);
    ControlSteps::SetText(reborn_.price.Get(), figures.price);
  }
  // Types 1 and 4 are captioned as a revive, all the others as a reset.
  ControlSteps::SetText(reborn_.buttons.okCaption.Get(), Type == 1 || Type == 4 ? "复活" : "重置");
  WireConfirm(reborn_.buttons.ok, std::move(btnSure));
  WireCancel(reborn_.buttons.no, std::move(btnCancle));
}

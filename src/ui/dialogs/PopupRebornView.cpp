/*
 * Asks whether to pay for another try and shows the uses left and the price. ShowTowerReborn picks
 * the question and one of four helpers by Type; each helper reads its record and constants and
 * returns both figures as ready text. Nothing is charged or counted here: the confirm button runs
 * the caller's action. Bind must run before the view is shown.
 */
#include "ui/dialogs/PopupRebornView.h"

#include <optional>
#include <string>
#include <utility>

#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "ui/dialogs/DialogData.h"
#include "ui/dialogs/PopupRules.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"
#include "ui/windows/Window.h"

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

// A count the tables must give; a missing row counts as no uses, so nothing
// is offered that the game cannot allow.
int32_t RequiredConstant(int32_t id, const char* meaning) {
  if (auto value = DialogData::ConstantInt(id)) return *value;
  engine::Log::Error("constant " + std::to_string(id) + " (" + meaning + ") is missing; 0 is shown");
  return 0;
}

// Both figures are text because the world-boss price comes from the constants as text and may be
// empty.
struct RebornFigures {
  std::string usesLeft;
  std::string price;
};

// The price grows with the revives already used. With 3 allowed and 2 used, 1 is left and it costs
// 20; the first costs 0.
RebornFigures AbyssRevive() {
  const auto* abyss = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
  const int32_t allowed = RequiredConstant(kAbyssRevivesConstant, "abyss revives");
  // No abyss record counts as no revives used, so the full allowance is shown at price 0.
  const int32_t used = abyss ? abyss->ReviveNum : 0;
  return {std::to_string(allowed - used), used == 0 ? "0" : std::to_string(used * kAbyssRevivePriceStep)};
}

// The price is the sum of resetcost over the abyss stages up to the one in the record. If three
// stages cost 5, 10 and 20 and the record stands at the second, the price is 15.
RebornFigures AbyssReset() {
  const auto* abyss = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
  const int32_t allowed = RequiredConstant(kAbyssResetsConstant, "abyss resets");
  int32_t price = 0;
  if (abyss) {
    for (const StageCsvData* stage : DataManager::GetList<StageCsvData>().value_or(std::vector<StageCsvData*>{})) {
      // Stages are compared by Id, so the sum relies on abyss stage ids rising with progress; the
      // order of the rows does not matter.
      if (stage->Type == kAbyssStageType && stage->Id <= abyss->StageId) price += stage->resetcost;
    }
  }
  return {std::to_string(allowed - (abyss ? abyss->ResetNum : 0)), std::to_string(price)};
}

// One reset is allowed: with none used 1 is left, with one used 0. The price for the current count
// comes from PopupRules.
RebornFigures DailyTaskReset() {
  const UserInfoData* player = DialogData::Player();
  const int32_t used = player ? player->DailyTaskReset : 0;
  return {std::to_string(1 - used), std::to_string(PopupRules::DailyTaskResetPrice(used))};
}

RebornFigures WorldBossRevive() {
  const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(kWorldBossKey));
  // Unlike the abyss counts, a missing limit here falls back to 6 instead of 0.
  const int32_t allowed = DialogData::ConstantIntOr(kBossRevivesConstant, kBossRevivesFallback);
  std::optional<std::string> price = DialogData::ConstantText(kBossRevivePriceConstant);
  // A missing price leaves the price text empty, so it cannot be mistaken for a free revive.
  if (!price) engine::Log::Error("constant 21 (world-boss revive price) is missing; no price is shown");
  return {std::to_string(allowed - (boss ? boss->reviveNum : 0)), price.value_or("")};
}

}  // namespace

void PopupRebornView::Bind(PanelBinder view) {
  parts_.question = view.Bind<engine::ui::Text>("Content/Text");
  parts_.usesLeft = view.Bind<engine::ui::Text>("leftTime/txtVal");
  parts_.price = view.Bind<engine::ui::Text>("Cost/txtVal");
  parts_.buttons = PopupViews::BindButtons(view, true, true);
}

void PopupRebornView::ShowTowerReborn(int32_t Type, Action btnSure, Action btnCancle) {
  // This question stays in place for type 4, which sets none of its own, and for any unknown type.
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
  ControlSteps::SetText(parts_.question.Get(), Localization::GetText(questionId, ""));
  // Only the four known types have figures; for any other the two texts are left untouched.
  if (Type >= 1 && Type <= 4) {
    ControlSteps::SetText(parts_.usesLeft.Get(), figures.usesLeft);
    ControlSteps::SetText(parts_.price.Get(), figures.price);
  }
  // The two revives share one caption; everything else reads as a reset.
  ControlSteps::SetText(parts_.buttons.okCaption.Get(), Type == 1 || Type == 4 ? "复活" : "重置");
  PopupViews::WireConfirm(parts_.buttons.ok, owner_, std::move(btnSure));
  PopupViews::WireCancel(parts_.buttons.no, owner_, std::move(btnCancle));
}

/*
 * Shows one stage and starts its fights, with the row's type deciding which entry parts appear.
 * OnOpen takes the row from the arguments and ShowStage draws it; the buttons then check the
 * tickets afresh at each press before they start anything. Dungeon entries go to FightManager with
 * a number of runs, while the spread boss is begun by a request through NetAPI. The number of boss
 * challenges left is not held in a field: it is read back from the text that ShowStage drew.
 */
#include "features/stages/InstancePropWindow.h"

#include <any>
#include <charconv>
#include <optional>
#include <string>

#include "app/Localization.h"
#include "app/TextFormat.h"
#include "battle/core/FightManager.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/DungeonEntry.h"
#include "features/stages/InstanceRules.h"
#include "features/stages/StageArguments.h"
#include "net/NetAPI.h"
#include "ui/dialogs/DialogData.h"
#include "ui/windows/ControlSteps.h"

namespace {


// Null while there is no spread record; callers take that as no challenge used yet.
const StageSvrData* SpreadCount() {
  return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Spread));
}

}  // namespace

void InstancePropWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  title = Bind<engine::ui::Text>("Center/title");
  btnClose = Bind<engine::ui::Button>("Center/btnClose");
  dropGrid = Bind<engine::RectTransform>("Center/Drop/dropGrid");
  if (engine::GameObject* part = BindObject("Center/Chall1")) Chall1 = part;
  btnChall1 = Bind<engine::ui::Button>("Center/Chall1/btnChall1");
  costIcon1 = Bind<engine::ui::Image>("Center/Chall1/costIcon1");
  costVal1 = Bind<engine::ui::Text>("Center/Chall1/costVal1");
  if (engine::GameObject* part = BindObject("Center/Chall2")) Chall2 = part;
  btnChall2 = Bind<engine::ui::Button>("Center/Chall2/btnChall2");
  chall2Label = Bind<engine::ui::Text>("Center/Chall2/btnChall2/Text");
  costIcon2 = Bind<engine::ui::Image>("Center/Chall2/costIcon2");
  costVal2 = Bind<engine::ui::Text>("Center/Chall2/costVal2");
  if (engine::GameObject* part = BindObject("Center/BossOther")) BossOther = part;
  btnBossOther = Bind<engine::ui::Button>("Center/BossOther/btnBossOther");
  costIcon3 = Bind<engine::ui::Image>("Center/BossOther/costIcon3");
  otherBossNum = Bind<engine::ui::Text>("Center/BossOther/otherBossNum");

  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::Wire(btnChall1.Get(), *this, eSEType::ui_Button01, [this] { OnSingle(); });
  ControlSteps::Wire(btnChall2.Get(), *this, eSEType::ui_Button01, [this] { OnFivefold(); });
  ControlSteps::Wire(btnBossOther.Get(), *this, eSEType::ui_Button01, [this] { OnSpreadBoss(); });
}

// stageCsv is overwritten at each opening, even with null, so a row from an earlier opening can't
// stay behind the buttons.
void InstancePropWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  stageCsv = StageArguments::StageRow(args);
  stageId = ControlSteps::ArgumentAt<int32_t>(args, 1).value_or(0);
  if (!stageCsv) {
    Close();
    return;
  }
  ShowStage();
}

// Needs stageCsv set, which OnOpen checks before calling.
void InstancePropWindow::ShowStage() {
  const StageCsvData& row = *stageCsv;
  ControlSteps::SetText(title.Get(), row.chaptername);
  DungeonEntry::ShowDropPreview(listDrop, dropGrid.Get(), row.droppreview);
  const InstanceRules::EntryParts parts = InstanceRules::PartsOf(row.Type);
  ControlSteps::SetActive(Chall1.Get(), parts.single);
  ControlSteps::SetActive(Chall2.Get(), parts.fivefold);
  ControlSteps::SetActive(BossOther.Get(), parts.spread);
  // The five-fold part only comes together with the single one, so testing single and spread
  // covers all three. For other types no part is shown and there is no cost to fill in.
  if (!parts.single && !parts.spread) return;

  const int32_t ticket = DungeonEntry::TicketOf(row);
  const int32_t perEntry = DungeonEntry::TicketsPerEntry(row);
  const int32_t runs = DungeonEntry::MaxRuns();
  for (engine::ui::Image* icon : {costIcon1.Get(), costIcon2.Get(), costIcon3.Get()}) {
    ControlSteps::ShowItemIcon(icon, ticket);
  }
  // With 1 ticket per entry and 5 runs the costs read 1 and 5, and the second button reads "挑战5次".
  // The runs are computed again at the press, in OnFivefold.
  ControlSteps::SetText(costVal1.Get(), std::to_string(perEntry));
  ControlSteps::SetText(costVal2.Get(), std::to_string(perEntry * runs));
  ControlSteps::SetText(chall2Label.Get(), TextFormat::Format(kFivefoldLabel, {std::to_string(runs)}));
  if (!parts.spread) return;
  const std::optional<std::string> limit = DialogData::ConstantText(kSpreadConstant);
  if (!limit) engine::Log::Error("InstancePropWindow: constant 14 (spread-boss fights a day) is missing");
  const StageSvrData* used = SpreadCount();
  // With a limit of 3 and one challenge used this shows 2; without a record it shows the limit as
  // the table writes it. SpreadLeft parses this text, so anything added around the number would
  // make it read as 0.
  ControlSteps::SetText(otherBossNum.Get(), used ? std::to_string(DialogData::ConstantIntOr(kSpreadConstant, 0) -
                                                                   used->ChallNum)
                                                 : limit.value_or(""));
}

// Dereferences stageCsv, so each caller tests it first. No stack counts as 0 tickets.
int32_t InstancePropWindow::TicketsInFirstStack() const {
  const ItemSvrData* stack = DataAPI::GetCsvItemId(DungeonEntry::TicketOf(*stageCsv));
  return stack ? stack->Count : 0;
}

void InstancePropWindow::OnSingle() {
  if (!stageCsv) return;
  if (TicketsInFirstStack() < DungeonEntry::TicketsPerEntry(*stageCsv)) return DungeonEntry::ShowNotEnough(*stageCsv);
  FightManager::GetSingleton()->StartDungeonFight(*stageCsv, 1);
}

// The whole series must be covered up front: at 1 ticket per entry and 5 runs, a stack of 4 is
// refused rather than cut down to 4 fights.
void InstancePropWindow::OnFivefold() {
  if (!stageCsv) return;
  const int32_t runs = DungeonEntry::MaxRuns();
  if (TicketsInFirstStack() < DungeonEntry::TicketsPerEntry(*stageCsv) * runs) {
    return DungeonEntry::ShowNotEnough(*stageCsv);
  }
  FightManager::GetSingleton()->StartDungeonFight(*stageCsv, runs);
}

// The whole text must be one number: "2" gives 2, while an empty text, a missing control or
// trailing characters give 0, which OnSpreadBoss treats as none left.
int32_t InstancePropWindow::SpreadLeft() const {
  const std::string shown = otherBossNum ? otherBossNum->GetText() : std::string();
  int32_t left = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), left);
  return error == std::errc() && end == shown.data() + shown.size() ? left : 0;
}

void InstancePropWindow::OnSpreadBoss() {
  if (!stageCsv) return;
  // The daily limit is tested before the tickets, so a player short of both is told about the
  // limit. Without a record the shown number is not consulted at all.
  if (SpreadCount() && SpreadLeft() <= 0) {
    Windows().ShowTips(DungeonEntry::kNoneLeftText);
    return;
  }
  if (TicketsInFirstStack() < DungeonEntry::TicketsPerEntry(*stageCsv)) return DungeonEntry::ShowNotEnough(*stageCsv);
  // The argument carries the boss id on top of a base, and the request wants the bare id: 1003
  // becomes 3 with the base of 1000.
  NetAPI::BeginSpread(stageId - StageSvrData::kSpreadBossBase);
}

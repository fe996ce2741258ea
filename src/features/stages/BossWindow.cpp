/*
 * Runs a two-tab list window over pooled boss cells. The tab control reports an index to
 * ChangeTab, which stores it in winType and has ShowWinData hide both pools and redraw the ticket
 * count, the fights-a-day text and the chosen list. Demon cells come from the stage table, spread
 * cells from the server's records. The two begin handlers, registered on opening, start the battle
 * with the kind that fits the tab.
 */
#include "features/stages/BossWindow.h"

#include <optional>

#include "app/EventNames.h"
#include "battle/screen/StageFightStart.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/BossElement.h"
#include "features/stages/BossListRules.h"
#include "features/stages/BossOtherElement.h"
#include "features/stages/InstanceRules.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/DialogData.h"
#include "ui/widgets/Table.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {


}  // namespace

void BossWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnClose = Bind<engine::ui::Button>("Center/Title/btnClose");
  btnHelp = Bind<engine::ui::Button>("Center/Title/btnHelp");
  bossTime = Bind<engine::ui::Text>("Center/Bar/bossTime");
  Ticket = Bind<engine::ui::Text>("Center/Bar/Ticket");
  tabs = Bind<Table>("Center/Tabs");
  demonList = BindObject("Center/DemonList");
  spreadList = BindObject("Center/SpreadList");
  demonContent = Bind<engine::RectTransform>("Center/DemonList/Viewport/Content");
  spreadContent = Bind<engine::RectTransform>("Center/SpreadList/Viewport/Content");

  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  // The callback must be in place before OnOpen sets the tab index, since the first drawing comes
  // through it.
  if (Table* table = tabs.Get()) table->changeTab = [this](int32_t index) { ChangeTab(index); };
  for (engine::GameObject* list : {demonList.Get(), spreadList.Get()}) {
    if (list) GrowWithScreen(list->GetRectTransform());
  }
}

void BossWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::StageBossBegin, this, &BossWindow::StageBossBegin);
  Observers().Add(GameStageEvents::StageOtherBossBegin, this, &BossWindow::StageOtherBossBegin);
  // ChangeTab ignores the index already in winType. Going back to the spread tab here lets the
  // default index 1 pass that check even when the window was last closed on the demon tab.
  winType = kSpreadTab;
  if (Table* table = tabs.Get()) table->SetTabIndex(ControlSteps::FirstInt(args, 1), false);
}

void BossWindow::OnClose() {
  Window::OnClose();
  // Closing leads back to the main title window, after the base class has done its own closing
  // work.
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

void BossWindow::ChangeTab(int32_t index) {
  // A repeated report of the current tab stops here and costs no redraw.
  if (index == winType) return;
  winType = index;
  ShowWinData();
}

void BossWindow::ShowWinData() {
  ControlSteps::SetActive(bossTime ? &bossTime->GetGameObject() : nullptr, true);
  // Both pools are hidden before anything is drawn, because the list methods only switch on the
  // cells they need: after 8 bosses, a list of 5 would otherwise leave three old cells visible.
  ElementFactory::HideAll(listBoss);
  ElementFactory::HideAll(listBossOther);
  ControlSteps::SetText(Ticket.Get(), std::to_string(DataAPI::GetCsvItemCount(kTicketItem)));
  // Index 1 is the demon tab; every other index is drawn as the spread tab.
  const bool demon = winType == kDemonTab;
  ControlSteps::SetActive(demonList.Get(), demon);
  ControlSteps::SetActive(spreadList.Get(), !demon);
  if (demon) {
    ShowCount(kDemonConstant, StageSvrData::EST_Demon);
    ShowDemons();
  } else {
    ShowCount(kSpreadConstant, StageSvrData::EST_Spread);
    ShowSpreads();
  }
}

void BossWindow::ShowCount(int32_t constantId, int32_t recordId) {
  const std::optional<std::string> limitText = DialogData::ConstantText(constantId);
  // A missing constant is logged and the text emptied, so the other tab's count doesn't stay on
  // screen.
  if (!limitText) {
    engine::Log::Error("BossWindow: constant " + std::to_string(constantId) + " (fights a day) is missing");
    ControlSteps::SetText(bossTime.Get(), "");
    return;
  }
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(recordId));
  // The limit is passed twice, as a number and as the constant's own text. The record may be null
  // when none is stored under that key.
  ControlSteps::SetText(bossTime.Get(), InstanceRules::DailyCountText(DialogData::ConstantIntOr(constantId, 0),
                                                                      *limitText, record));
}

void BossWindow::ShowDemons() {
  engine::RectTransform* parent = demonContent.Get();
  if (!parent) return;
  const std::vector<const StageCsvData*> rows = DataAPI::GetStageTypeList(StageSvrData::EST_Demon);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    BossElement* cell = ElementFactory::TakePooled(listBoss, i, BossElement::kTemplatePath, *parent, "BossWindow");
    // Failing to get one cell ends the drawing; the cells before it stay shown.
    if (!cell) return;
    cell->GetGameObject().SetActive(true);
    cell->ShowBoss(*rows[i]);
  }
}

void BossWindow::ShowSpreads() {
  engine::RectTransform* parent = spreadContent.Get();
  if (!parent) return;
  // Without a stored list the records stay empty, and so does the tab.
  std::vector<const StageSvrData*> records;
  if (const auto stored = DataManager::GetList<StageSvrData>()) records.assign(stored->begin(), stored->end());
  const std::vector<const StageSvrData*> bosses = BossListRules::SpreadBosses(records);
  for (std::size_t i = 0; i < bosses.size(); ++i) {
    BossOtherElement* cell =
        ElementFactory::TakePooled(listBossOther, i, BossOtherElement::kTemplatePath, *parent, "BossWindow");
    if (!cell) return;
    cell->GetGameObject().SetActive(true);
    // The record's Id goes along as the key that a tap hands to the entry popup; curStageId picks
    // the stage row, so the two aren't interchangeable.
    cell->ShowOtherBoss(bosses[i]->Id, bosses[i]->curStageId, bosses[i]->Star);
  }
}

void BossWindow::ResetBossSelect() {
  // Goes over the whole pool, hidden cells included, so no mark is left on a cell that is shown
  // again later.
  for (const auto& cell : listBoss) {
    if (BossElement* boss = cell.Get()) boss->SetSelect(false);
  }
}

bool BossWindow::StageBossBegin(const std::string& /*code*/, int32_t stageId) {
  // Demon fights carry the demon kind, which the demon card's bonus is for.
  StageFightStart::OpenOrCreate(StageSvrData::EST_Demon, stageId, ePVEType::Demon);
  return false;
}

bool BossWindow::StageOtherBossBegin(const std::string& /*code*/, int32_t key) {
  // Spread fights carry a kind of their own, so a demon fight's kind never
  // leaks its card bonus into them.
  StageFightStart::Open(key, ePVEType::Dungeon);
  return false;
}

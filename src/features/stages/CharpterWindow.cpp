/*
 * Lets the player pick a stage, a difficulty and a number of runs, then starts a fight or hanging
 * up with them. OnOpen chooses the chapter and ShowCharpterList draws it; cells report the
 * selection into last, which every action reads. chooseTime and maxTime are shared by the slider,
 * the two step buttons and the requests. SaveRunSettings writes the choice to GlobalData, where
 * the next opening finds it. The begin observer is added on opening and removed when another
 * window takes over the run.
 */
#include "features/stages/CharpterWindow.h"

#include <algorithm>
#include <any>
#include <utility>

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "app/Localization.h"
#include "app/NotifierManager.h"
#include "app/TextFormat.h"
#include "battle/core/FightManager.h"
#include "battle/screen/StageFightStart.h"
#include "data/DataAPI.h"
#include "data/DataHelper.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/PlayerCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/VipCsvData.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterElement.h"
#include "features/stages/StageArguments.h"
#include "net/NetAPI.h"
#include "ui/widgets/KVSDropdown.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/EventTriggerListener.h"

namespace {

// The first three rows are always offered; the deify rows once the player has a deify level.
constexpr std::size_t kOrdinaryRows = 3;

const UserInfoData* Player() { return DataManager::Get<UserInfoData>(); }

const StageCsvData* StageRow(int32_t stageId) { return DataManager::Get<StageCsvData>(RecordKey::Int(stageId)); }

}  // namespace

const std::vector<std::string>& CharpterWindow::DifficultyRows() {
  // A row's position is the difficulty value that is saved and read back from the dropdown, so
  // reordering or inserting rows would change what saved values mean. The first kOrdinaryRows
  // entries have to stay in front.
  static const std::vector<std::string> rows{"普通", "困难", "极难", "封神100", "封神300", "封神500", "封神800"};
  return rows;
}

int32_t CharpterWindow::SavedStage() { return GlobalData::GetFightStage(GlobalData::GetFightDiffcult()); }

void CharpterWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  Difficult = Bind<KVSDropdown>("Center/Difficult");
  chooseVal = Bind<engine::ui::Slider>("Center/Times/chooseVal");
  challTimes = Bind<engine::ui::Text>("Center/Times/challTimes");
  btnReduce = Bind<engine::ui::Button>("Center/Times/btnReduce");
  btnAdd = Bind<engine::ui::Button>("Center/Times/btnAdd");
  btnChallenge = Bind<engine::ui::Button>("Center/btnChallenge");
  btnHangUp = Bind<engine::ui::Button>("Center/btnHangUp");
  Tip = Bind<engine::ui::Text>("Center/Tip");
  stageName = Bind<engine::ui::Text>("Center/Title/stageName");
  btnHelp = Bind<engine::ui::Button>("Center/Title/btnHelp");
  btnClose = Bind<engine::ui::Button>("Center/Title/btnClose");
  gridRT = Bind<engine::RectTransform>("Center/Scroll View/Viewport/gridRT");

  // Only the buttons whose action never changes are wired here; the others are wired by
  // ShowCharpterList.
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::WireMask(BindObject("img_Mask"), [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                       [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  if (KVSDropdown* dropdown = Difficult.Get()) dropdown->openWin = WindowID::CharpterWindow;
}

void CharpterWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  chooseTime = GlobalData::GetFightTimes();
  maxTime = kBaseMaxTime;
  jumpStage = 0;
  // OnHangUp, ReAutoAdventure and one path of OnChallenge remove the observer, so each opening has
  // to put it back.
  ReRegBegin();

  const StageCsvData* row = StageArguments::StageRow(args);
  // With a single argument the row picks the chapter but doesn't force the selection; from two
  // arguments on, its stage is preselected as well.
  if (row && args.size() >= 2) jumpStage = row->Id;
  if (!row) {
    // Without a stage argument, the cell selected last time wins over the saved stage. This has to
    // be read before ShowCharpterList clears last.
    const CharpterElement* selected = last.Get();
    row = selected && selected->StageCsv ? selected->StageCsv : StageRow(SavedStage());
  }
  // A player who never chose a stage starts at the first chapter.
  if (!row) {
    const auto chapters = DataAPI::GetStageTypeShowList(StageSvrData::EST_Adventure);
    if (!chapters.empty()) row = chapters.front();
  }
  // The row only supplies type and chapter; the difficulty is the saved one, even if the row
  // belongs to another.
  listCharpterCsv = row ? DataAPI::GetCharpterList(row->Type, row->chapter, GlobalData::GetFightDiffcult())
                        : std::vector<const StageCsvData*>{};
  ShowCharpterList();
}

void CharpterWindow::OnClose() { Window::OnClose(); }

void CharpterWindow::ShowCharpterList() {
  const UserInfoData* user = Player();
  // Starts again from the base so that the VIP bonus is added once, however often the list is
  // drawn.
  maxTime = kBaseMaxTime;
  if (const auto* vip = user ? DataManager::Get<VipCsvData>(RecordKey::Int(user->viplv)) : nullptr) {
    maxTime += vip->AdvenConTimes;
  }
  // The saved count may exceed today's maximum: 15 saved with a maximum of 10 becomes 10.
  chooseTime = std::min(chooseTime, maxTime);
  ControlSteps::SetText(challTimes.Get(), std::to_string(chooseTime));

  if (auto* button = btnChallenge.Get()) button->OnClick().RemoveAllListeners();
  if (auto* button = btnHangUp.Get()) button->OnClick().RemoveAllListeners();
  KVSDropdown* dropdown = Difficult.Get();
  if (dropdown) dropdown->OnValueChanged().RemoveAllListeners();
  // Cleared before the cells are drawn, so that only a match in this drawing, or the fallback
  // after the loop, fills it.
  last = {};
  const int32_t difficulty = GlobalData::GetFightDiffcult();
  const bool hasStages = !listCharpterCsv.empty();
  ControlSteps::SetText(stageName.Get(), hasStages ? listCharpterCsv.front()->chaptername : "");
  // A saved stage of 0 means none was chosen for this difficulty. Storing the first stage before
  // the cells are drawn lets the first cell match it and mark itself, unless a jump asks for
  // another.
  if (hasStages && listCharpterCsv.front()->chapter == 1 && GlobalData::GetFightStage(difficulty) == 0) {
    GlobalData::SetFightStage(listCharpterCsv.front()->Id, difficulty);
  }

  if (dropdown) {
    const bool deify = user && user->deifylevel > 0;
    const auto& rows = DifficultyRows();
    // Without a deify level 3 rows are offered, with one all 7; the drop-down list's height grows
    // by the same count.
    const std::size_t count = deify ? rows.size() : kOrdinaryRows;
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count)));
    if (engine::RectTransform* list = dropdown->Template()) {
      list->SetSizeDelta({list->SizeDelta().x, kDifficultyRowHeight * static_cast<float>(count)});
    }
    dropdown->SetValueWithoutNotify(difficulty);
  }

  ShowTimes();
  if (auto* slider = chooseVal.Get()) {
    // Maps 1..maxTime onto 0..1: with a maximum of 11, count 6 gives 5 / 10 = 0.5, count 1 gives 0
    // and count 11 gives 1. OnSlider is the inverse.
    slider->SetValueWithoutNotify(static_cast<float>(chooseTime - 1) / static_cast<float>(maxTime - 1));
    slider->OnValueChanged().RemoveAllListeners();
    slider->OnValueChanged().AddListener([this](float ratio) { OnSlider(ratio); }, engine::Handle<engine::Object>(this));
  }
  ControlSteps::Wire(btnReduce.Get(), *this, eSEType::ui_Button01, [this] { OnReduce(); });
  ControlSteps::Wire(btnAdd.Get(), *this, eSEType::ui_Button01, [this] { OnAdd(); });

  // The pool may be longer than this chapter, so all cells are hidden first and only those needed
  // are switched on again.
  for (const auto& cell : listCharpter) {
    if (CharpterElement* element = cell.Get()) element->GetGameObject().SetActive(false);
  }
  for (std::size_t i = 0; i < listCharpterCsv.size(); ++i) {
    CharpterElement* cell = CellAt(i);
    if (!cell) break;
    cell->GetGameObject().SetActive(true);
    // A cell that matches the target calls back into SetSelect from here and so fills last during
    // the loop.
    cell->ShowCharpter(*listCharpterCsv[i], jumpStage);
  }
  // Without a preselected stage the first one is the target, unmarked.
  if (!last && !listCharpter.empty() && hasStages) last = listCharpter.front();

  // An empty chapter has nothing to fight or hang up on.
  SetBtnState(btnChallenge.Get(), hasStages);
  SetBtnState(btnHangUp.Get(), hasStages);
  ControlSteps::Wire(btnChallenge.Get(), *this, eSEType::ui_Button01, [this] { OnChallenge(); });
  ControlSteps::Wire(btnHangUp.Get(), *this, eSEType::ui_Button01, [this] { OnHangUp(); });
  std::string hint = kHangUpHint;
  AppendLevelCapHint(hint);
  ControlSteps::SetText(Tip.Get(), hint);
}

CharpterElement* CharpterWindow::CellAt(std::size_t index) {
  // Grows the pool up to the index and keeps earlier cells for reuse. If the template or the grid
  // is missing, nothing is added and the caller stops drawing.
  while (listCharpter.size() <= index) {
    const auto* source = engine::Resources::Load<engine::Template>(kCellTemplate);
    if (!source || !gridRT) return nullptr;
    engine::GameObject& made = engine::Instantiate(*source, gridRT.Get());
    made.GetTransform().SetLocalScale({1, 1, 1});
    CharpterElement* element = made.GetComponent<CharpterElement>();
    if (!element) element = &made.AddComponent<CharpterElement>();
    // Must be set before ShowCharpter, which reports a preselected cell through it.
    element->owner = engine::Handle<CharpterWindow>(this);
    listCharpter.emplace_back(element);
  }
  return listCharpter[index].Get();
}

void CharpterWindow::AppendLevelCapHint(std::string& hint) const {
  const UserInfoData* user = Player();
  const auto* level = user ? DataManager::Get<PlayerCsvData>(RecordKey::Int(user->level)) : nullptr;
  // No hint without a player, without a row for the level, or when the row's Exp isn't positive.
  if (!level || level->Exp <= 0) return;
  const auto* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  // With a requirement of stage 120, a record at 120 or beyond counts as cleared and one at 100
  // doesn't. Without a record, only a requirement of 0 or less does.
  const bool cleared = adventure ? adventure->StageId >= level->StageId : level->StageId <= 0;
  if (cleared) return;
  // The hint names the first monster of the required stage, and only while that stage is in the
  // chapter on display.
  const auto listed = std::find_if(listCharpterCsv.begin(), listCharpterCsv.end(),
                                   [&](const StageCsvData* row) { return row->Id == level->StageId; });
  if (listed == listCharpterCsv.end() || (*listed)->monster.empty()) return;
  const auto* monster = DataManager::Get<MonsterCsvData>(RecordKey::Int((*listed)->monster.front()));
  if (!monster) return;
  hint += TextFormat::FormatArgs(kLevelCapHint, monster->Name);
}

void CharpterWindow::SetSelect(CharpterElement* select) {
  // Clears only a different cell's mark. ShowCharpter marks its cell before calling here, so
  // clearing the same cell would undo that. Setting the new mark is left to the cell.
  if (CharpterElement* previous = last.Get(); previous && previous != select) previous->SetSelectMark(false);
  last = engine::Handle<CharpterElement>(select);
}

void CharpterWindow::SetBtnState(engine::ui::Button* button, bool enable) {
  if (!button) return;
  button->SetEnabled(enable);
  button->SetInteractable(enable);
  // The tap handler below belongs to the add button alone; enabling the button removes it, so the
  // tip can't appear while adding still works.
  if (button != btnAdd.Get()) return;
  // A disabled add button still answers a tap, with the reason.
  EventTriggerListener& listener = EventTriggerListener::Get(button->GetGameObject());
  if (enable) {
    listener.onClick = nullptr;
  } else {
    listener.onClick = [this](engine::GameObject&) { Windows().ShowTips(kAddAtMaxText); };
  }
}

void CharpterWindow::ShowTimes() {
  // The slider isn't moved here, because OnSlider also ends in this method; the step buttons move
  // it themselves.
  ControlSteps::SetText(challTimes.Get(), std::to_string(chooseTime));
  SetBtnState(btnReduce.Get(), chooseTime > 1);
  SetBtnState(btnAdd.Get(), chooseTime < maxTime);
}

void CharpterWindow::OnSlider(float ratio) {
  // The cast drops the fraction: with a maximum of 11, a ratio of 0.55 gives 5.5, cut to 5, plus 1
  // makes 6. Ratio 0 gives 1 and ratio 1 the maximum.
  chooseTime = static_cast<int32_t>(static_cast<float>(maxTime - 1) * ratio) + 1;
  ShowTimes();
}

void CharpterWindow::OnReduce() {
  if (chooseTime < 2) return;
  --chooseTime;
  ShowTimes();
  if (auto* slider = chooseVal.Get()) {
    // Moved without notifying, since OnSlider would compute the count again from the ratio, and a
    // product just under a whole number would lose one.
    slider->SetValueWithoutNotify(static_cast<float>(chooseTime - 1) / static_cast<float>(maxTime - 1));
  }
}

void CharpterWindow::OnAdd() {
  // Keeps the count at or below maxTime, as OnReduce keeps it at or above 1.
  if (chooseTime >= maxTime) return;
  ++chooseTime;
  ShowTimes();
  if (auto* slider = chooseVal.Get()) {
    slider->SetValueWithoutNotify(static_cast<float>(chooseTime - 1) / static_cast<float>(maxTime - 1));
  }
}

int32_t CharpterWindow::SaveRunSettings(int32_t stageId) {
  // The dropdown's current row wins over the saved difficulty, which serves only when the control
  // is missing. The stage is stored under that same difficulty, where SavedStage will look for it.
  const int32_t difficulty = Difficult ? Difficult->Value() : GlobalData::GetFightDiffcult();
  GlobalData::SetFightTimes(chooseTime);
  GlobalData::SetFightDiffcult(difficulty);
  GlobalData::SetFightStage(stageId, difficulty);
  return difficulty;
}

void CharpterWindow::OnChallenge() {
  const CharpterElement* selected = last.Get();
  if (!selected || !selected->StageCsv) return;
  const int32_t stageId = selected->StageCsv->Id;
  // Saved before the equipment check, so the choice is remembered even when a full bag stops the
  // fight.
  const int32_t difficulty = SaveRunSettings(stageId);
  if (DataHelper::EquipFull()) return;
  if (GameSettings::Eggshell()) {
    // On this path the popup takes over: the observer goes first, no request is sent from here and
    // the continuation is empty.
    UnregBegin();
    OpenAutoContinue(stageId, {});
    return;
  }
  // Rows count from 0 and the request from 1, so the first row is sent as 1.
  NetAPI::BeginAdventure(stageId, difficulty + 1, chooseTime);
}

void CharpterWindow::OnHangUp() {
  const CharpterElement* selected = last.Get();
  if (!selected || !selected->StageCsv) return;
  const int32_t stageId = selected->StageCsv->Id;
  const auto* adventure = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  // Only stages up to the recorded one can be hung up on: a record at 105 allows 105 but not 106.
  // A missing record allows none.
  if (!adventure || adventure->StageId < stageId) return Windows().ShowTips(kHangUpHint);
  const UserInfoData* user = Player();
  if (!user || user->viplv < FightManager::GetSingleton()->autoVipLv()) return Windows().ShowTips(kHangUpVipHint);
  // Unlike in OnChallenge, nothing is saved until every check has passed.
  static_cast<void>(SaveRunSettings(stageId));
  UnregBegin();
  Windows().OpenWindow(WindowID::HangUpWindow, {stageId});
}

bool CharpterWindow::StageAdventureBegin(const std::string& code, int32_t key) {
  // The key is captured by value because the popup may run the fight after this handler has
  // returned.
  auto fight = [key] { static_cast<void>(StageFightStart::Open(key, ePVEType::Adventure)); };
  if (GameSettings::AutoAdventure() || GameSettings::Eggshell()) {
    const CharpterElement* selected = last.Get();
    // The stage falls back to the saved one when no cell is selected.
    OpenAutoContinue(selected && selected->StageCsv ? selected->StageCsv->Id : SavedStage(), std::move(fight));
  } else {
    fight();
  }
  return false;
}

void CharpterWindow::ReRegBegin() {
  Observers().Add(GameStageEvents::StageAdventureBegin, this, &CharpterWindow::StageAdventureBegin);
}

void CharpterWindow::UnregBegin() { Observers().Remove(GameStageEvents::StageAdventureBegin, this); }

void CharpterWindow::ReAutoAdventure() {
  // Read again from the saved settings, because OpenAutoContinue passes chooseTime on to the
  // popup.
  chooseTime = GlobalData::GetFightTimes();
  const CharpterElement* selected = last.Get();
  const int32_t stageId = selected && selected->StageCsv ? selected->StageCsv->Id : SavedStage();
  UnregBegin();
  OpenAutoContinue(stageId, {});
}

void CharpterWindow::OpenAutoContinue(int32_t stageId, std::function<void()> continuation) {
  // The arguments go by position: stage, mode, run count, then the continuation, which may be an
  // empty function.
  Windows().OpenWindow(WindowID::BagPopupWindow, {stageId, kAutoAdventureMode, chooseTime, std::move(continuation)});
}

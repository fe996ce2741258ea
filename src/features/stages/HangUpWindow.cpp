/*
 * Lets the player set up repeated runs of an adventure stage and then drives them one after
 * another. Opening fills the controls from GlobalData; OnBegin writes them back, and from then on
 * the runs read the saved settings, not the controls. Each run decomposes equipment, uses buff
 * items, sends a begin request and waits for the reply through an observer, which opens the fight
 * window. NextRound repeats this until doneCount reaches the saved count. The pending observer and
 * its ticket tie a reply to this window's own request.
 */
#include "features/stages/HangUpWindow.h"

#include <memory>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "assets/SoundTypes.h"
#include "battle/core/FightManager.h"
#include "data/DataAPI.h"
#include "data/DataHelper.h"
#include "data/DataHelperCards.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterWindow.h"
#include "features/stages/StageArguments.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/EventTriggerListener.h"

namespace {

constexpr const char* kSet = "Center/Set/";


// Plain functions, so that their addresses fit the bool (*)() that OnToggle takes; the card is
// checked at each tap, not when the window is built.
bool MonthCard() { return DataHelper::IsMonthCard(); }
bool YearCard() { return DataHelper::IsYearCard(); }

// A toggle that failed to bind counts as off, so OnBegin saves 0 for it.
bool On(const engine::ui::Slider* toggle) { return toggle && toggle->Value() >= 1.0f; }

}  // namespace

void HangUpWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  Set = BindObject("Center/Set");
  Tips = BindObject("Center/Tips");
  BindSettings();
  doneTimes = Bind<engine::ui::Text>("Center/Tips/doneTimes");
  btnQuit = Bind<engine::ui::Button>("Center/Tips/btnQuit");
  ControlSteps::Wire(btnQuit.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
}

void HangUpWindow::BindSettings() {
  const std::string set = kSet;
  AutoDecompose = Bind<engine::ui::Slider>(set + "AutoDecompose");
  AutoUseBuff = Bind<engine::ui::Slider>(set + "AutoUseBuff");
  ExpBuff = Bind<engine::ui::Dropdown>(set + "ExpBuff");
  DropBuff = Bind<engine::ui::Dropdown>(set + "DropBuff");
  CoinBuff = Bind<engine::ui::Dropdown>(set + "CoinBuff");
  SpeedBuff = Bind<engine::ui::Dropdown>(set + "SpeedBuff");
  hangTime = Bind<engine::ui::Text>(set + "Count/hangTime");
  chooseVal = Bind<engine::ui::Slider>(set + "Count/chooseVal");
  btnAdd = Bind<engine::ui::Button>(set + "Count/btnAdd");
  btnReduce = Bind<engine::ui::Button>(set + "Count/btnReduce");
  btnSave = Bind<engine::ui::Button>(set + "btnSave");
  btnClose = Bind<engine::ui::Button>(set + "btnClose");

  // The order is fixed: ShowWinData addresses these entries by index, 0 to 3 as experience, drop,
  // coin and speed. Each entry points at the window's own dropdown and choice fields.
  buffChoosers_ = {BuffChooser{HangUpRules::BuffKind::Exp, &ExpBuff, &autoexp, {}},
                   BuffChooser{HangUpRules::BuffKind::Drop, &DropBuff, &autodrop, {}},
                   BuffChooser{HangUpRules::BuffKind::Coin, &CoinBuff, &autocoin, {}},
                   BuffChooser{HangUpRules::BuffKind::Speed, &SpeedBuff, &autospeed, {}}};
  // The toggles are two-state sliders that a tap flips; they are not dragged.
  for (auto [toggle, hasCard, tip] : {std::tuple{&AutoDecompose, &MonthCard, kDecomposeCardTip},
                                      std::tuple{&AutoUseBuff, &YearCard, kBuffCardTip}}) {
    engine::ui::Slider* slider = toggle->Get();
    if (!slider) continue;
    slider->SetInteractable(false);
    // The card check and the tip are copied into the handler because the loop variables are gone
    // by the time of a tap.
    EventTriggerListener::Get(slider->GetGameObject()).onClick = [this, slider, card = hasCard,
                                                                  refusal = tip](engine::GameObject&) {
      OnToggle(slider, card, refusal);
    };
  }
  for (BuffChooser& chooser : buffChoosers_) {
    engine::ui::Dropdown* dropdown = chooser.dropdown->Get();
    if (!dropdown) continue;
    // The handler keeps a reference to the chooser, so the entries must stay in place once wired.
    // It reads held at the moment of the pick and thus follows each refill by ShowBuffChooser.
    dropdown->OnValueChanged().AddListener(
        [this, &chooser](int row) { *chooser.choice = HangUpRules::ChoiceAt(chooser.held, row); },
        engine::Handle<engine::Object>(*this));
  }
  if (engine::ui::Slider* slider = chooseVal.Get()) {
    // The slider moves freely between whole numbers; CountAt cuts the fraction off, so 7.9 counts
    // as 7.
    slider->SetWholeNumbers(false);
    slider->OnValueChanged().AddListener(
        [this](float value) {
          chooseCount = HangUpRules::CountAt(value);
          ShowCount();
        },
        engine::Handle<engine::Object>(*this));
  }
  // Shared by the add and reduce buttons. The slider is moved without notifying, since its
  // listener would only work out the count again. Both buttons copy this local lambda, which ends
  // with BindSettings.
  const auto moveCount = [this](int32_t count) {
    chooseCount = count;
    ShowCount();
    if (engine::ui::Slider* slider = chooseVal.Get()) slider->SetValueWithoutNotify(static_cast<float>(chooseCount));
  };
  ControlSteps::Wire(btnAdd.Get(), *this, eSEType::ui_Button01,
                     [this, moveCount] { moveCount(HangUpRules::Add(chooseCount, CountMax())); });
  ControlSteps::Wire(btnReduce.Get(), *this, eSEType::ui_Button01,
                     [this, moveCount] { moveCount(HangUpRules::Reduce(chooseCount)); });
  ControlSteps::Wire(btnSave.Get(), *this, eSEType::ui_Button01, [this] { OnBegin(); });
  ControlSteps::Wire(btnClose.Get(), *this, eSEType::ui_Button03, [this] {
    // The chapter window takes the begin reply back before this one goes.
    if (auto* chapter = Windows().Find<CharpterWindow>(WindowID::CharpterWindow)) {
      chapter->ReRegBegin();
    }
    Close();
  });
}

void HangUpWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  stageId = ControlSteps::FirstInt(args, kDefaultStage);
  doneCount = 0;
  ShowWinData();
}

// The begin observer is deliberately not dropped here: a reply still on its way then opens its
// run, and StageAdventureBegin checks IsActive to leave hang-up mode off.
void HangUpWindow::OnClose() {
  Window::OnClose();
  FightManager::GetSingleton()->HangUp = false;
}

int32_t HangUpWindow::CountMax() const { return FightManager::GetSingleton()->autoCountMax(); }

// Only reads the saved settings. What the player changes afterwards lives in the controls and
// fields and is lost unless OnBegin saves it.
void HangUpWindow::ShowWinData() {
  ControlSteps::SetActive(Set.Get(), true);
  ControlSteps::SetActive(Tips.Get(), false);
  chooseCount = GlobalData::GetAutoContinue();
  if (engine::ui::Slider* toggle = AutoDecompose.Get()) toggle->SetValueWithoutNotify(GlobalData::GetEquipDecompose() ? 1.0f : 0.0f);
  if (engine::ui::Slider* toggle = AutoUseBuff.Get()) toggle->SetValueWithoutNotify(GlobalData::GetAutoBuff() ? 1.0f : 0.0f);
  if (engine::ui::Slider* slider = chooseVal.Get()) {
    // The maximum goes in first, so that the saved count is set against the current range.
    slider->SetMaxValue(static_cast<float>(CountMax()));
    slider->SetValueWithoutNotify(static_cast<float>(chooseCount));
  }
  ShowCount();
  ShowBuffChooser(buffChoosers_[0], GlobalData::GetAutoExp());
  ShowBuffChooser(buffChoosers_[1], GlobalData::GetAutoDrop());
  ShowBuffChooser(buffChoosers_[2], GlobalData::GetAutoCoin());
  ShowBuffChooser(buffChoosers_[3], GlobalData::GetAutoSpeed());
}

void HangUpWindow::ShowCount() {
  ControlSteps::SetText(hangTime.Get(), std::to_string(chooseCount) + "/" + std::to_string(CountMax()));
}

// The list of held items is rebuilt first because the row numbers refer to it. The choice is set
// even when the dropdown is missing, so OnBegin still has a valid id to save.
void HangUpWindow::ShowBuffChooser(BuffChooser& chooser, int32_t savedId) {
  chooser.held = HangUpRules::HeldItems(chooser.kind, [](int32_t id) { return DataAPI::GetCsvItemCount(id); });
  const HangUpRules::ShownChoice shown = HangUpRules::Shown(chooser.held, savedId);
  *chooser.choice = shown.itemId;
  engine::ui::Dropdown* dropdown = chooser.dropdown->Get();
  if (!dropdown) return;
  std::vector<std::string> rows{kNoItem};
  for (int32_t id : chooser.held) {
    const auto* row = DataManager::Get<ItemCsvData>(RecordKey::Int(id));
    // An item without a table row shows its id instead of being left out; dropping it would shift
    // the later rows away from their places in held.
    rows.push_back(row ? row->Name : std::to_string(id));
  }
  dropdown->ClearOptions();
  dropdown->AddOptions(rows);
  if (engine::RectTransform* list = dropdown->Template()) {
    // Room for all rows, the empty choice included: two held items make three row heights.
    list->SetSizeDelta({list->SizeDelta().x, kBuffRowHeight * static_cast<float>(rows.size())});
  }
  // No notification is needed, as the choice field already holds the matching id.
  dropdown->SetValueWithoutNotify(shown.row);
  dropdown->SetInteractable(DataHelper::IsYearCard());
}

// Switching off needs no card; only switching on is checked. The toggle must not be null, which
// BindSettings ensures by wiring bound sliders only.
void HangUpWindow::OnToggle(engine::ui::Slider* toggle, bool (*hasCard)(), const char* tip) {
  if (On(toggle)) {
    toggle->SetValueWithoutNotify(0.0f);
    return;
  }
  if (!hasCard()) {
    Windows().ShowTips(tip);
    return;
  }
  toggle->SetValueWithoutNotify(1.0f);
}

// Everything is saved before Decompose and UseBuff, since both read GlobalData, as does NextRound
// later.
void HangUpWindow::OnBegin() {
  GlobalData::SetEquipDecompose(On(AutoDecompose.Get()) ? 1 : 0);
  GlobalData::SetAutoBuff(On(AutoUseBuff.Get()) ? 1 : 0);
  GlobalData::SetAutoCoin(autocoin);
  GlobalData::SetAutoContinue(chooseCount);
  GlobalData::SetAutoDrop(autodrop);
  GlobalData::SetAutoExp(autoexp);
  GlobalData::SetAutoSpeed(autospeed);
  Decompose();
  UseBuff();
  // With a full equipment bag no run starts, but the saved settings and the requests sent above
  // stand.
  if (DataHelper::EquipFull()) return;
  doneCount = 0;
  SendRun(&HangUpWindow::StageAdventureBegin);
}

// The first run is not counted. With a saved count of 3, the next three calls raise doneCount to
// 1, 2 and 3 and each asks for a run, provided the bag has room; the fourth call shows the
// finished tip and closes.
void HangUpWindow::NextRound() {
  if (doneCount >= GlobalData::GetAutoContinue()) {
    Windows().ShowTips(kFinishedTip);
    Close();
    return;
  }
  Decompose();
  UseBuff();
  // Judged on the pieces stored now, before a decompose reply comes.
  if (DataHelper::EquipFull()) return;
  ++doneCount;
  ControlSteps::SetText(doneTimes.Get(), std::to_string(doneCount));
  SendRun(&HangUpWindow::NextStageAdventureBegin);
}

// The order matters. The old observer goes before pendingBegin_ is reused, and the new one is
// registered before the request leaves, so the reply finds it.
void HangUpWindow::SendRun(bool (HangUpWindow::*observer)(const std::string&, int32_t)) {
  DropPendingBegin();
  NotifierManager::Reg<int32_t>(GameStageEvents::StageAdventureBegin, pendingBegin_,
                                [this, observer](const std::string& code, int32_t key) {
                                  return (this->*observer)(code, key);
                                });
  beginPending_ = true;
  NetAPI::BeginAdventure(stageId, GlobalData::GetFightDiffcult() + 1, GlobalData::GetFightTimes());
  // Read after the send so that the ticket covers this request. If it is 5 and another begin
  // raises the counter to 6, OwnReply turns false and this window ignores the reply.
  pendingTicket_ = NetAPI::AdventureBeginsSent();
}

void HangUpWindow::DropPendingBegin() {
  // The flag lets this be called at any time, even with nothing registered, and a second call does
  // nothing.
  if (!beginPending_) return;
  beginPending_ = false;
  NotifierManager::Unreg<int32_t>(GameStageEvents::StageAdventureBegin, pendingBegin_);
}

bool HangUpWindow::StageAdventureBegin(const std::string& /*code*/, int32_t key) {
  if (!OwnReply()) return false;
  DropPendingBegin();
  // Closed before the reply came: the run still opens, but no hang-up follows.
  if (IsActive) EnterHangUp();
  // Comes after EnterHangUp, so the HangUp flag is already set when the fight window opens.
  OpenRun(key);
  return false;
}

// Hang-up mode was entered with the first run's reply, so here only the fight has to be opened.
bool HangUpWindow::NextStageAdventureBegin(const std::string& /*code*/, int32_t key) {
  if (!OwnReply()) return false;
  DropPendingBegin();
  OpenRun(key);
  return false;
}

// Another begin went out after this window's, so this reply is not its own:
// its request was refused and never got one. The observer stays registered
// but inert until the next run's request replaces it, since an observer that
// removed itself now would make this raise skip the next observer, the one
// whose reply it is.
bool HangUpWindow::OwnReply() const { return NetAPI::AdventureBeginsSent() == pendingTicket_; }

// Swaps the settings panel for the progress panel; ShowWinData swaps them back at the next
// opening.
void HangUpWindow::EnterHangUp() {
  ControlSteps::SetActive(Set.Get(), false);
  ControlSteps::SetActive(Tips.Get(), true);
  FightManager::GetSingleton()->HangUp = true;
  ControlSteps::SetText(doneTimes.Get(), std::to_string(doneCount));
}

void HangUpWindow::OpenRun(int32_t key) {
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(key));
  // Checked before any window is closed, so a missing record leaves the screen as it was.
  if (!record) {
    engine::Log::Error("HangUpWindow: no stage record under " + std::to_string(key) + "; the run is not fought");
    return;
  }
  // This window stays open behind the fight, as it has to start the next round.
  Windows().CloseOtherWindows(WindowID::HangUpWindow);
  FightManager& manager = *FightManager::GetSingleton();
  manager.FightScene = eFightScene::PVE;
  manager.pVEType = ePVEType::Adventure;
  // The fight window gets its own copy, so later changes to the stored record do not reach a fight
  // under way.
  Windows().OpenWindow(WindowID::FightWindow, {std::make_shared<const StageSvrData>(*record)});
}

void HangUpWindow::Decompose() {
  if (!GlobalData::GetEquipDecompose()) return;
  std::vector<HangUpRules::Piece> pieces;
  if (const auto stored = DataManager::GetList<EquipSvrData>()) {
    for (const EquipSvrData* equip : *stored) pieces.push_back(HangUpRules::PieceOf(*equip));
  }
  const std::vector<int32_t> ids = HangUpRules::DecomposeIds(pieces, DataAPI::GetTeamEquipIds());
  // No request goes out when nothing qualifies, which includes a store without any equipment list.
  if (!ids.empty()) NetAPI::DecomposeEquip(ids);
}

void HangUpWindow::UseBuff() {
  if (!GlobalData::GetAutoBuff()) return;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  if (!user) return;
  const HangUpRules::BuffChoices choices{GlobalData::GetAutoCoin(), GlobalData::GetAutoDrop(),
                                         GlobalData::GetAutoSpeed(), GlobalData::GetAutoExp()};
  for (int32_t itemId : HangUpRules::ItemsToUse(choices, user->listBuff)) {
    // The choices are table ids, while UseItem wants the id of the player's own stack. The lookup
    // also catches an item used up since it was chosen, so it is passed over in later rounds.
    const ItemSvrData* stack = DataAPI::GetCsvItemId(itemId);
    if (stack && stack->Count > 0) NetAPI::UseItem(stack->Id, 1);
  }
}

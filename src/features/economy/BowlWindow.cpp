/*
 * Runs one use of the basin as a cycle of stake, roll, result and next stake. Stake checks the
 * gold and sends the request; the server's event enters through ActivityBasin, which starts the
 * roll that Update advances frame by frame until EndRoll writes the result. AfterRoll then returns
 * to the stake view. The running flag of the roll blocks closing and staking, while the active
 * state of Refresh marks a finished roll whose result is still on show.
 */
#include "features/economy/BowlWindow.h"

#include "app/EventNames.h"
#include "app/Localization.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/UserInfoData.h"
#include "data/tables/BowlCsvData.h"
#include "engine/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/EventTriggerListener.h"
#include "ui/windows/WindowManager.h"

namespace {

// Rows are keyed by the number of the use within the day: with 2 uses made, row 3 holds the next
// stake. Null means there is no such use, and callers treat it as nothing left to stake.
const BowlCsvData* RowOfUse(int32_t use) { return DataManager::Get<BowlCsvData>(RecordKey::Int(use)); }
int32_t BasinNum() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  return user ? user->BasinNum : 0;
}
engine::Color ColourOf(const char* hex) { return engine::ui::ParseHexColor(hex).value_or(engine::Color{1, 1, 1, 1}); }

}  // namespace

void BowlWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  for (std::size_t i = 0; i < listGetVal.size(); ++i) {
    // The scene numbers the places from the units while the array runs from the highest: index 0
    // binds node 6 and index 5 binds node 1. Roll uses the same order, so its indexes fit
    // listGetVal directly.
    const std::size_t place = BasinRules::kPlaces - i;
    listGetVal[i] = Bind<engine::ui::Text>("Bowl/Content/Run/Code/" + std::to_string(place) + "/Text");
  }
  if (engine::GameObject* panel = BindObject("Bowl/Content/Cost")) cost = panel;
  costVal = Bind<engine::ui::Text>("Bowl/Content/Cost/Text/Value");
  costTitle = Bind<engine::ui::Text>("Bowl/Content/Cost/Text/Title");
  btnStart = Bind<engine::ui::Button>("Bowl/Content/Start");
  leftVal = Bind<engine::ui::Text>("Bowl/Content/Times/Value");
  btnClose = Bind<engine::ui::Button>("Bowl/Panel/btnClose");
  if (engine::GameObject* mask = BindObject("Bowl/Content/Mask")) Mask = mask;
  if (engine::GameObject* refresh = BindObject("Bowl/Content/Refresh")) Refresh = refresh;
  RunAni = Bind<engine::ui::Animator>("Bowl/Content/Run");
  if (RunAni) RunAni->SetEnabled(false);
  // No click sound is passed here because CloseUnlessRolling plays it itself, which also covers
  // the tap on the outer mask.
  ControlSteps::Wire(btnClose.Get(), *this, std::nullopt, [this] { CloseUnlessRolling(); });
  if (engine::GameObject* outer = BindObject("img_Mask")) {
    EventTriggerListener::Get(*outer).onClick = [this](engine::GameObject&) { CloseUnlessRolling(); };
  }
  ControlSteps::Wire(btnStart.Get(), *this, eSEType::ui_Button01, [this] { Stake(); });
  if (Mask) {
    EventTriggerListener::Get(*Mask).onClick = [this](engine::GameObject&) { AfterRoll(); };
  }
}

void BowlWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  if (RunAni) RunAni->SetEnabled(false);
  ControlSteps::SetActive(Mask.Get(), false);
  ControlSteps::SetActive(Refresh.Get(), false);
  Observers().Add(GameChargeEvents::ActivityBasin, this, &BowlWindow::ActivityBasin);
  // Clears the digits a roll cut short by closing may have left behind.
  ResetPlaces();
  ShowData();
}

void BowlWindow::OnClose() {
  Window::OnClose();
  // A roll cut short by an outside close does not resume.
  roll.running = false;
}

void BowlWindow::CloseUnlessRolling() {
  ControlSteps::PlaySE(eSEType::ui_Button03);
  if (roll.running) return;
  Close();
}

void BowlWindow::ResetPlaces() {
  // Every place rests on a plain 8 until a roll draws over it.
  for (std::size_t i = 0; i < listGetVal.size(); ++i) ShowPlace(i, 8, false);
}

void BowlWindow::ShowPlace(std::size_t index, int32_t digit, bool won) {
  engine::ui::Text* text = listGetVal[index].Get();
  if (!text) return;
  text->SetText(std::to_string(digit));
  text->SetColor(ColourOf(won ? BasinRules::kWonColour : BasinRules::kDigitColour));
  if (auto* outline = text->GetGameObject().GetComponent<engine::ui::Outline>()) {
    outline->SetEffectColor(ColourOf(won ? BasinRules::kWonOutline : BasinRules::kDigitOutline));
  }
}

void BowlWindow::ShowData() {
  const int32_t basinNum = BasinNum();
  const BowlCsvData* next = RowOfUse(ServerBounds::NextOf(basinNum));
  if (leftVal) {
    if (engine::Transform* uses = leftVal->GetTransform().Parent()) ControlSteps::SetActive(&uses->GetGameObject(), true);
  }
  ControlSteps::SetText(leftVal.Get(), std::to_string(BasinRules::UsesLeft(basinNum)));
  ControlSteps::SetText(costTitle.Get(), "投入");
  // With no row for the next use, both the stake panel and the start button disappear, leaving
  // only the count of uses.
  ControlSteps::SetActive(cost.Get(), next != nullptr);
  if (next) ControlSteps::SetText(costVal.Get(), std::to_string(next->Cost));
  if (btnStart) ControlSteps::SetActive(&btnStart->GetGameObject(), next != nullptr);
}

void BowlWindow::Stake() {
  if (roll.running) return;
  const BowlCsvData* next = RowOfUse(BasinNum() + 1);
  if (!next) return;
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Refusing here sends no request and leaves stakedCost untouched.
  if (!user || user->gold < next->Cost) {
    WindowManager::GetSingleton()->ShowTips(Localization::GetText(kNotEnoughGoldText, ""));
    return;
  }
  // Kept before the request goes out, since EndRoll may need the stake when the user record does
  // not yet count this use.
  stakedCost = next->Cost;
  NetAPI::ActivityBasin();
}

bool BowlWindow::ActivityBasin(const std::string& /*code*/, int32_t gold) {
  ControlSteps::SetActive(cost.Get(), false);
  if (btnStart) ControlSteps::SetActive(&btnStart->GetGameObject(), false);
  if (leftVal) {
    if (engine::Transform* uses = leftVal->GetTransform().Parent()) ControlSteps::SetActive(&uses->GetGameObject(), false);
  }
  // The inner mask is up during the whole roll to receive taps, but with Refresh hidden AfterRoll
  // ignores them until EndRoll shows it.
  ControlSteps::SetActive(Mask.Get(), true);
  ControlSteps::SetActive(Refresh.Get(), false);
  if (RunAni) {
    RunAni->SetEnabled(false);
    RunAni->Rebind();
  }
  // The win is fully known before the first digit moves: 1234 is split into 0, 0, 1, 2, 3, 4, and
  // the roll only reveals it.
  roll = BasinRules::Begin(gold);
  return false;
}

void BowlWindow::Update() {
  if (!roll.running) return;
  const BasinRules::Frame frame = BasinRules::Step(roll, engine::Time::DeltaTime());
  // The ending frame carries no places, so the digits drawn by earlier frames stay on screen
  // beside the result.
  if (frame.ended) {
    EndRoll();
    return;
  }
  for (std::size_t i = 0; i < frame.places.size(); ++i) {
    // An empty place is still waiting for its start and keeps the 8 from ResetPlaces; index 2, for
    // example, waits until the roll has run for more than 0.4 s.
    if (const auto& place = frame.places[i]) ShowPlace(i, place->digit, place->won);
  }
}

void BowlWindow::EndRoll() {
  if (RunAni) RunAni->SetEnabled(true);
  // The use just made is row BasinNum once the server's count has arrived;
  // until then the stake the roll was started with stands in.
  const BowlCsvData* made = RowOfUse(BasinNum());
  ControlSteps::SetActive(cost.Get(), true);
  ControlSteps::SetText(costTitle.Get(), "恭喜获得");
  // A win of 1200 on a stake of 1000 shows 1200 followed by a gain of 200.
  ControlSteps::SetText(costVal.Get(), BasinRules::ResultLine(roll.gold, made ? made->Cost : stakedCost));
  ControlSteps::SetActive(Refresh.Get(), true);
}

void BowlWindow::AfterRoll() {
  if (!Refresh || !Refresh->ActiveSelf()) return;
  ControlSteps::SetActive(Mask.Get(), false);
  ControlSteps::SetActive(Refresh.Get(), false);
  ResetPlaces();
  // Reads the user record again, so the stake shown follows the count of uses as it stands now.
  ShowData();
}

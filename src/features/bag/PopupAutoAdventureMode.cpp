/*
 * Lets the player choose how many extra adventure runs follow and drives the loop between the
 * popup and FightManager. Show fills the panel, and the confirm button either runs the popup's own
 * callback or stops a run of the same stage. Arm copies the choice into FightManager and tells
 * whether a single server-begun run is wanted (BeginOne, later Fight) or the extra runs
 * (Continue). HangUp is the step of the loop: it starts the next fight or, with no runs left,
 * closes the popup.
 */
#include "features/bag/PopupAutoAdventureMode.h"

#include <functional>
#include <memory>
#include <string>

#include "app/GameSettings.h"
#include "assets/SoundTypes.h"
#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupState.h"
#include "features/bag/PopupSynthesisPanel.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/Window.h"

namespace {

constexpr const char* kChooseName = "请选择额外自动继续冒险次数";
constexpr const char* kChooseType = "自动继续冒险";
constexpr const char* kRunningName = "自动挂机中，关闭界面可中断";

FightManager& Fights() { return *FightManager::GetSingleton(); }

}  // namespace

void PopupAutoAdventureMode::Show() {
  state_.synCount = GameSettings::Eggshell() ? kAutoRunsMaxEggshell : kAutoRunsMax;
  if (PropElement* icon = panel_.Card().Icon()) icon->ShowEmpty();
  const PopupSynthesisPanel::Parts& controls = panel_.Controls();
  ControlSteps::SetText(controls.propNameSyn.Get(), kChooseName);
  ControlSteps::SetText(controls.propTypeSyn.Get(), kChooseType);
  // The count starts at the largest.
  state_.sellCount = state_.synCount;
  StartChooser();
  ControlSteps::Wire(controls.btnSynthetise.Get(), owner_, eSEType::ui_Button01, [this] { Confirm(); });
}

void PopupAutoAdventureMode::StartChooser() {
  panel_.Chooser().Start(owner_, state_.synCount, state_.sellCount, true,
                         [this](int32_t count) { state_.sellCount = count; }, 0);
}

void PopupAutoAdventureMode::Confirm() {
  FightManager& fights = Fights();
  // An autoAdventureStage above 0 marks a run in progress; with stage 12 running, a popup for
  // stage 12 stops it, while one for stage 15 goes on to the confirm callback.
  if (fights.autoAdventureStage <= 0 || fights.autoAdventureStage != state_.itemCsvId) {
    if (confirm_) confirm_();
    return;
  }
  // This stage already runs: no run follows the fight under way, whose end
  // then closes the popup.
  fights.autoAdventureStage = 0;
  // With 0 runs left, the next HangUp takes its closing branch.
  fights.autoAdventureNum = 0;
}

bool PopupAutoAdventureMode::Arm() {
  FightManager& fights = Fights();
  fights.treasureStage = 0;
  fights.autoAdventureStage = state_.itemCsvId;
  fights.autoAdventureNum = state_.sellCount;
  fights.autoChallNum = state_.challNum;
  return state_.sellCount <= 0;
}

void PopupAutoAdventureMode::BeginOne() {
  NetAPI::BeginAdventure(state_.itemCsvId, GlobalData::GetFightDiffcult() + 1, 1);
}

void PopupAutoAdventureMode::Continue() {
  if (GameSettings::Eggshell()) {
    HangUp();
    return;
  }
  // The continuation may close every window, this one with them.
  const std::function<void()> continuation = state_.autoCall;
  // Called through a local copy, so that a change to state_.autoCall during the call cannot
  // destroy the function being run.
  if (continuation) continuation();
  if (owner_.IsActive) owner_.Close();
}

void PopupAutoAdventureMode::Fight(int32_t stageKey) {
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(stageKey));
  if (!record) {
    engine::Log::Error("BagPopupWindow: no stage record under " + std::to_string(stageKey) +
                       "; the run is not fought");
    return;
  }
  IWindowManager& windows = owner_.Windows();
  windows.CloseAllWindow();
  FightManager& fights = Fights();
  fights.FightScene = eFightScene::PVE;
  fights.pVEType = ePVEType::Adventure;
  // The argument owns a copy of the record, so it does not depend on the stored object staying
  // alive.
  windows.OpenWindow(WindowID::FightWindow, {std::make_shared<const StageSvrData>(*record)});
}

void PopupAutoAdventureMode::HangUp() {
  // A popup that is no longer shown starts no further fight, which is how closing it interrupts
  // the loop.
  if (!owner_.IsActive) return;
  FightManager& fights = Fights();
  if (fights.autoAdventureNum <= 0) {
    owner_.Close();
    return;
  }
  fights.StartAdventureFight();
  // Moving the chooser during a run changes only the count shown.
  state_.sellCount = fights.autoAdventureNum;
  StartChooser();
  ControlSteps::SetText(panel_.Controls().propNameSyn.Get(), kRunningName);
}

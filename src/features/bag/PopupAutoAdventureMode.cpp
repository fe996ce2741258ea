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
#include "features/bag/BagPopupWindow.h"
#include "features/bag/PopupSynthesisPanel.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kChooseName = "请选择额外自动继续冒险次数";
constexpr const char* kChooseType = "自动继续冒险";
constexpr const char* kRunningName = "自动挂机中，关闭界面可中断";

FightManager& Fights() { return *FightManager::GetSingleton(); }

}  // namespace

void PopupAutoAdventureMode::Show() {
  BagPopupWindow& popup = owner_;
  popup.synCount = GameSettings::Eggshell() ? BagPopupWindow::kAutoRunsMaxEggshell : BagPopupWindow::kAutoRunsMax;
  if (PropElement* icon = panel_.Card().Icon()) icon->ShowEmpty();
  ControlSteps::SetText(popup.propNameSyn.Get(), kChooseName);
  ControlSteps::SetText(popup.propTypeSyn.Get(), kChooseType);
  // The count starts at the largest.
  popup.sellCount = popup.synCount;
  StartChooser();
  ControlSteps::Wire(popup.btnSynthetise.Get(), popup, eSEType::ui_Button01, [this] { Confirm(); });
}

void PopupAutoAdventureMode::StartChooser() {
  BagPopupWindow& popup = owner_;
  panel_.Chooser().Start(popup, popup.synCount, popup.sellCount, true,
                         [&popup](int32_t count) { popup.sellCount = count; }, 0);
}

void PopupAutoAdventureMode::Confirm() {
  FightManager& fights = Fights();
  if (fights.autoAdventureStage <= 0 || fights.autoAdventureStage != owner_.itemCsvId) {
    owner_.AutoAdventure();
    return;
  }
  // This stage already runs: no run follows the fight under way, whose end
  // then closes the popup.
  fights.autoAdventureStage = 0;
  fights.autoAdventureNum = 0;
}

bool PopupAutoAdventureMode::Arm() {
  const BagPopupWindow& popup = owner_;
  FightManager& fights = Fights();
  fights.treasureStage = 0;
  fights.autoAdventureStage = popup.itemCsvId;
  fights.autoAdventureNum = popup.sellCount;
  fights.autoChallNum = popup.challNum;
  return popup.sellCount <= 0;
}

void PopupAutoAdventureMode::BeginOne() {
  NetAPI::BeginAdventure(owner_.itemCsvId, GlobalData::GetFightDiffcult() + 1, 1);
}

void PopupAutoAdventureMode::Continue() {
  if (GameSettings::Eggshell()) {
    HangUp();
    return;
  }
  // The continuation may close every window, this one with them.
  const std::function<void()> continuation = owner_.autoCall;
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
  windows.OpenWindow(WindowID::FightWindow, {std::make_shared<const StageSvrData>(*record)});
}

void PopupAutoAdventureMode::HangUp() {
  BagPopupWindow& popup = owner_;
  if (!popup.IsActive) return;
  FightManager& fights = Fights();
  if (fights.autoAdventureNum <= 0) {
    popup.Close();
    return;
  }
  fights.StartAdventureFight();
  // Moving the chooser during a run changes only the count shown.
  popup.sellCount = fights.autoAdventureNum;
  StartChooser();
  ControlSteps::SetText(popup.propNameSyn.Get(), kRunningName);
}

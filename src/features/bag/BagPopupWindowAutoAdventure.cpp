// The item popup's automatic-adventure mode: the count of extra automatic
// runs of an adventure stage, and the loop step the battle manager calls
// after each automatic fight. Only the hidden developer modes open it.
#include <functional>
#include <memory>
#include <string>

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "assets/SoundTypes.h"
#include "battle/core/FightManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/StageSvrData.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "features/bag/BagPopupWindow.h"
#include "net/NetAPI.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr const char* kChooseName = "请选择额外自动继续冒险次数";
constexpr const char* kChooseType = "自动继续冒险";
constexpr const char* kRunningName = "自动挂机中，关闭界面可中断";

FightManager& Fights() { return *FightManager::GetSingleton(); }

}  // namespace

void BagPopupWindow::ShowAutoAdventure() {
  synCount = GameSettings::Eggshell() ? kAutoRunsMaxEggshell : kAutoRunsMax;
  if (PropElement* icon = synCard_.Icon()) icon->ShowEmpty();
  ControlSteps::SetText(propNameSyn.Get(), kChooseName);
  ControlSteps::SetText(propTypeSyn.Get(), kChooseType);
  // The count starts at the largest.
  sellCount = synCount;
  StartAutoChooser();
  ControlSteps::Wire(btnSynthetise.Get(), *this, eSEType::ui_Button01, [this] { ConfirmAutoAdventure(); });
}

void BagPopupWindow::StartAutoChooser() {
  synChooser_.Start(*this, synCount, sellCount, true, [this](int32_t count) { sellCount = count; }, 0);
}

void BagPopupWindow::ConfirmAutoAdventure() {
  FightManager& fights = Fights();
  if (fights.autoAdventureStage <= 0 || fights.autoAdventureStage != itemCsvId) {
    AutoAdventure();
    return;
  }
  // This stage already runs: no run follows the fight under way, whose end
  // then closes the popup.
  fights.autoAdventureStage = 0;
  fights.autoAdventureNum = 0;
}

void BagPopupWindow::AutoAdventure() {
  FightManager& fights = Fights();
  fights.treasureStage = 0;
  fights.autoAdventureStage = itemCsvId;
  fights.autoAdventureNum = sellCount;
  fights.autoChallNum = challNum;
  if (sellCount <= 0) {
    Observers().Add(GameStageEvents::StageAdventureBegin, this, &BagPopupWindow::StageAdventureBegin);
    NetAPI::BeginAdventure(itemCsvId, GlobalData::GetFightDiffcult() + 1, 1);
    return;
  }
  if (GameSettings::Eggshell()) {
    HangUp();
    return;
  }
  // The continuation may close every window, this one with them.
  const std::function<void()> continuation = autoCall;
  if (continuation) continuation();
  if (IsActive) Close();
}

bool BagPopupWindow::StageAdventureBegin(const std::string& /*code*/, int32_t key) {
  Observers().Remove(GameStageEvents::StageAdventureBegin, this);
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(key));
  if (!record) {
    engine::Log::Error("BagPopupWindow: no stage record under " + std::to_string(key) + "; the run is not fought");
    return false;
  }
  IWindowManager& windows = Windows();
  windows.CloseAllWindow();
  FightManager& fights = Fights();
  fights.FightScene = eFightScene::PVE;
  fights.pVEType = ePVEType::Adventure;
  windows.OpenWindow(WindowID::FightWindow, {std::make_shared<const StageSvrData>(*record)});
  return false;
}

void BagPopupWindow::HangUp() {
  if (!IsActive) return;
  FightManager& fights = Fights();
  if (fights.autoAdventureNum <= 0) {
    Close();
    return;
  }
  fights.StartAdventureFight();
  // Moving the chooser during a run changes only the count shown.
  sellCount = fights.autoAdventureNum;
  StartAutoChooser();
  ControlSteps::SetText(propNameSyn.Get(), kRunningName);
}

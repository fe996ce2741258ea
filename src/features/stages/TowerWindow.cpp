/*
 * Shows the tower's current layer with its monster, rewards and drops, and sends the challenge,
 * reset and sweep requests. ShowWinData copies the stored record, lets TowerRules decide the layer
 * and the buttons, and hands the layer's row to ShowLayer. The reset and sweep events lead back to
 * ShowWinData, while the begin event starts the fight. challengeStage links these steps: a drawing
 * sets it, OnChallenge sends it and StageAbyssBegin opens it.
 */
#include "features/stages/TowerWindow.h"

#include "app/EventNames.h"
#include "app/Localization.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "battle/screen/StageFightStart.h"
#include "data/DataAPI.h"
#include "data/DataHelperCards.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "screens/main/MainTitleWindow.h"
#include "ui/dialogs/DialogData.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ControlSteps.h"

namespace {


const StageCsvData* StageRow(int32_t stageId) { return DataManager::Get<StageCsvData>(RecordKey::Int(stageId)); }

const StageSvrData* TowerRecord() {
  return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Abyss));
}

// A player who never entered the tower: the first layer, the run alive.
StageSvrData FreshRecord() {
  StageSvrData record;
  record.Id = StageSvrData::EST_Abyss;
  // Derive offers the first layer's challenge only while Continue is set, so a fresh record needs
  // it true.
  record.Continue = true;
  return record;
}

}  // namespace

void TowerWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnBack = Bind<engine::ui::Button>("Center/Title/btnBack");
  btnHelp = Bind<engine::ui::Button>("Center/Title/btnHelp");
  maxLevel = Bind<engine::ui::Text>("Center/Layers/maxLevel");
  curLevel = Bind<engine::ui::Text>("Center/Layers/curLevel");
  monsterIcon = Bind<engine::ui::Image>("Center/monsterIcon");
  btnReward = Bind<engine::ui::Button>("Center/Reward/btnReward");
  propGrid = Bind<engine::RectTransform>("Center/Reward/propGrid");
  dropGrid = Bind<engine::RectTransform>("Center/Drop/dropGrid");
  if (engine::GameObject* reset = BindObject("Center/Reset")) resetGroup_ = reset;
  leftReset = Bind<engine::ui::Text>("Center/Reset/leftReset");
  btnReset = Bind<engine::ui::Button>("Center/Reset/btnReset");
  btnSweep = Bind<engine::ui::Button>("Center/Btns/btnSweep");
  sweepLabel = Bind<engine::ui::Text>("Center/Btns/btnSweep/Text");
  btnChallenge = Bind<engine::ui::Button>("Center/Btns/btnChallenge");

  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Close(); });
  ControlSteps::Wire(btnHelp.Get(), *this, eSEType::ui_Button01,
                     [this] { Windows().OpenWindow(WindowID::HelpWindow, {kHelpRow}); });
  ControlSteps::Wire(btnReset.Get(), *this, eSEType::ui_Button01, [this] { OnReset(); });
  ControlSteps::Wire(btnChallenge.Get(), *this, eSEType::ui_Button01, [this] { OnChallenge(); });
  // The button only sends the request; the redraw comes with the StageAbyssSweep event observed in
  // OnOpen.
  ControlSteps::Wire(btnSweep.Get(), *this, eSEType::ui_Button01, [] { NetAPI::SweepAbyss(); });
  ControlSteps::Wire(btnReward.Get(), *this, eSEType::ui_Button01, [] {});
}

void TowerWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  Observers().Add(GameStageEvents::StageAbyssBegin, this, &TowerWindow::StageAbyssBegin);
  Observers().Add(GameStageEvents::StageAbyssReset, this, &TowerWindow::StageAbyssReset);
  // A sweep needs the same answer as a reset, a full redraw, so both events share one handler.
  Observers().Add(GameStageEvents::StageAbyssSweep, this, &TowerWindow::StageAbyssReset);
  SoundManager::GetSingleton()->PlayWindowBGM(eBgmType::bgm_ui_Dispatch);
  ShowWinData();
}

void TowerWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

// Gathers the inputs for the rule of the same name: the constant, the two cards and the user's
// activity buff. Without the constant it returns nothing, and Derive then leaves the reset group
// hidden and its text empty.
std::optional<int32_t> TowerWindow::AllowedResets() {
  const std::optional<int32_t> constant = DialogData::ConstantInt(kResetsConstant);
  if (!constant) {
    engine::Log::Error("TowerWindow: constant 8 (tower resets a day) is missing; no reset is offered");
    return std::nullopt;
  }
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // A missing user or buff becomes a null pointer, which the rule reads as no extra resets.
  const BuffSvrData* activity = user && user->ActivityBuff ? &*user->ActivityBuff : nullptr;
  return TowerRules::AllowedResets(*constant, DataHelper::IsMonthCard(), DataHelper::IsYearCard(), activity);
}

void TowerWindow::ShowWinData() {
  // The cells are reused, so they are hidden first; a layer with fewer rewards, or one without a
  // row, would otherwise still show the previous layer's.
  listProp.HideAll();
  listDrop.HideAll();
  const StageSvrData* stored = TowerRecord();
  // The window works on its own copy, so writing curStageId below does not touch the stored
  // record.
  stageSvr = stored ? *stored : FreshRecord();
  stageSvr.Id = StageSvrData::EST_Abyss;

  // With no cleared layer the lookup is skipped and the next stage passes as 0. A missing row
  // gives 0 as well, and Derive then offers no challenge.
  const StageCsvData* cleared = stageSvr.StageId != 0 ? StageRow(stageSvr.StageId) : nullptr;
  const TowerRules::TowerView view =
      TowerRules::Derive(stageSvr, cleared ? cleared->nextStage : 0, AllowedResets());
  stageSvr.curStageId = view.curStageId;
  // Kept apart from the record because the challenge request and the fight's start both read it;
  // each redraw replaces it.
  challengeStage = view.curStageId;

  if (btnChallenge) ControlSteps::SetActive(&btnChallenge->GetGameObject(), view.challenge);
  ControlSteps::SetText(maxLevel.Get(), std::to_string(TowerRules::LayerOf(stageSvr.MaxLayer)));
  ControlSteps::SetText(curLevel.Get(), std::to_string(TowerRules::LayerOf(stageSvr.curStageId)));
  ControlSteps::SetActive(resetGroup_.Get(), view.reset);
  ControlSteps::SetText(leftReset.Get(), view.leftReset);
  if (btnSweep) ControlSteps::SetActive(&btnSweep->GetGameObject(), view.sweep);
  ControlSteps::SetText(sweepLabel.Get(), view.sweepLabel);
  ShowLayer(StageRow(stageSvr.curStageId));
}

// Expects the row of stageSvr.curStageId, which must be set before the call because the error
// message names it. On null the monster is hidden and the reward lists stay empty.
void TowerWindow::ShowLayer(const StageCsvData* layer) {
  if (!layer) {
    engine::Log::Error("TowerWindow: the stage table has no layer " + std::to_string(stageSvr.curStageId) +
                       "; its monster and rewards are not shown");
    if (monsterIcon) ControlSteps::SetActive(&monsterIcon->GetGameObject(), false);
    return;
  }
  // The top layer cleared keeps the last monster shown.
  const MonsterCsvData* monster =
      layer->monster.empty() ? nullptr : DataManager::Get<MonsterCsvData>(RecordKey::Int(layer->monster.front()));
  // Without a monster row, too, the picture is left as it is.
  if (stageSvr.StageId != TowerRules::kTopLayer && monster && monsterIcon) {
    monsterIcon->SetSprite(ResourceManager::GetSingleton()->Load<engine::Sprite>(kMonsterPictureFolder + monster->sIcon));
    // Needed because an earlier drawing without a layer row may have hidden the picture.
    ControlSteps::SetActive(&monsterIcon->GetGameObject(), true);
  }
  for (std::size_t i = 0; i < layer->clearbonus.size(); ++i) {
    const std::vector<int32_t>& entry = layer->clearbonus[i];
    // An empty entry leaves cell i unused, and later entries keep their own index.
    if (entry.empty()) continue;
    if (PropElement* cell = listProp.Show(i, propGrid.Get())) {
      // The second number is optional: {5, 3} is shown with 5 and 3, {5} with 5 and 0.
      cell->ShowGetDrop(entry[0], entry.size() > 1 ? entry[1] : 0, 0, {.showinfo = true});
    }
  }
  for (std::size_t i = 0; i < layer->droppreview.size(); ++i) {
    // A preview entry is a single number, so the cell gets 0 where a reward has its second value.
    if (PropElement* cell = listDrop.Show(i, dropGrid.Get())) {
      cell->ShowGetDrop(layer->droppreview[i], 0, 0, {.showinfo = true});
    }
  }
}

bool TowerWindow::StageAbyssReset(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  ShowWinData();
  return false;
}

void TowerWindow::OnChallenge() {
  // Nothing is sent unless the last drawing gave a positive stage id.
  if (challengeStage > 0) NetAPI::BeginAbyss(challengeStage);
}

// Works out the cost from the stored record, not from the window's copy, then asks for
// confirmation. A player without a record counts as having cleared nothing and gets the flat cost
// of 50.
void TowerWindow::OnReset() {
  const StageSvrData* record = TowerRecord();
  const std::vector<const StageCsvData*> rows = DataAPI::GetStageTypeList(StageSvrData::EST_Abyss);
  const int32_t cost = TowerRules::ResetCost(record ? record->StageId : 0, rows);
  // The cost is fixed when the dialog opens, but the gold is read inside the callback, so gold
  // spent or gained in between counts. Having exactly the cost is enough; a missing user record
  // ends in the tip.
  Windows().OpenReset(
      [this, cost] {
        const UserInfoData* user = DataManager::Get<UserInfoData>();
        if (user && user->gold >= cost) {
          NetAPI::ResetAbyss();
          return;
        }
        Windows().ShowTips(kNoGoldText);
      },
      {});
}

bool TowerWindow::StageAbyssBegin(const std::string& /*code*/, int32_t /*stageId*/) {
  // The fight opens on challengeStage, the id OnChallenge sent, rather than on the event's
  // argument.
  StageFightStart::OpenOrCreate(StageSvrData::EST_Abyss, challengeStage, ePVEType::Abyss);
  return false;
}

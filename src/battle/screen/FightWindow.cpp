#include "battle/screen/FightWindow.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/Localization.h"
#include "assets/SoundManager.h"
#include "battle/core/FightManager.h"
#include "battle/core/Fighter.h"
#include "battle/screen/FightViewSteps.h"
#include "battle/screen/FighterElement.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kQuitQuestionText = 10017;

// The stage record however the caller boxed it; nothing for anything else.
std::shared_ptr<const StageSvrData> RecordArgument(const WindowArgs& args) {
  using ControlSteps::ArgumentAt;
  // Copied: the store's record changes under the listeners while the fight
  // runs, and the token of this fight must stay the one it began with.
  if (const auto shared = ArgumentAt<std::shared_ptr<StageSvrData>>(args, 0)) {
    return *shared ? std::make_shared<const StageSvrData>(**shared) : nullptr;
  }
  if (const auto shared = ArgumentAt<std::shared_ptr<const StageSvrData>>(args, 0)) {
    return *shared ? std::make_shared<const StageSvrData>(**shared) : nullptr;
  }
  if (const auto pointer = ArgumentAt<StageSvrData*>(args, 0)) {
    return *pointer ? std::make_shared<const StageSvrData>(**pointer) : nullptr;
  }
  if (const auto pointer = ArgumentAt<const StageSvrData*>(args, 0)) {
    return *pointer ? std::make_shared<const StageSvrData>(**pointer) : nullptr;
  }
  if (const auto value = ArgumentAt<StageSvrData>(args, 0)) return std::make_shared<const StageSvrData>(*value);
  return nullptr;
}

using FightViewSteps::FirstChild;
using FightViewSteps::SetShown;

}  // namespace

int32_t FightWindow::RecordId() const { return stageSvrData ? stageSvrData->Id : 0; }

bool FightWindow::IsPvp() const { return FightManager::Instance()->FightScene == eFightScene::PVP; }

bool FightWindow::IsBossFight() const {
  const int32_t id = RecordId();
  return !IsPvp() && (id == StageSvrData::kWorldBossFight || id == StageSvrData::kWildBossFight);
}

bool FightWindow::IsStagePath() const {
  const int32_t id = RecordId();
  return id < StageSvrData::kTreasureFight || id == StageSvrData::kTreasureFight ||
         id == StageSvrData::kRandomEventTreasureFight;
}

const StageCsvData* FightWindow::StageRow() const {
  return DataManager::Get<StageCsvData>(RecordKey::Int(curStageId));
}

const StageSvrData& FightWindow::LiveRecord() const {
  if (const StageSvrData* stored = DataManager::Get<StageSvrData>(RecordKey::Int(RecordId()))) return *stored;
  return *stageSvrData;
}

void FightWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindControls();
}

void FightWindow::BindControls() {
  WorldBossInfo = BindObject("Center/WorldBossInfo");
  Efficiency = BindObject("Center/Efficiency");
  fightBg = Bind<engine::ui::Image>("winBg");
  CharpterName = Bind<engine::ui::Text>("Top/Title/txtTitle");
  fightTime = Bind<engine::ui::Text>("Top/Time/txtTitle");
  AcceleratedValue = Bind<engine::ui::Text>("Center/Efficiency/Acceleration/Value");
  RebornTime = Bind<engine::ui::Text>("Center/Efficiency/Resurrection/Value");
  Monster = Bind<FighterElement>("Center/Monster");
  monsterIndex = Bind<engine::ui::Text>("Top/FightInfo/Value");
  monsterTitle = Bind<engine::ui::Text>("Top/FightInfo/Title");
  Player = Bind<FighterElement>("Center/Player");
  mainPet = BindObject("Center/Player/PetList/1/c_PetElement");
  listPet.clear();
  for (int n = 2; n <= kAssistPets + 1; ++n) {
    listPet.emplace_back(BindObject("Center/Player/PetList/" + std::to_string(n) + "/c_PetElement"));
  }
  fightStart = BindObject("Center/ef_FightStart");
  btnQuit = Bind<engine::ui::Button>("Center/Player/btnQuit");
  listBuff.clear();
  for (int n = 1; n <= kBuffIcons; ++n) {
    listBuff.emplace_back(Bind<engine::ui::Image>("Center/Efficiency/Buff/Content/" + std::to_string(n)));
  }
  if (engine::ui::Button* quit = btnQuit.Get()) {
    quit->OnClick().RemoveAllListeners();
    quit->OnClick().AddListener([this] { OnQuit(); }, engine::Handle<engine::Object>(this));
  }
}

void FightWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  SetShown(WorldBossInfo.Get(), false);
  SetShown(Efficiency.Get(), false);
  dicFighterBehavior.clear();
  Progress = 1;
  boss_.Reset();
  if (UserInfoData* user = DataManager::Get<UserInfoData>()) user->lastLv = user->level;
  RegisterObservers();
  std::shared_ptr<const StageSvrData> record = RecordArgument(args);
  if (!record) {
    if (!args.empty()) Debuger::LogError("战斗窗口的参数不是关卡记录，窗口关闭");
    OnClose();
    return;
  }
  stageSvrData = std::move(record);
  curStageId = IsPvp() ? 0 : stageSvrData->curStageId;
  PreFight();
}

void FightWindow::OnClose() {
  Window::OnClose();
  if (engine::GameObject* start = fightStart.Get()) {
    start->SetActive(false);
    if (engine::GameObject* child = FirstChild(start)) {
      child->SetActive(false);
      child->GetTransform().SetLocalPosition(engine::Vector3{});
    }
  }
  boss_.Reset();
  FightManager::Instance()->ResetSpeed();
}

void FightWindow::RegisterObservers() {
  for (const char* code : {GameStageEvents::StageAdventureEnd, GameStageEvents::StageDungeonEnd,
                           GameStageEvents::StageAbyssEnd, GameStageEvents::StageBossEnd,
                           GameStageEvents::StageOtherBossEnd, GameStageEvents::StagePracticeEnd}) {
    Observers().Add(code, this, &FightWindow::FightEnd);
  }
  Observers().Add(GameStageEvents::StageAbyssRevive, this, &FightWindow::StageAbyssRevive);
  Observers().Add(GameStageEvents::TreasureEnd, this, &FightWindow::TreasureEnd);
  Observers().Add(GameStageEvents::TreasureRandomEnd, this, &FightWindow::RandomEventEnd);
  Observers().Add(GameArenaEvents::ArenaFightEnd, this, &FightWindow::ArenaFightEnd);
  Observers().Add(GameStageEvents::WorldBossFight, this, &FightWindow::WorldBossFight);
  Observers().Add(GameStageEvents::WorldBossRevive, this, &FightWindow::WorldBossRevive);
  Observers().Add(GameStageEvents::WildBossAttack, this, &FightWindow::WildBossAttack);
}

void FightWindow::OnQuit() {
  SoundManager::Instance()->PlaySE(eSEType::ui_Button01);
  if (!stageSvrData) return;
  if (!IsBossFight()) FightManager::Instance()->IsPause = true;
  Windows().OpenTwoBtnPopup(
      Localization::GetText(kQuitQuestionText, ""), [this] { QuitConfirmed(); }, [this] { QuitCancelled(); });
}

void FightWindow::QuitConfirmed() {
  FightManager& manager = *FightManager::Instance();
  manager.ResetSpeed();
  manager.DungeonTimes = 0;
  manager.autoAdventureNum = 0;
  if (!stageSvrData) return;
  if (IsPvp()) {
    OpenResult({curStageId, int32_t{2}, manager.PVPRank});
    return;
  }
  const StageSvrData& record = *stageSvrData;
  const int32_t hp = playerFighter ? static_cast<int32_t>(std::min<int64_t>(playerFighter->curHp, INT32_MAX)) : 0;
  switch (record.Id) {
    case StageSvrData::kTreasureFight:
      NetAPI::EndTreasure(record.StageId, false);
      break;
    case StageSvrData::kRandomEventTreasureFight:
      NetAPI::EndTreasureRandom(record.StageId, record.randomEventType, false);
      break;
    case StageSvrData::kWorldBossFight:
    case StageSvrData::kWildBossFight:
      manager.IsPause = true;
      SendBossReport(0, true, hp);
      break;
    default:
      OpenResult({curStageId, int32_t{2}});
      break;
  }
}

void FightWindow::QuitCancelled() {
  FightManager& manager = *FightManager::Instance();
  manager.IsPause = false;
  if (!IsBossFight()) manager.ContinuueFight();
}

void FightWindow::OpenResult(WindowArgs args) { Windows().OpenWindow(WindowID::FightResultWindow, args); }

void FightWindow::Update() {
  if (beginFight) FightManager::Instance()->allTime += engine::Time::DeltaTime();
  for (const auto& [slot, effects] : dicPetSkill) {
    for (size_t j = 0; j < effects.size(); ++j) {
      engine::GameObject* effect = effects[j].Get();
      if (!effect || !effect->ActiveInHierarchy()) continue;
      const auto* animator = effect->GetComponentInChildren<engine::ui::Animator>();
      if (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) continue;
      effect->SetActive(false);
      effect->GetTransform().SetLocalPosition(engine::Vector3{5.0f * static_cast<float>(j) - 20.0f, 0, 0});
    }
  }
  if (engine::GameObject* tips = winTips.Get(); tips && tips->ActiveInHierarchy()) {
    const auto* animator = tips->GetComponentInChildren<engine::ui::Animator>();
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1) {
      tips->SetActive(false);
      tips->GetTransform().SetLocalPosition(engine::Vector3{});
    }
  }
  if (engine::GameObject* start = fightStart.Get(); start && start->ActiveInHierarchy()) {
    const auto* animator = start->GetComponentInChildren<engine::ui::Animator>();
    if (!animator || animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1) {
      start->SetActive(false);
      if (engine::GameObject* child = FirstChild(start)) {
        child->SetActive(false);
        child->GetTransform().SetLocalPosition(engine::Vector3{});
      }
    }
  }
}

void FightWindow::OpenLossResult() {
  FightManager::Instance()->ResetSpeed();
  const int32_t stage = RecordId() == StageSvrData::kWildBossFight ? curStageId + kWildBossResultBase : curStageId;
  OpenResult({stage, int32_t{2}});
}

void FightWindow::EndWithoutFight(const std::string& why) {
  Debuger::LogError(why + "，战斗结束：记录 " + std::to_string(RecordId()) + " 关卡 " + std::to_string(curStageId));
  FightManager& manager = *FightManager::Instance();
  beginFight = false;
  manager.InFight = false;
  manager.ResetSpeed();
  if (IsPvp()) {
    OpenResult({curStageId, int32_t{2}, manager.PVPRank});
  } else {
    OpenResult({RecordId() == StageSvrData::kWildBossFight ? curStageId + kWildBossResultBase : curStageId, int32_t{2}});
  }
}

void FightWindow::FightEnd(const std::string& /*code*/, bool won, const std::string& reward,
                           const std::string& treasure) {
  ending_.FightEnd(won, reward, treasure);
}

void FightWindow::StageAbyssRevive(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  if (!stageSvrData) return;
  ending_.RestartCurrentFight();
}

void FightWindow::TreasureEnd(const std::string& /*code*/, bool won) { ending_.TreasureEnd(won); }

void FightWindow::RandomEventEnd(const std::string& /*code*/, bool won, const std::string& reward) {
  ending_.RandomEventEnd(won, reward);
}

void FightWindow::ArenaFightEnd(const std::string& /*code*/, bool won, int32_t rank) {
  ending_.ArenaFightEnd(won, rank);
}

void FightWindow::WorldBossFight(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  boss_.WorldBossFight();
}

void FightWindow::WorldBossRevive(const std::string& /*code*/, int32_t result) { boss_.WorldBossRevive(result); }

void FightWindow::WildBossAttack(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  boss_.WildBossAttack();
}

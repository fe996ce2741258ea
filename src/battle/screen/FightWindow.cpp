/*
 * Opens and closes the battle screen and routes its input and events. OnOpen clears what the last
 * fight left, stores a copy of the stage record in the shared FightState and then runs PreFight,
 * so the parts that read that state start only after the copy is in place. Server answers arrive
 * through the observers registered on opening and are passed on to the ending or the boss part.
 * The quit path is decided here: by the record's kind, a confirmed quit is reported to the server,
 * handed to the boss part or shown as a loss at once.
 */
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
#include "battle/screen/FightResults.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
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
    // A boxed null pointer yields nothing, just like an argument of another type, and OnOpen then
    // closes the window.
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

}  // namespace

void FightWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  boss_.Bind(BindPanel("Center/WorldBossInfo"));
  hud_.Bind(BindPanel(""));
  stage_.Bind(BindPanel(""));
  btnQuit = Bind<engine::ui::Button>("Center/Player/btnQuit");
  if (engine::ui::Button* quit = btnQuit.Get()) {
    // Clearing first keeps a single OnQuit listener on the button however often it is bound.
    quit->OnClick().RemoveAllListeners();
    quit->OnClick().AddListener([this] { OnQuit(); }, engine::Handle<engine::Object>(this));
  }
}

void FightWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  boss_.SetInfoShown(false);
  hud_.SetEfficiencyShown(false);
  // The window is kept between fights, so the old turns and progress must go before anything of
  // the new fight is built.
  fight_.dicFighterBehavior.clear();
  fight_.Progress = 1;
  boss_.Reset();
  // Keeps the level from before the fight, so that the end of the fight can tell whether the
  // player rose by it.
  if (UserInfoData* user = DataManager::Get<UserInfoData>()) user->lastLv = user->level;
  RegisterObservers();
  std::shared_ptr<const StageSvrData> record = RecordArgument(args);
  if (!record) {
    // Opening without arguments closes quietly; only an argument of the wrong kind, or an empty
    // one, is logged.
    if (!args.empty()) Debuger::LogError("战斗窗口的参数不是关卡记录，窗口关闭");
    OnClose();
    return;
  }
  fight_.stageSvrData = std::move(record);
  // The record is stored first because IsPvp depends on it. Arena fights have no stage and run
  // under id 0.
  fight_.curStageId = fight_.IsPvp() ? 0 : fight_.stageSvrData->curStageId;
  PreFight();
}

// OnOpen also comes here when it got no record, so each step has to cope with a fight that was
// never prepared.
void FightWindow::OnClose() {
  Window::OnClose();
  stage_.HideStart();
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
  if (!fight_.stageSvrData) return;
  // A boss fight goes on behind the question; the others stop until it is answered.
  if (!fight_.IsBossFight()) FightManager::Instance()->IsPause = true;
  Windows().OpenTwoBtnPopup(
      Localization::GetText(kQuitQuestionText, ""), [this] { QuitConfirmed(); }, [this] { QuitCancelled(); });
}

void FightWindow::QuitConfirmed() {
  FightManager& manager = *FightManager::Instance();
  manager.ResetSpeed();
  manager.DungeonTimes = 0;
  manager.autoAdventureNum = 0;
  if (!fight_.stageSvrData) return;
  // An arena quit goes straight to the result window as a loss (2) with the current rank, without
  // a report to the server.
  if (fight_.IsPvp()) {
    FightResults::Open(Windows(), {fight_.curStageId, int32_t{2}, manager.PVPRank});
    return;
  }
  const StageSvrData& record = *fight_.stageSvrData;
  const Fighter* player = fight_.playerFighter.get();
  // Health is held in 64 bits but sent in 32, so it is capped: 3,000,000,000 goes out as
  // 2,147,483,647. Without a player it is 0.
  const int32_t hp = player ? static_cast<int32_t>(std::min<int64_t>(player->curHp, INT32_MAX)) : 0;
  switch (record.Id) {
    case StageSvrData::kTreasureFight:
      NetAPI::EndTreasure(record.StageId, false);
      break;
    case StageSvrData::kRandomEventTreasureFight:
      NetAPI::EndTreasureRandom(record.StageId, record.randomEventType, false);
      break;
    case StageSvrData::kWorldBossFight:
    case StageSvrData::kWildBossFight:
      boss_.Quit(hp);
      break;
    default:
      // Ordinary stages show the loss directly; no end report is sent for them on this path.
      FightResults::Open(Windows(), {fight_.curStageId, int32_t{2}});
      break;
  }
}

void FightWindow::QuitCancelled() {
  FightManager& manager = *FightManager::Instance();
  manager.IsPause = false;
  // Mirrors OnQuit: only the fights it paused have to be set going again.
  if (!fight_.IsBossFight()) manager.ContinuueFight();
}

void FightWindow::Update() {
  // Time counts only between the stage's set-up and its last fight's end, pauses between two
  // opponents included.
  if (fight_.beginFight) FightManager::Instance()->allTime += engine::Time::DeltaTime();
  hud_.Update();
  ending_.Update();
  stage_.Update();
}

void FightWindow::FightEnd(const std::string& /*code*/, bool won, const std::string& reward,
                           const std::string& treasure) {
  ending_.FightEnd(won, reward, treasure);
}

void FightWindow::StageAbyssRevive(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  if (!fight_.stageSvrData) return;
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

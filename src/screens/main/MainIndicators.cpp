#include "screens/main/MainIndicators.h"

#include <string>

#include "app/TimeManager.h"
#include "data/DataHelperCards.h"
#include "data/DataHelperQueries.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "engine/ui/Text.h"
#include "screens/main/MainScreenRules.h"
#include "ui/windows/PanelBinder.h"

namespace {

constexpr const char* kShortcuts = "Assistant/List/Scroll View/Viewport/Content/";

// The button's child at "Animator/<name>".
engine::GameObject* BindMark(PanelBinder& screen, const std::string& buttonPath, const char* name) {
  return screen.BindObject(buttonPath + "/Animator/" + name);
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

void MainIndicators::Bind(PanelBinder screen) {
  const std::string boss = "Btns/btn_Demon/Animator/Open";
  parts_.bossOpen = screen.BindObject(boss);
  parts_.bossTitle = screen.Bind<engine::ui::Text>(boss + "/Tip/Title");
  parts_.bossValue = screen.Bind<engine::ui::Text>(boss + "/Tip/Value");
  parts_.bossEffect = screen.BindObject(boss + "/EffectRoot/ef_SemiCircle");
  const std::string shortcuts = kShortcuts;
  parts_.dotNotice = BindMark(screen, "grid_Btns/btn_Notice", "imgRedPoint");
  parts_.dotMail = BindMark(screen, "grid_Btns/btn_Mail", "imgRedPoint");
  parts_.dotTask = BindMark(screen, "grid_Btns/btn_Task", "imgRedPoint");
  parts_.dotAchievement = BindMark(screen, "grid_Btns/btn_Achievement", "imgRedPoint");
  parts_.dotRecharge = BindMark(screen, "grid_Btns/btn_Recharge", "imgRedPoint");
  parts_.dotSign = BindMark(screen, "grid_Btns/btn_Signin", "imgRedPoint");
  parts_.dotMonth = BindMark(screen, shortcuts + "Month", "imgRedPoint");
  parts_.dotYear = BindMark(screen, shortcuts + "Year", "imgRedPoint");
  parts_.lockInstance = BindMark(screen, "Btns/btn_World", "img_Lock");
  parts_.lockFight3 = BindMark(screen, "Btns/btn_Practice", "img_Lock");
  parts_.lockWorldBoss = BindMark(screen, "Btns/btn_Demon", "img_Lock");
  parts_.lockTower = BindMark(screen, "Btns/btn_Tower", "img_Lock");
  parts_.lockPVP = BindMark(screen, "Btns/btn_Competition ", "img_Lock");
}

void MainIndicators::ShowLocks() {
  SetShown(parts_.lockInstance, !DataHelper::GetSystemOpenState(MainScreenRules::kDungeon));
  SetShown(parts_.lockFight3, !DataHelper::GetSystemOpenState(MainScreenRules::kWildBoss));
  SetShown(parts_.lockWorldBoss, !DataHelper::GetSystemOpenState(MainScreenRules::kWorldBoss));
  SetShown(parts_.lockTower, !DataHelper::GetSystemOpenState(MainScreenRules::kTower));
  SetShown(parts_.lockPVP, !DataHelper::GetSystemOpenState(MainScreenRules::kArena));
}

void MainIndicators::ShowNotice() { SetShown(parts_.dotNotice, MainScreenRules::HasUnreadNotice()); }

void MainIndicators::ShowMail() { SetShown(parts_.dotMail, MainScreenRules::HasMailReward()); }

void MainIndicators::ShowNewMail() { SetShown(parts_.dotMail, true); }

void MainIndicators::ShowTasks() {
  SetShown(parts_.dotTask, MainScreenRules::HasTaskReward(false));
  SetShown(parts_.dotAchievement, MainScreenRules::HasTaskReward(true));
}

void MainIndicators::ShowCharge() {
  SetShown(parts_.dotRecharge, MainScreenRules::HasVipGift(DataManager::Get<UserInfoData>()));
}

void MainIndicators::ShowSign() {
  SetShown(parts_.dotSign, MainScreenRules::NeedSignIn(DataManager::Get<UserInfoData>()));
}

void MainIndicators::ShowCards() {
  SetShown(parts_.dotMonth, DataHelper::IsHaveMonthReward());
  SetShown(parts_.dotYear, DataHelper::IsHaveYearReward());
}

void MainIndicators::HideBoss() { SetShown(parts_.bossOpen, false); }

void MainIndicators::ShowBoss() {
  const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  if (!boss) return;
  const MainScreenRules::BossCountdown countdown = MainScreenRules::WorldBossCountdown(
      TimeManager::GetSingleton()->GetServerNowTime(), boss->startTime, boss->endTime);
  SetShown(parts_.bossOpen, countdown.shown);
  SetShown(parts_.bossEffect, false);
  if (!countdown.writeTexts) return;
  if (engine::ui::Text* title = parts_.bossTitle.Get()) title->SetText(countdown.title);
  if (engine::ui::Text* value = parts_.bossValue.Get()) value->SetText(countdown.value);
  SetShown(parts_.bossEffect, countdown.running);
}

/*
 * Switches the marks on the main screen's buttons on and off to match the store. Bind looks the
 * marks up once and keeps them as handles. After that each Show method works out its answer
 * afresh, mostly through MainScreenRules or DataHelper, and applies it to its own marks only, so a
 * change in the store becomes visible only when the matching method is called again. Bind has to
 * come first, because the other methods act on the handles it fills.
 */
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
#include "ui/windows/ControlSteps.h"
#include "ui/windows/PanelBinder.h"

namespace {

// The closing slash is needed, because Bind appends the card's name directly: "Month" gives
// "Assistant/List/Scroll View/Viewport/Content/Month".
constexpr const char* kShortcuts = "Assistant/List/Scroll View/Viewport/Content/";

// The button's child at "Animator/<name>".
engine::GameObject* BindMark(PanelBinder& screen, const std::string& buttonPath, const char* name) {
  // For example, "grid_Btns/btn_Mail" with "imgRedPoint" looks up
  // "grid_Btns/btn_Mail/Animator/imgRedPoint".
  return screen.BindObject(buttonPath + "/Animator/" + name);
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
  // The space before the closing quote is part of the path that is looked up, so trimming it asks
  // for a differently named child.
  parts_.lockPVP = BindMark(screen, "Btns/btn_Competition ", "img_Lock");
}

// A lock is the reverse of the open state: the mark is active exactly while its feature is
// reported as not open.
void MainIndicators::ShowLocks() {
  ControlSteps::SetActive(parts_.lockInstance.Get(), !DataHelper::GetSystemOpenState(MainScreenRules::kDungeon));
  ControlSteps::SetActive(parts_.lockFight3.Get(), !DataHelper::GetSystemOpenState(MainScreenRules::kWildBoss));
  ControlSteps::SetActive(parts_.lockWorldBoss.Get(), !DataHelper::GetSystemOpenState(MainScreenRules::kWorldBoss));
  ControlSteps::SetActive(parts_.lockTower.Get(), !DataHelper::GetSystemOpenState(MainScreenRules::kTower));
  ControlSteps::SetActive(parts_.lockPVP.Get(), !DataHelper::GetSystemOpenState(MainScreenRules::kArena));
}

void MainIndicators::ShowNotice() { ControlSteps::SetActive(parts_.dotNotice.Get(), MainScreenRules::HasUnreadNotice()); }

void MainIndicators::ShowMail() { ControlSteps::SetActive(parts_.dotMail.Get(), MainScreenRules::HasMailReward()); }

// Switches the dot on without consulting the store. The next ShowMail works the dot out again and
// may switch it off.
void MainIndicators::ShowNewMail() { ControlSteps::SetActive(parts_.dotMail.Get(), true); }

// One call redraws two dots from the same task records; the flag selects achievements (true) or
// the lower task types (false).
void MainIndicators::ShowTasks() {
  ControlSteps::SetActive(parts_.dotTask.Get(), MainScreenRules::HasTaskReward(false));
  ControlSteps::SetActive(parts_.dotAchievement.Get(), MainScreenRules::HasTaskReward(true));
}

void MainIndicators::ShowCharge() {
  ControlSteps::SetActive(parts_.dotRecharge.Get(), MainScreenRules::HasVipGift(DataManager::Get<UserInfoData>()));
}

void MainIndicators::ShowSign() {
  ControlSteps::SetActive(parts_.dotSign.Get(), MainScreenRules::NeedSignIn(DataManager::Get<UserInfoData>()));
}

void MainIndicators::ShowCards() {
  ControlSteps::SetActive(parts_.dotMonth.Get(), DataHelper::IsHaveMonthReward());
  ControlSteps::SetActive(parts_.dotYear.Get(), DataHelper::IsHaveYearReward());
}

void MainIndicators::HideBoss() { ControlSteps::SetActive(parts_.bossOpen.Get(), false); }

void MainIndicators::ShowBoss() {
  const auto* boss = DataManager::Get<WorldBossData>(RecordKey::Int(WorldBossData::kUpdatedKey));
  // Without a record the group keeps whatever state it had; hiding it is left to HideBoss.
  if (!boss) return;
  const MainScreenRules::BossCountdown countdown = MainScreenRules::WorldBossCountdown(
      TimeManager::GetSingleton()->GetServerNowTime(), boss->startTime, boss->endTime);
  ControlSteps::SetActive(parts_.bossOpen.Get(), countdown.shown);
  // The effect goes off before the early return below, so it cannot stay lit from an earlier call
  // when no texts are written. It comes back on in the last step only while the fight is running.
  ControlSteps::SetActive(parts_.bossEffect.Get(), false);
  if (!countdown.writeTexts) return;
  if (engine::ui::Text* title = parts_.bossTitle.Get()) title->SetText(countdown.title);
  if (engine::ui::Text* value = parts_.bossValue.Get()) value->SetText(countdown.value);
  ControlSteps::SetActive(parts_.bossEffect.Get(), countdown.running);
}

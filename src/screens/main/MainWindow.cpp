#include "screens/main/MainWindow.h"

#include <utility>

#include "app/EventNames.h"
#include "app/GameSettings.h"
#include "assets/SoundManager.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "screens/GameSDK.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainScreenRules.h"
#include "screens/main/MainTitleWindow.h"

namespace {

using MainScreenRules::UnlockTipStyle;

constexpr const char* kShortcuts = "Assistant/List/Scroll View/Viewport/Content/";

}  // namespace

void MainWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindControls();
  WireButtons();
  if (GameSDK::GetIsiPhoneX()) AdjustToNotch();
}

void MainWindow::BindControls() {
  if (engine::GameObject* object = BindObject("Assistant")) assistant_ = object;
  btnAssistant = Bind<engine::ui::Button>("Assistant/[Toggle]Assistant");
  if (engine::GameObject* on = BindObject("Assistant/[Toggle]Assistant/On")) AssistantOn = on;
  if (engine::GameObject* off = BindObject("Assistant/[Toggle]Assistant/Off")) AssistantOff = off;
  if (engine::GameObject* list = BindObject("Assistant/List")) List = list->GetRectTransform();
  if (engine::GameObject* grid = BindObject("Assistant/List/Scroll View/Viewport/Content")) {
    Grid = grid->GetRectTransform();
  }
  if (btnAssistant) btnAssistant->OnClick().AddListener([this] { ToggleAssistant(); }, this);

  const std::string boss = "Btns/btn_Demon/Animator/Open";
  if (engine::GameObject* open = BindObject(boss)) bossOpen_ = open;
  bossTitle_ = Bind<engine::ui::Text>(boss + "/Tip/Title");
  bossValue_ = Bind<engine::ui::Text>(boss + "/Tip/Value");
  if (engine::GameObject* effect = BindObject(boss + "/EffectRoot/ef_SemiCircle")) bossEffect_ = effect;
}

void MainWindow::WireButtons() {
  BindButton(btnMain1, "grid_Btns/btn_Setting", [this] { OpenWithTopBar(WindowID::SetWindow); });
  BindButton(btnMain2, "grid_Btns/btn_Notice",
             [] { FeatureNav::OpenFeature(WindowID::AnnouncementWindow, {int32_t{2}}); });
  BindButton(btnMain3, "grid_Btns/btn_Mail", [] { FeatureNav::OpenFeature(WindowID::EmailWindow); });
  BindButton(btnMain4, "grid_Btns/btn_Task", [this] { OpenWithTopBar(WindowID::TaskWindow); });
  BindButton(btnMain5, "grid_Btns/btn_Achievement", [this] { OpenWithTopBar(WindowID::AchievementWindow); });
  BindButton(btnMain6, "grid_Btns/btn_Exchange", [this] { OpenWithTopBar(WindowID::ExchangeWindow); });
  BindButton(btnMain7, "grid_Btns/btn_Gift", [] { FeatureNav::OpenFeature(WindowID::WelfareWindow, {int32_t{1}}); });
  BindButton(btnMain8, "grid_Btns/btn_ Benefits", [] {});
  BindButton(btnMain9, "grid_Btns/btn_Activity", [] {});
  BindButton(btnMain10, "grid_Btns/btn_Recharge", [this] { OpenWithTopBar(WindowID::RechargeWindow); });
  BindButton(btnMain11, "grid_Btns/btn_Signin", [] { FeatureNav::OpenFeature(WindowID::SigninWindow); });
  BindButton(btnMain12, "grid_Btns/btn_Rank", [this] { OpenWithTopBar(WindowID::RankWindow); });
  BindButton(btnHandbook, "grid_Btns/btn_Handbook", [this] { OpenWithTopBar(WindowID::HandbookWindow); });

  BindButton(btnStage, "Btns/btn_Stroy", [this] { OpenWithTopBar(WindowID::StageWindow); });
  BindButton(btnInstance, "Btns/btn_World", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kDungeon, UnlockTipStyle::OpensAtLevel)) {
      OpenWithTopBar(WindowID::InstanceWindow);
    }
  });
  BindButton(btnFight3, "Btns/btn_Practice", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kWildBoss, UnlockTipStyle::LevelUnlocks)) {
      OpenWithTopBar(WindowID::FieldBossWindow);
    }
  });
  BindButton(btnWorldBoss, "Btns/btn_Demon", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kWorldBoss, UnlockTipStyle::LevelUnlocks)) {
      OpenWithTopBar(WindowID::WorldBossWindow);
    }
  });
  BindButton(btnTower, "Btns/btn_Tower", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kTower, UnlockTipStyle::OpensAtLevel)) {
      OpenWithTopBar(WindowID::TowerWindow);
    }
  });
  BindButton(btnPVP, "Btns/btn_Competition ", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kArena, UnlockTipStyle::OpensAtLevel)) {
      OpenWithTopBar(WindowID::CompetitionWindow);
    }
  });
  BindButton(btnTreasure, "Btns/btn_TreasureMap", [] { FeatureNav::OpenFeature(WindowID::TreasureHuntWindow); });
  BindButton(btnExperiment, "Btns/btn_Experiment", [] { FeatureNav::OpenFeature(WindowID::ExperimentWindow); });
  BindButton(btnBoss, "Btns/btn_Boss", [this] { OpenWithTopBar(WindowID::BossWindow); });

  const std::string shortcuts = kShortcuts;
  BindButton(btnBowl, shortcuts + "Bowl", [] { FeatureNav::OpenFeature(WindowID::BowlWindow); });
  BindButton(btnCat, shortcuts + "Cat", [] {});
  BindButton(btnOffline, shortcuts + "Offline", [] { FeatureNav::OpenFeature(WindowID::OfflineWindow); });
  BindButton(btnBox, shortcuts + "Box", [] {});
  BindButton(btnMonth, shortcuts + "Month", [] { FeatureNav::OpenFeature(WindowID::CardWindow, {int32_t{1}}); });
  BindButton(btnYear, shortcuts + "Year", [] { FeatureNav::OpenFeature(WindowID::CardWindow, {int32_t{2}}); });

  dotNotice_ = BindMark("grid_Btns/btn_Notice", "imgRedPoint");
  dotMail_ = BindMark("grid_Btns/btn_Mail", "imgRedPoint");
  dotTask_ = BindMark("grid_Btns/btn_Task", "imgRedPoint");
  dotAchievement_ = BindMark("grid_Btns/btn_Achievement", "imgRedPoint");
  dotRecharge_ = BindMark("grid_Btns/btn_Recharge", "imgRedPoint");
  dotSign_ = BindMark("grid_Btns/btn_Signin", "imgRedPoint");
  dotMonth_ = BindMark(shortcuts + "Month", "imgRedPoint");
  dotYear_ = BindMark(shortcuts + "Year", "imgRedPoint");
  lockInstance_ = BindMark("Btns/btn_World", "img_Lock");
  lockFight3_ = BindMark("Btns/btn_Practice", "img_Lock");
  lockWorldBoss_ = BindMark("Btns/btn_Demon", "img_Lock");
  lockTower_ = BindMark("Btns/btn_Tower", "img_Lock");
  lockPVP_ = BindMark("Btns/btn_Competition ", "img_Lock");
}

engine::Handle<engine::GameObject> MainWindow::BindMark(const std::string& buttonPath, const char* name) {
  return BindObject(buttonPath + "/Animator/" + name);
}

void MainWindow::OpenWithTopBar(WindowID id, const WindowArgs& args) {
  if (!FeatureNav::OpenFeature(id, args)) return;
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Other)});
}

void MainWindow::AdjustToNotch() {
  SpreadWithScreen(winBg.Get());
}

void MainWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  RegisterObservers();
  ShowShortcutList(true);
  Refresh();
  RepeatWhileOpen(kCountdownPeriod, TickClock::Game, [this] { ShowBoss(); });
  StartRoutine(DelayMarquee());
  CheckLastCharge();
}

void MainWindow::OnClose() {
  Window::OnClose();
  ShowShortcutList(false);
}

void MainWindow::RegisterObservers() {
  Observers().Add(UserInfoEvents::SignIn, this, &MainWindow::SignIn);
  Observers().Add(UserInfoEvents::UserBasePropUpdate, this, &MainWindow::UserBasePropUpdate);
  Observers().Add(GameChargeEvents::CardDayReward, this, &MainWindow::UserBasePropUpdate);
  Observers().Add(GameChargeEvents::CardUpdate, this, &MainWindow::UserBasePropUpdate);
  Observers().Add(AnnounceEvents::GetServerAnnounce, this, &MainWindow::GetServerAnnounce);
  Observers().Add(GameEmailEvents::GetEmailReward, this, &MainWindow::GetEmailReward);
  Observers().Add(GameEmailEvents::EmailUpdate, this, &MainWindow::GetEmailReward);
  Observers().Add(GameEmailEvents::GetEmailList, this, &MainWindow::UpdateList);
  Observers().Add(GameEmailEvents::GetEmailRewardAll, this, &MainWindow::GetEmailRewardAll);
  Observers().Add(GameEmailEvents::NewEmail, this, &MainWindow::NewEmail);
  Observers().Add(GameEmailEvents::GetTaskReward, this, &MainWindow::GetTaskUpdate);
  Observers().Add(GameEmailEvents::GetTaskUpdate, this, &MainWindow::GetTaskUpdate);
  Observers().Add(GameChargeEvents::ChargeGift, this, &MainWindow::ChargeGift);
  Observers().Add(GameStageEvents::WorldBossPanel, this, &MainWindow::WorldBossPanel);
}

void MainWindow::ShowShortcutList(bool shown) {
  if (engine::RectTransform* list = List.Get()) {
    const engine::Vector3 position = list->LocalPosition();
    list->SetLocalPosition({shown ? 0 : -list->GetRect().width, position.y, position.z});
  }
  SetShown(AssistantOn, shown);
  SetShown(AssistantOff, !shown);
}

void MainWindow::ToggleAssistant() {
  FeatureNav::PlayTap();
  if (AssistantTw.IsActive()) return;
  engine::RectTransform* list = List.Get();
  bool show = false;
  if (AssistantOn && AssistantOn->ActiveSelf()) {
    show = false;
  } else if (AssistantOff && AssistantOff->ActiveSelf()) {
    show = true;
  } else {
    return;
  }
  SetShown(AssistantOn, show);
  SetShown(AssistantOff, !show);
  if (!list) return;
  const engine::Vector3 from = list->LocalPosition();
  const float x = show ? 0 : -list->GetRect().width;
  AssistantTw = engine::ui::Tween::MoveLocal(*list, {x, from.y, from.z}, kSlideSeconds, engine::ui::Ease::Linear);
}

engine::Routine MainWindow::DelayMarquee() {
  co_await engine::WaitForSeconds(kMarqueeDelay);
  NetAPI::GetMarquee();
  AutoDoDaily();
}

void MainWindow::AutoDoDaily() { StartRoutine(DelayDoDaily()); }

void MainWindow::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

void MainWindow::SetShown(const engine::Handle<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* target = button.Get()) target->GetGameObject().SetActive(shown);
}

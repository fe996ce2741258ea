/*
 * Keeps the top bar in one of two modes and redraws it when player data changes. OnCreate binds
 * the controls and wires the buttons, and OnOpen picks the mode from its arguments, redraws and
 * registers the observers. The mode lives in mainTitle, which SetWinData turns into visible button
 * groups, so it must be set before that call. A main button changes the mode directly, while the
 * recharge and silver buttons reopen the bar through the window manager. The observer callbacks
 * leave the mode alone and refresh only readouts and the offline button.
 */
#include "screens/main/MainTitleWindow.h"

#include <any>
#include <utility>

#include "app/EventNames.h"
#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Selectable.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainScreenRules.h"
#include "screens/main/TopBarRules.h"
#include "ui/dialogs/ePopupType.h"
#include "ui/windows/ControlSteps.h"

namespace {

using MainScreenRules::UnlockTipStyle;

// The mode a bar opening asks for: the first argument, Main without one.
eMainTitle RequestedMode(const WindowArgs& args) {
  // Callers may pass the enum itself or a plain number, so both types are tried. Of the numbers
  // only 2 gives Other: 1, 7 or a missing argument all end as Main.
  if (const auto mode = ControlSteps::ArgumentAt<eMainTitle>(args, 0)) return *mode;
  if (const auto number = ControlSteps::ArgumentAt<int32_t>(args, 0)) {
    return *number == static_cast<int32_t>(eMainTitle::Other) ? eMainTitle::Other : eMainTitle::Main;
  }
  return eMainTitle::Main;
}

// Looks at direct children only and at their own active flag. A child named as spared does not
// count; null spares none, and a missing layer has no active child.
bool AnyActiveChild(const engine::Transform* layer, const char* spared) {
  if (!layer) return false;
  for (int index = 0; index < layer->ChildCount(); ++index) {
    const engine::GameObject& child = layer->GetChild(index)->GetGameObject();
    if (child.ActiveSelf() && (spared == nullptr || child.Name() != spared)) return true;
  }
  return false;
}

bool HasOfflineReward(const UserInfoData& user) { return user.CoinOffline > 0 || user.ExpOffline > 0; }

}  // namespace

void MainTitleWindow::OnCreate(const WindowArgs& args) {
  // The base class runs first, before anything is bound or read here.
  Window::OnCreate(args);
  readouts_.Bind(BindPanel(""));
  if (engine::GameObject* main = BindObject("MainBtn")) mainbtnObj = main;
  if (engine::GameObject* other = BindObject("OtherBtn")) otherbtnObj = other;
  if (engine::Transform* bottom = Bottom.Get()) bottom_ = &bottom->GetGameObject();
  WireButtons();
  const auto* user = DataManager::Get<UserInfoData>();
  // The popup is offered once, at creation, and only if the player record is already in the store.
  // Later the offline button opens the same popup.
  if (user && HasOfflineReward(*user)) {
    Windows().OpenWindow(WindowID::PopupWindow, {ePopupType::Offline});
  }
}

void MainTitleWindow::WireButtons() {
  BindButton(btnRecharge, "Property/btn_Money", [this] {
    // If the feature does not open, the bar keeps its present mode. Otherwise it is reopened with
    // 2 (Other), which OnOpen's check for Main requests lets through.
    if (!FeatureNav::OpenFeature(WindowID::RechargeWindow)) return;
    Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Other)});
  });
  BindButton(btnSilver, "Property/btn_Silver", [this] {
    if (!FeatureNav::OpenFeature(WindowID::ShopWindow, {int32_t{1}, TopBarRules::CoinShopRowId()})) return;
    Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Other)});
  });
  BindButton(btnMain1, "MainBtn/grid_Btn/btn_Char", [this] { OpenFromMainButton(WindowID::PlayerWindow); });
  BindButton(btnMain2, "MainBtn/grid_Btn/btn_Build", [this] {
    // The unlock check guards the whole step: while the feature is locked no window opens and the
    // bar stays in its mode.
    if (FeatureNav::CheckUnlock(MainScreenRules::kSynthesis, UnlockTipStyle::OpensAtLevel)) {
      OpenFromMainButton(WindowID::SynthetiseWindow);
    }
  });
  BindButton(btnMain3, "MainBtn/grid_Btn/btn_Smelt", [this] { OpenFromMainButton(WindowID::SmeltWindow); });
  BindButton(btnMain4, "MainBtn/grid_Btn/btn_Skill", [this] { OpenFromMainButton(WindowID::SkillWindow); });
  BindButton(btnMain5, "MainBtn/grid_Btn/btn_Bag", [this] { OpenFromMainButton(WindowID::BagWindow); });
  BindButton(btnMain6, "MainBtn/grid_Btn/btn_Shop", [this] { OpenFromMainButton(WindowID::ShopWindow); });
  BindButton(btnMain7, "MainBtn/grid_Btn/btn_Pet", [this] {
    if (FeatureNav::CheckUnlock(MainScreenRules::kPet, UnlockTipStyle::OpensAtLevel)) {
      OpenFromMainButton(WindowID::PetWindow);
    }
  });
  BindButton(btnOffline, "grid_Get/R_GetIcon1", [this] {
    Windows().OpenWindow(WindowID::PopupWindow, {ePopupType::Offline});
  });

  btnReturn = Bind<engine::ui::Button>("OtherBtn/btn_Return");
  if (engine::ui::Button* back = btnReturn.Get()) {
    back->OnClick().AddListener([] { FeatureNav::PlayBack(); }, this);
    engine::Transform& transform = back->GetTransform();
    // Keeps the button's x from the template and sets y and z to 0.
    transform.SetLocalPosition({transform.LocalPosition().x, 0, 0});
  }
}

void MainTitleWindow::OpenFromMainButton(WindowID id) {
  // The mode changes only after the window has opened; otherwise the main buttons would vanish
  // with no window over the main screen.
  if (!FeatureNav::OpenFeature(id)) return;
  mainTitle = eMainTitle::Other;
  SetWinData();
}

bool MainTitleWindow::OtherWindowShowing() const {
  const engine::GameObject* root = Windows().UIRoot();
  if (!root) return false;
  const engine::Transform* normal = root->GetTransform().Find("UIWin/Normal");
  const engine::Transform* dialog = root->GetTransform().Find("UIWin/Dialog");
  // The main window is a child of the Normal layer, so it is spared by name; otherwise the main
  // screen would count as a window over itself. On the Dialog layer any active child counts.
  return AnyActiveChild(normal, kMainWindowObject) || AnyActiveChild(dialog, nullptr);
}

void MainTitleWindow::ShowOfflineButton() {
  const auto* user = DataManager::Get<UserInfoData>();
  if (engine::ui::Button* offline = btnOffline.Get()) {
    // Either amount above zero is enough to show the button, and a missing player record hides it.
    offline->GetGameObject().SetActive(user && HasOfflineReward(*user));
  }
}

void MainTitleWindow::ShowUserInfo() {
  ShowOfflineButton();
  readouts_.ShowUserInfo();
}

void MainTitleWindow::OnOpen(const WindowArgs& args) {
  const eMainTitle requested = RequestedMode(args);
  // Only an explicit request for Main on a bar already active can be refused. For example, a
  // window that asks for 1 on closing while another is still active on the Normal layer leaves the
  // bar in Other mode. A call without arguments skips this check and gives Main.
  if (IsActive && !args.empty() && requested == eMainTitle::Main) {
    const engine::GameObject* root = Windows().UIRoot();
    const engine::Transform* normal = root ? root->GetTransform().Find("UIWin/Normal") : nullptr;
    // Returning before the base call leaves mode, music, readouts and observers untouched. An
    // empty Normal layer does not block the request, even if a dialog shows.
    if (normal && normal->ChildCount() > 0 && OtherWindowShowing()) return;
  }
  Window::OnOpen(args);
  readouts_.HideUnlock();
  mainTitle = requested;
  // Only Main mode starts music; opening in Other mode leaves whatever is playing.
  if (mainTitle == eMainTitle::Main) SoundManager::GetSingleton()->PlayWindowBGM(eBgmType::bgm_ui_Main);
  SetWinData();
  RegisterObservers();
}

void MainTitleWindow::OnClose() {
  Window::OnClose();
}

// Name and base property changes redraw all readouts, while title, buff and offline events redraw
// only the parts they affect.
void MainTitleWindow::RegisterObservers() {
  Observers().Add(UserInfoEvents::UserBasePropUpdate, this, &MainTitleWindow::UserBasePropUpdate);
  Observers().Add(UserInfoEvents::UserNameSuccess, this, &MainTitleWindow::UserNameSuccess);
  Observers().Add(UserInfoEvents::ChangeTitle, this, &MainTitleWindow::ChangeTitle);
  Observers().Add(UserInfoEvents::BuffUpdate, this, &MainTitleWindow::BuffUpdate);
  Observers().Add(UserInfoEvents::OfflineReceive, this, &MainTitleWindow::OfflineReceive);
}

void MainTitleWindow::SetWinData() {
  const bool main = mainTitle == eMainTitle::Main;
  ControlSteps::SetActive(mainbtnObj.Get(), main);
  ControlSteps::SetActive(bottom_.Get(), main);
  // This group stays hidden in both modes, and with it the return button bound below it.
  ControlSteps::SetActive(otherbtnObj.Get(), false);
  ShowUserInfo();
}

bool MainTitleWindow::UserBasePropUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  readouts_.HideUnlock();
  ShowUserInfo();
  return false;
}

bool MainTitleWindow::UserNameSuccess(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  readouts_.HideUnlock();
  ShowUserInfo();
  return false;
}

bool MainTitleWindow::ChangeTitle(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  readouts_.ShowTitle();
  return false;
}

bool MainTitleWindow::BuffUpdate(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  readouts_.ShowBuffs();
  return false;
}

// A claimed reward can change coins, experience and level, so those readouts are redrawn together
// with the button, which disappears once both offline amounts are zero. Without a player record
// nothing is touched.
bool MainTitleWindow::OfflineReceive(const std::string& /*code*/, const NotifierManager::Args& /*args*/) {
  const auto* user = DataManager::Get<UserInfoData>();
  if (!user) return false;
  ShowOfflineButton();
  readouts_.ShowCurrencies();
  readouts_.ShowLevel();
  return false;
}

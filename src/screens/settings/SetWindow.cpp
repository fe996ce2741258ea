/*
 * Turns stored records and volumes into the settings screen, and the taps on it into saved values
 * or other windows. OnCreate binds the controls before it wires them, because the wiring reads the
 * handles that the binding filled. Each opening asks SettingsRules which optional buttons to show,
 * fills the player's lines from DataManager and sets both sliders from GlobalData. The volumes and
 * the two flags for pages already visited also go back to GlobalData, where the next opening reads
 * them.
 */
#include "screens/settings/SetWindow.h"

#include <string>

#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/GameSDK.h"
#include "screens/main/FeatureNav.h"
#include "screens/main/MainTitleWindow.h"
#include "screens/settings/PopupSetWindow.h"
#include "screens/settings/SettingsRules.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kGiftCodePage = 1;

// The page travels as an int32_t because PopupSetWindow::OnOpen reads its first argument as an
// integer.
void OpenPage(IWindowManager& windows, ePopupSetType page) {
  windows.OpenWindow(WindowID::PopupSetWindow, {static_cast<int32_t>(page)});
}

// A button that the template lacks leaves an empty handle and is passed over.
void ShowButton(const engine::Handle<engine::ui::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void SetWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  BindControls();
  WireButtons();
}

void SetWindow::BindControls() {
  RoleId = Bind<engine::ui::Text>("Center/Info/RoleId");
  Account = Bind<engine::ui::Text>("Center/Info/Account");
  Server = Bind<engine::ui::Text>("Center/Info/Server");
  VipVal = Bind<engine::ui::Text>("Center/Info/VipVal");
  VerValue = Bind<engine::ui::Text>("Center/Info/VerValue");
  Effect = Bind<engine::ui::Scrollbar>("Center/Volume/Effect");
  Music = Bind<engine::ui::Scrollbar>("Center/Volume/Music");
  const std::string buttons = "Center/Btns/";
  btnReLogin = Bind<engine::ui::Button>(buttons + "btnReLogin");
  btnAbout = Bind<engine::ui::Button>(buttons + "btnAbout");
  btnXieYi = Bind<engine::ui::Button>(buttons + "btnXieYi");
  btnPrivacy = Bind<engine::ui::Button>(buttons + "btnPrivacy");
  btnCode = Bind<engine::ui::Button>(buttons + "btnCode");
  btnGame = Bind<engine::ui::Button>(buttons + "btnGame");
  btnScore = Bind<engine::ui::Button>(buttons + "btnScore");
  btnQQ = Bind<engine::ui::Button>(buttons + "btnQQ");
  btnShare = Bind<engine::ui::Button>(buttons + "btnShare");
  btnBack = Bind<engine::ui::Button>("Center/btnBack");
  scoreNew_ = BindObject(buttons + "btnScore/Animator/Get");
  shareNew_ = BindObject(buttons + "btnShare/Animator/Get");
}

void SetWindow::WireButtons() {
  // Gives the buttons below one shared sound; the back button is wired apart because it has its
  // own.
  const auto tap = [this](const engine::Handle<engine::ui::Button>& button, std::function<void()> action) {
    ControlSteps::Wire(button.Get(), *this, eSEType::ui_Button01, std::move(action));
  };
  ControlSteps::Wire(btnBack.Get(), *this, eSEType::ui_Button03, [this] { Windows().CloseWindow(windowID); });
  tap(btnReLogin, [this] { ReLogin(); });
  tap(btnAbout, [this] { OpenPage(Windows(), ePopupSetType::About); });
  tap(btnXieYi, [this] { Windows().OpenWindow(WindowID::AgreementWindow); });
  tap(btnPrivacy, [this] { Windows().OpenWindow(WindowID::PrivacyWindow); });
  tap(btnCode, [] { static_cast<void>(FeatureNav::OpenFeature(WindowID::WelfareWindow, {kGiftCodePage})); });
  tap(btnGame, [this] { OpenPage(Windows(), ePopupSetType::MoreGames); });
  tap(btnScore, [this] {
    // The flag is stored for later openings, while the mark is hidden by hand: opening the page
    // does not run this window's ShowButtons again.
    GlobalData::SetGameComment(1);
    ControlSteps::SetActive(scoreNew_.Get(), false);
    OpenPage(Windows(), ePopupSetType::Comments);
  });
  tap(btnQQ, [this] { OpenPage(Windows(), ePopupSetType::QQ); });
  tap(btnShare, [this] {
    GlobalData::SetGameShare(1);
    ControlSteps::SetActive(shareNew_.Get(), false);
    OpenPage(Windows(), ePopupSetType::Share);
  });
  // Both listeners capture this window's pointer, so the window is also passed as their owner.
  const engine::Handle<engine::Object> owner(*this);
  if (engine::ui::Scrollbar* effect = Effect.Get()) {
    effect->OnValueChanged().AddListener([this](float value) { OnEffectChanged(value); }, owner);
  }
  if (engine::ui::Scrollbar* music = Music.Get()) {
    music->OnValueChanged().AddListener([this](float value) { OnMusicChanged(value); }, owner);
  }
}

void SetWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  ShowButtons();
  ShowInfo();
  // Set without their change handlers: opening plays no sound and saves nothing.
  if (engine::ui::Scrollbar* effect = Effect.Get()) effect->SetValueWithoutNotify(GlobalData::GetSoundVolume());
  if (engine::ui::Scrollbar* music = Music.Get()) music->SetValueWithoutNotify(GlobalData::GetBgmVolume());
}

// A missing version record counts as type 0, ordinary operation. For type 0, channel 1 and Android
// (2), the login, code, QQ and share buttons show, while games and rating are hidden.
void SetWindow::ShowButtons() {
  const LoginInfoData* version = DataManager::Get<LoginInfoData>();
  const SettingsRules::Buttons shown =
      SettingsRules::Shown(version ? version->type : 0, GameSDK::ChannalId(), GameSDK::GetPlatform());
  ShowButton(btnReLogin, shown.reLogin);
  ShowButton(btnCode, shown.code);
  ShowButton(btnQQ, shown.qq);
  ShowButton(btnGame, shown.game);
  ShowButton(btnScore, shown.score);
  ShowButton(btnShare, shown.share);
  // Each mark shows as long as its flag is unset; the button handlers above set the flags.
  ControlSteps::SetActive(scoreNew_.Get(), !GlobalData::GetGameComment());
  ControlSteps::SetActive(shareNew_.Get(), !GlobalData::GetGameShare());
}

// Works without a player record too: the role and VIP lines are then empty and the server id is
// taken as 0.
void SetWindow::ShowInfo() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  const int32_t serverId = user ? user->serverUID : 0;
  std::string server = std::to_string(serverId);
  // The server's name replaces its number only when the record is known, so server 12 without a
  // record reads "12".
  if (const auto* known = DataManager::Get<ServerInfoData>(RecordKey::Int(serverId))) server = known->name;
  ControlSteps::SetText(Server.Get(), server);
  ControlSteps::SetText(RoleId.Get(), user ? std::to_string(user->roleId) : std::string());
  // On channels from 3 up the rule returns the masked text, even when there is no user.
  ControlSteps::SetText(Account.Get(),
                        SettingsRules::AccountText(GameSDK::ChannalId(), user ? user->userName : std::string()));
  ControlSteps::SetText(VipVal.Get(), user ? std::to_string(user->viplv) : std::string());
  const LoginInfoData* version = DataManager::Get<LoginInfoData>();
  ControlSteps::SetText(VerValue.Get(), version ? version->clientVersion : std::string());
}

// The order matters: the value is saved, then given to the effect player, and only then is the
// sample played, so that it sounds at the new volume.
void SetWindow::OnEffectChanged(float value) {
  GlobalData::SetSoundVolume(value);
  SoundManager& sound = *SoundManager::GetSingleton();
  sound.GetSePlayer().Volume = value;
  // A sample of the new volume, at every step of the slider.
  sound.PlaySE(eSEType::ui_Button01);
}

// Saves the value and passes the same one to the music player; no sample is played here, unlike
// for the effects.
void SetWindow::OnMusicChanged(float value) {
  GlobalData::SetBgmVolume(value);
  SoundManager::GetSingleton()->GetBgmPlayer().SetVolume(value);
}

// Drops the player's record first, so that the windows opened below find no player from the old
// login. This window closes before the login windows open, and the main screen goes last, behind
// them.
void SetWindow::ReLogin() {
  DataManager::RemoveTable<UserInfoData>();
  IWindowManager& windows = Windows();
  windows.CloseWindow(windowID);
  windows.OpenWindow(WindowID::LoginWindow);
  windows.OpenWindow(WindowID::AccountInfoWindow);
  // The closing above gave the top bar its main mode back; it goes too.
  windows.CloseWindow(WindowID::MainTitleWindow);
  windows.CloseWindow(WindowID::MainWindow);
}

// Runs on the way through ReLogin as well, which is why that method has to close the top bar after
// this window.
void SetWindow::OnClose() {
  Window::OnClose();
  Windows().OpenWindow(WindowID::MainTitleWindow, {static_cast<int32_t>(eMainTitle::Main)});
}

/*
 * Takes the player from the login background into the game through a chain of replies: OnOpen asks
 * for the notices, their reply asks for the server list, and that reply fills the server box and
 * wires its tap. The enter button, or AutoEnter, then sends the request for the server in the box.
 * The observers added in OnOpen only raise flags and start follow-up requests, while Update checks
 * the flags each frame and changes windows when both are up, so the two answers may come in either
 * order. OnOpen clears those flags first, because the same window object is opened again later.
 */
#include "screens/LoginWindow.h"

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "assets/ResourceManager.h"
#include "assets/SoundManager.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/ServerInfoData.h"
#include "data/records/UserInfoData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/NetAPI.h"
#include "net/account/AccountNetAPI.h"
#include "screens/GameSDK.h"
#include "screens/ScreenDialogs.h"
#include "screens/ServerElement.h"
#include "ui/windows/ControlSteps.h"
#include "ui/windows/ElementFactory.h"

namespace {

constexpr const char* kServerElementTemplate = "UI/Element/c_ServerElement";
constexpr int32_t kFirstSdkChannel = 3;
constexpr int32_t kXiaomiChannel = 4;
constexpr int32_t kVivoChannel = 8;
constexpr int32_t kDeleteAccountType = 1;
constexpr int32_t kGameNoticePage = 1;
constexpr int32_t kMainTitleMain = 1;
constexpr int32_t kDefaultServer = 1;


// Null when there is no such record. Callers test for it and then leave the version-dependent
// buttons and notices out.
const LoginInfoData* Version() { return DataManager::Get<LoginInfoData>(); }

// A button that was not bound is skipped, so callers need no test of their own.
void ShowButton(const engine::Handle<engine::ui::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void LoginWindow::OnCreate(const WindowArgs& args) {
  Window::OnCreate(args);
  btnButton = Bind<engine::ui::Button>("Center/btnButton");
  agreeXieyi = Bind<engine::ui::Toggle>("Center/agreeXieyi");
  btnxieyi = Bind<engine::ui::Button>("Center/btnxieyi");
  btnPrivacy = Bind<engine::ui::Button>("Center/btnPrivacy");
  BtnRealName = Bind<engine::ui::Button>("Top/BtnRealName");
  BtnAccount = Bind<engine::ui::Button>("Top/BtnAccount");
  BtnNotice = Bind<engine::ui::Button>("Top/BtnNotice");
  btnDel = Bind<engine::ui::Button>("Top/btnDel");
  AcountT = Bind<engine::ui::Text>("Top/AcountT");
  AcountV = Bind<engine::ui::Text>("Top/AcountV");
  banbenhao = Bind<engine::ui::Text>("Bottom/banbenhao");
  serverElement = Bind<ServerElement>("Center/serverElement");
  ServerList = BindObject("ServerList");
  // The transform is taken only when the grid exists; ShowServerList tests ServerGrid again before
  // it builds rows.
  if (engine::GameObject* grid = BindObject("ServerList/ServerGrid")) ServerGrid = &grid->GetTransform();
  listClose_ = Bind<engine::ui::Button>("ServerList/btnClose");
  AgeWarning = Bind<engine::ui::Image>("Top/AgeWarning");
  vivoTip = BindObject("Center/vivoTip");

  // Off before the handler exists, so making the window saves nothing.
  if (engine::ui::Toggle* toggle = agreeXieyi.Get()) {
    toggle->SetIsOnWithoutNotify(false);
    toggle->OnValueChanged().AddListener([](bool on) { GlobalData::SetAgreeState(on ? 1 : 0); },
                                         engine::Handle<engine::Object>(*this));
  }
  // Builds a tap handler for a window. The inner lambda copies id and arguments, because both are
  // parameters of the outer one and are gone by the time the button is tapped.
  const auto open = [this](WindowID id, WindowArgs arguments = {}) {
    return [this, id, arguments] { Windows().OpenWindow(id, arguments); };
  };
  ControlSteps::Wire(btnxieyi.Get(), *this, eSEType::ui_Button01, open(WindowID::AgreementWindow));
  ControlSteps::Wire(btnPrivacy.Get(), *this, eSEType::ui_Button01, open(WindowID::PrivacyWindow));
  ControlSteps::Wire(BtnRealName.Get(), *this, eSEType::ui_Button01, open(WindowID::RealNameWindow));
  ControlSteps::Wire(BtnAccount.Get(), *this, eSEType::ui_Button01, open(WindowID::AccountInfoWindow));
  ControlSteps::Wire(BtnNotice.Get(), *this, eSEType::ui_Button01,
                       open(WindowID::AnnouncementWindow, {kGameNoticePage}));
  ControlSteps::Wire(listClose_.Get(), *this, eSEType::ui_Button03,
                       [this] { ControlSteps::SetActive(ServerList.Get(), false); });
  // The account's local traces are removed only in the reply, so a request that is never answered
  // changes nothing here.
  ControlSteps::Wire(btnDel.Get(), *this, eSEType::ui_Button01, [this] {
    AccountNetAPI::DeleteAccount([this] { OnDeleteAccount(); });
  });
  ControlSteps::Wire(btnButton.Get(), *this, eSEType::ui_Button01, [this] { OnEnterTap(); });
}

void LoginWindow::OnOpen(const WindowArgs& args) {
  Window::OnOpen(args);
  const int32_t channel = GameSDK::ChannalId();
  ShowButton(BtnAccount, channel < kFirstSdkChannel);
  SoundManager::GetSingleton()->PlayWindowBGM(eBgmType::bgm_ui_Login);
  // The window outlives its closing. Flags left up from an earlier entry would make Update leave
  // the login screen on its first active frame.
  enterSuccess = false;
  getInfo = false;
  if (serverElement) serverElement->GetGameObject().SetActive(false);
  // Hidden for each opening first; only an opening with arguments can show it again below.
  ShowButton(btnDel, false);
  ControlSteps::SetActive(vivoTip.Get(), channel == kVivoChannel);
  if (!args.empty()) {
    const LoginInfoData* version = Version();
    // Needs all three: a version record, its type equal to 1, and a platform other than Android.
    ShowButton(btnDel, version && version->type == kDeleteAccountType &&
                           GameSDK::GetPlatform() != GameSDK::kPlatformAndroid);
    if (ControlSteps::FirstInt(args, 0) == kServerChoiceMode) {
      RequestNotices();
    }
  }
  isEnter = false;
  // Restores the saved tick without running the listener from OnCreate, which would write the same
  // value back.
  if (agreeXieyi) agreeXieyi->SetIsOnWithoutNotify(GlobalData::GetAgreeState() == 1);
  Observers().Add<const NotifierManager::Args&>(GameServerEvents::EnterGameSuccess,
                                                [this](const std::string&, const NotifierManager::Args&) {
                                                  enterSuccess = true;
                                                  isEnter = true;
                                                  return false;
                                                });
  // The email and the server notice are asked for only now, once the player detail has arrived.
  Observers().Add<const NotifierManager::Args&>(UserInfoEvents::GetUserInfoSuccess,
                                                [this](const std::string&, const NotifierManager::Args&) {
                                                  getInfo = true;
                                                  NetAPI::GetEmail();
                                                  NetAPI::GetServerNotice();
                                                  return false;
                                                });
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  ControlSteps::SetText(AcountV.Get(), user ? user->userName : std::string());
  // An age of 0 offers the real-name step. Without a user record the button stays hidden, and the
  // account name above is blank.
  ShowButton(BtnRealName, user && user->age == 0);
  ControlSteps::SetText(banbenhao.Get(), GameSDK::GetAppVerison());
  const LoginInfoData* version = Version();
  ShowButton(BtnNotice, version && version->type == 0);
  if (channel == kXiaomiChannel && AgeWarning) {
    AgeWarning->SetSprite(ResourceManager::GetSingleton()->GetSprite("login", "ui_login_Age02"));
  }
}

void LoginWindow::OnClose() {
  Window::OnClose();
  isEnter = false;
}

// Uses the notifying setter, unlike OnOpen, so a change made here is saved by the toggle's
// listener just as a tap would be.
void LoginWindow::SetAgree(bool enable) {
  if (agreeXieyi) agreeXieyi->SetIsOn(enable);
}

// The notices' reply connects to the game server and the server list
// follows it: a failed one would leave the player nothing to enter, so the
// popup asks again.
void LoginWindow::RequestNotices() {
  // The popup's button calls this method again, so the question repeats after each failure until a
  // reply comes.
  AccountNetAPI::GetGameNotcie([this] { OnNotices(); }, [this] {
    ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText, [this] { RequestNotices(); });
  });
}

// The announcement opens for version type 0 only, but the server list is requested in every case,
// without waiting for the player to close the announcement.
void LoginWindow::OnNotices() {
  const LoginInfoData* version = Version();
  if (version && version->type == 0) Windows().OpenWindow(WindowID::AnnouncementWindow, {kGameNoticePage});
  RequestServerList();
}

// Sends user id 0 when there is no user record. A failure repeats this step alone; the notices are
// not asked for again.
void LoginWindow::RequestServerList() {
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  AccountNetAPI::GetServerList([this] { GetServerList(); }, user ? user->userId : 0, [this] {
    ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText, [this] { RequestServerList(); });
  });
}

// Puts the last entered server into the box, or the first in the list when the saved id is not
// there. With combineIds 3, 5 and 8, a saved 5 shows the second server and a saved 4 shows the
// first. An empty list leaves the box as it was.
void LoginWindow::GetServerList() {
  const auto servers = DataManager::GetList<ServerInfoData>();
  if (servers && !servers->empty() && serverElement) {
    const ServerInfoData* shown = servers->front();
    const int32_t saved = GlobalData::GetServerId();
    for (const ServerInfoData* server : *servers) {
      if (server->combineId == saved) {
        shown = server;
        break;
      }
    }
    serverElement->GetGameObject().SetActive(true);
    serverElement->ShowLoginServer(*shown);
  }
  if (serverElement) {
    // A tap fetches a fresh list before the picker opens, so its rows come from the newest reply.
    // A failure here only tells the player, since the box still holds a server from the earlier
    // list and the tap can be repeated.
    ControlSteps::Wire(serverElement->Tap(), *this, eSEType::ui_Button01, [this] {
      const UserInfoData* user = DataManager::Get<UserInfoData>();
      AccountNetAPI::GetServerList(
          [this] {
            GetServerList();
            ShowServerList();
          },
          user ? user->userId : 0, [] { ScreenDialogs::OpenOneBtnPopup(ScreenDialogs::kUnreachableText); });
    });
  }
  if (Debuger::autoCon) StartRoutine(AutoEnter());
}

// Calls EnterGame directly after ten seconds, so the agreement tick and isEnter, which OnEnterTap
// tests, play no part.
engine::Routine LoginWindow::AutoEnter() {
  co_await engine::WaitForSeconds(kAutoEnterDelay);
  EnterGame();
}

void LoginWindow::ShowServerList() {
  ControlSteps::SetActive(ServerList.Get(), true);
  // Rows are reused between openings. Hiding them all first keeps leftovers out of sight: after a
  // list of 8, a list of 5 shows rows 0 to 4 and leaves 5 to 7 hidden.
  ElementFactory::HideAll(listServer);
  const auto servers = DataManager::GetList<ServerInfoData>();
  if (!servers || !ServerGrid) return;
  for (std::size_t i = 0; i < servers->size(); ++i) {
    ServerElement* row =
        ElementFactory::TakePooled(listServer, i, kServerElementTemplate, *ServerGrid, "LoginWindow");
    if (!row) return;
    row->GetGameObject().SetActive(true);
    row->ShowServerData(*(*servers)[i]);
    // The row is captured as a handle copy and its server is read at the tap. The lambda therefore
    // does not depend on the list records, which a later reply may replace, nor on listServer
    // keeping its storage as it grows.
    ControlSteps::Wire(row->Tap(), *this, eSEType::ui_Button01, [this, handle = listServer[i]] {
      if (ServerElement* tapped = handle.Get(); tapped && tapped->curServerSvrData) {
        ChooseServer(*tapped->curServerSvrData);
      }
    });
  }
}

// Changes only what the box shows. The choice is saved in EnterGame, so a server picked but never
// entered is not remembered.
void LoginWindow::ChooseServer(const ServerInfoData& serverSvrData) {
  ControlSteps::SetActive(ServerList.Get(), false);
  if (!serverElement) return;
  serverElement->GetGameObject().SetActive(true);
  serverElement->ShowLoginServer(serverSvrData);
}

// The agreement is tested first, and a missing toggle counts as not agreed. Once the entry has
// succeeded, further taps send nothing.
void LoginWindow::OnEnterTap() {
  if (!agreeXieyi || !agreeXieyi->IsOn()) return ScreenDialogs::ShowTips(ScreenDialogs::Text(kAgreeFirstText));
  if (isEnter) return;
  EnterGame();
}

void LoginWindow::EnterGame() {
  // The box counts only when it is visible and holds a server. A visible box with combineId 5
  // sends and saves 5; a hidden or empty one sends and saves kDefaultServer, which is 1.
  // GetServerList looks for the saved id next time.
  const bool boxShown = serverElement && serverElement->GetGameObject().ActiveSelf() &&
                        serverElement->curServerSvrData.has_value();
  const int32_t serverId = boxShown ? serverElement->curServerSvrData->combineId : kDefaultServer;
  NetAPI::EnterGame(serverId);
  GlobalData::SetServerId(serverId);
  readMainScreenAhead_ = true;
}

void LoginWindow::Update() {
  if (IsActive && readMainScreenAhead_) {
    // The request left at this frame's start and the reply is a round trip
    // away: the main screen's templates are read meanwhile instead of after
    // the reply, on the player's wait. A role still to be created opens
    // them later.
    readMainScreenAhead_ = false;
    Windows().ReadTemplateAhead(WindowID::MainTitleWindow);
    Windows().ReadTemplateAhead(WindowID::MainWindow);
  }
  // Both answers are needed: the entry alone does not tell whether the role has a name, which
  // decides the next window.
  if (!IsActive || !enterSuccess || !getInfo) return;
  Windows().CloseWindow(WindowID::AnnouncementWindow);
  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a user record nothing opens and the flags stay up, so the test is repeated on the next
  // frame.
  if (!user) return;
  if (user->Name.empty()) {
    Windows().OpenWindow(WindowID::CreatingCharacterWindow);
  } else {
    // Reported here for a role that already has a name; a new role is reported when OpenWindow
    // plays.
    if (GameSDK::ChannalId() == kVivoChannel) GameSDK::AndroidSdkReport();
    Windows().OpenWindow(WindowID::MainTitleWindow, {kMainTitleMain, static_cast<int32_t>(WindowID::MainWindow)});
    Windows().OpenWindow(WindowID::MainWindow);
  }
  Windows().CloseWindow(windowID);
}

// The name is read before the table is removed, because user points to a record of that table. The
// login window then reopens without arguments, so it requests no notices or servers and keeps the
// delete button hidden, and the account window opens after it.
void LoginWindow::OnDeleteAccount() {
  if (const UserInfoData* user = DataManager::Get<UserInfoData>()) GlobalData::DeleteAccount(user->userName);
  DataManager::RemoveTable<UserInfoData>();
  Windows().CloseWindow(windowID);
  Windows().OpenWindow(WindowID::LoginWindow);
  Windows().OpenWindow(WindowID::AccountInfoWindow);
}

/*
 * Runs the life of the game-server connection: opening it, polling the attempt, noticing its loss
 * and offering a retry. Connect and ReConnect meet in BeginConnect, and PollConnect later turns
 * the socket's status into a state change. State changes go through ChangeState, which decides on
 * the prompt, stores the flag and raises NetWorkEvent; DisConnect alone writes the flag directly.
 * Listeners come from the registry during Initialize, so clock, registry and socket factory have
 * to be set before the step that uses them.
 */
#include "net/NetManager.h"

#include <algorithm>

#include "app/ClientConfig.h"
#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "app/IWindowManager.h"
#include "app/Localization.h"
#include "app/SingletonDefinition.h"
#include "app/TimeManager.h"
#include "net/INetListener.h"
#include "net/NetAPI.h"
#include "net/NetEncrypter.h"
#include "net/NetListenerRegistry.h"
#include "net/NetLogText.h"
#include "net/PurchaseReports.h"

template class Singleton<NetManager>;

namespace {

ClientConfig::ServerAddress AddressAt(const std::vector<ClientConfig::ServerAddress>& addresses, std::size_t index) {
  if (addresses.empty()) return {};
  // An index past the end takes the last address: with one entry, index 1 yields entry 0 again, so
  // both address pairs are equal. An empty list gives a default address.
  return addresses[std::min(index, addresses.size() - 1)];
}

}  // namespace

NetManager::NetManager()
    : socketFactory_([] { return platform::MakeTcpSocket(); }),
      clock_(std::make_shared<EngineNetClock>()),
      listenerRegistry_(&NetListenerRegistry::Global()) {
  const ClientConfig& config = ClientConfig::Active();
  const auto development1 = AddressAt(config.developmentAddresses, 0);
  const auto development2 = AddressAt(config.developmentAddresses, 1);
  const auto release1 = AddressAt(config.releaseAddresses, 0);
  const auto release2 = AddressAt(config.releaseAddresses, 1);
  IntranetIP1 = development1.host;
  IntranetPort1 = development1.port;
  IntranetIP2 = development2.host;
  IntranetPort2 = development2.port;
  // The first development address is the starting target until SetConnetAddress replaces it.
  ConnetIP = IntranetIP1;
  ConnetPort = IntranetPort1;
  releaseIP_ = release1.host;
  releasePort_ = release1.port;
  releaseIP2_ = release2.host;
  releasePort2_ = release2.port;
}

NetManager::~NetManager() {
  // Closes the socket directly, not through DisConnect, so destruction touches no other singleton
  // and logs nothing here.
  if (mSocket) mSocket->Close();
}

void NetManager::Initialize() {
  Singleton<NetManager>::Initialize();
  // Reads the registry now: factories added later, or a registry set later, need another
  // RegistAllListener.
  RegistAllListener();
  appVersion = ClientConfig::Active().ClientVer;
}

void NetManager::ResetData() {
  Singleton<NetManager>::ResetData();
  ConnectServer = false;
}

void NetManager::Release() {
  ConnectServer = false;
  // The base destroys the manager, so it goes last.
  Singleton<NetManager>::Release();
}

void NetManager::SetConnetAddress(const std::string& host, int32_t port) {
  // Changes only the stored target; an open connection stays as it is, and the prompt's retry
  // picks up the new address.
  ConnetIP = host;
  ConnetPort = port;
}

void NetManager::SetSocketFactory(platform::TcpSocketFactory factory) { socketFactory_ = std::move(factory); }

void NetManager::SetClock(std::shared_ptr<const NetClock> clock) { clock_ = std::move(clock); }

void NetManager::SetListenerRegistry(NetListenerRegistry& registry) { listenerRegistry_ = &registry; }

void NetManager::SetBodyCipher(platform::DesCipher cipher) { bodyCipher_ = cipher; }

void NetManager::RegistAllListener() {
  // The map holds raw pointers into ownedListeners_, so it is emptied before the owners are. This
  // also drops listeners registered by hand, which must then be registered again.
  mListenerMap.clear();
  ownedListeners_.clear();
  madeListeners_.clear();
  for (const auto& entry : listenerRegistry_->InCreationOrder()) {
    std::unique_ptr<INetListener> listener = entry.factory(*this);
    if (!listener) {
      Debuger::LogError("消息监听者创建失败: " + std::string(entry.name));
      continue;
    }
    // Registering before the move is fine: moving the unique_ptr does not move the listener, so
    // the stored pointer stays valid.
    RegistListener(*listener);
    ownedListeners_.push_back(std::move(listener));
    madeListeners_.emplace_back(entry.name);
  }
}

void NetManager::RegistListener(INetListener& listener) {
  for (int32_t id : listener.ListNetMessageInterests()) {
    std::vector<INetListener*>& list = mListenerMap[id];
    // Every server id has one listener by design; a second one is a wiring
    // mistake worth seeing, though both still receive the message.
    if (!list.empty() && std::find(list.begin(), list.end(), &listener) == list.end()) {
      Debuger::LogWarning("消息ID已有监听者: " + std::to_string(id));
    }
    list.push_back(&listener);
  }
}

void NetManager::UnRegistListener(INetListener& listener) {
  // The interests are asked for again, so they must be the same as at registration; an id no
  // longer listed would keep a pointer to this listener.
  for (int32_t id : listener.ListNetMessageInterests()) {
    auto found = mListenerMap.find(id);
    if (found == mListenerMap.end()) continue;
    std::erase(found->second, &listener);
  }
}

std::size_t NetManager::ListenerCount(int32_t msgId) const {
  auto found = mListenerMap.find(msgId);
  return found == mListenerMap.end() ? 0 : found->second.size();
}

bool NetManager::HasListener(std::string_view listenerName) const {
  return std::find(madeListeners_.begin(), madeListeners_.end(), listenerName) != madeListeners_.end();
}

void NetManager::Connect(const std::string& ip, int32_t port, ConnectState login) {
  // ConnectServer marks a Connect whose outcome is still open; PollConnect clears it on success,
  // failure or time-out.
  if (mFlag == NetWorkFlag::CONN_BEGIN || ConnectServer) return;
  if (mSocket) DisConnect();
  BeginConnect(ip, port, login);
  // Set last, because DisConnect above clears it.
  ConnectServer = true;
}

// Replaces the socket without DisConnect, so no shut-down state appears in between. It does not
// look at ConnectServer; only an attempt already in CONN_BEGIN stops it.
void NetManager::ReConnect(const std::string& ip, int32_t port, ConnectState login) {
  if (mFlag == NetWorkFlag::CONN_BEGIN) return;
  // The old socket is closed rather than dropped, so the server does not keep
  // a half-open connection and no descriptor leaks.
  if (mSocket) {
    mSocket->Close();
    mSocket.reset();
  }
  BeginConnect(ip, port, login);
}

void NetManager::BeginConnect(const std::string& ip, int32_t port, ConnectState login) {
  // What the old connection left unanswered is never answered on this one.
  PurchaseReports::Clear();
  mSocket = socketFactory_();
  // A frame half read from the old stream means nothing on the new one.
  mPackage.reset();
  OnStateChanged(NetWorkFlag::CONN_BEGIN);
  // Start of the time-out that PollConnect measures.
  mConnectTime = Now();
  connectState = login;
  // A port outside 1..65535 becomes 0, which the socket refuses: the attempt
  // then fails at the next poll like any other.
  const auto socketPort = static_cast<uint16_t>(port > 0 && port <= 65535 ? port : 0);
  mSocket->BeginConnect(ip, socketPort);
  mAsyncResult = true;
  Debuger::Log("开始创建连接---IP:" + ip + "---Port:" + std::to_string(port) + "---Now:" + NowText());
}

void NetManager::PollConnect() {
  // A missing socket counts as a failed attempt, so the marks are still cleared and the state
  // still changes.
  const platform::ConnectStatus status = mSocket ? mSocket->PollConnect() : platform::ConnectStatus::Failed;
  if (status == platform::ConnectStatus::Connected) {
    OnStateChanged(NetWorkFlag::CONN_SUCCEED);
    mAsyncResult = false;
    // Only an attempt begun as ReConnect makes this call; for other kinds the success event is the
    // signal to go on.
    if (connectState == ConnectState::ReConnect) NetAPI::ReConnect();
    CloseWindow(kConnectServerWindow);
    Debuger::Log("连接成功---Now:" + NowText() + "   mFlag " + std::string(NetWorkFlagName(mFlag)));
    ConnectServer = false;
    return;
  }
  // Checked before the failure status, so a failure first seen after the limit is reported as a
  // time-out. At time scale 2 the limit is 15 * 2 = 30 game seconds, which is 15 real ones.
  if (Now() - mConnectTime > Scaled(kConnectTimeOut)) {
    // With the prompt already open the player is deciding; the time-out
    // waits for that answer.
    if (isWaitReconnect) return;
    // The marks are cleared before the state change because its event handlers may start a new
    // connect, whose marks a later reset would wipe.
    mAsyncResult = false;
    ConnectServer = false;
    Debuger::Log("连接超时---Now:" + NowText());
    OnStateChanged(NetWorkFlag::CONN_TIMEOUT);
    return;
  }
  // With any other status the attempt is still running and the next poll looks again.
  if (status == platform::ConnectStatus::Failed || status == platform::ConnectStatus::Idle) {
    Debuger::Log("连接失败---Now:" + NowText());
    mAsyncResult = false;
    ConnectServer = false;
    OnStateChanged(NetWorkFlag::CONN_FAULT);
  }
}

void NetManager::DisConnect() {
  if (mSocket) {
    if (auto remote = mSocket->RemoteEndpoint()) {
      Debuger::Log("主动断开连接---IP:" + remote->address + "---Port:" + std::to_string(remote->port) +
                   "---Now:" + NowText());
    } else {
      Debuger::Log("主动断开连接---Now:" + NowText());
    }
    mSocket->Close();
  } else {
    Debuger::LogError("Disconnect异常: NetManager::DisConnect\n异常信息: 没有连接");
  }
  mSocket.reset();
  // A connect still pending is abandoned with its socket; keeping its mark
  // would refuse every later Connect.
  mAsyncResult = false;
  ConnectServer = false;
  TryEndForWating();
  // Written directly instead of through ChangeState: a deliberate disconnect raises no event and
  // opens no prompt.
  mFlag = NetWorkFlag::CONN_SHUTDOWN;
  if (TimeManager* time = TimeManager::Instance()) time->getHeartBeatBack = false;
}

void NetManager::LoseConnection(const std::string& reason) {
  Debuger::LogError("网络连接中断:" + reason + "---Now:" + NowText());
  if (mSocket) mSocket->Close();
  mSocket.reset();
  mAsyncResult = false;
  TryEndForWating();
  // mSocket is already null, so OnStateChanged would pass false and the prompt would be skipped;
  // the true stands for the socket just closed.
  ChangeState(NetWorkFlag::CONN_SHUTDOWN, true);
}

void NetManager::OnStateChanged(NetWorkFlag flag) { ChangeState(flag, mSocket != nullptr); }

// Sorts flags by two questions: whether the player must be prompted, and whether the flag is a
// lasting state. The waiting flags are passing events: they are raised but not stored, so mFlag
// keeps describing the connection.
void NetManager::ChangeState(NetWorkFlag flag, bool socketExists) {
  bool prompt = false;
  bool stored = true;
  switch (flag) {
    case NetWorkFlag::CONN_BEGIN:
    case NetWorkFlag::CONN_SUCCEED:
      break;
    case NetWorkFlag::CONN_FAULT:
      Debuger::Log("连接失败:---Now " + NowText() + "  弹窗");
      prompt = true;
      break;
    case NetWorkFlag::CONN_TIMEOUT:
      Debuger::Log("连接超时:---Now " + NowText() + "  重新连接");
      prompt = true;
      break;
    case NetWorkFlag::CONN_SHUTDOWN:
      if (socketExists) {
        Debuger::Log("网络异常:---Now " + NowText());
        prompt = true;
      }
      break;
    case NetWorkFlag::WATING:
      Debuger::Log("开始等待:---Now " + NowText());
      stored = false;
      break;
    case NetWorkFlag::FETCHED:
      Debuger::Log("结束等待:---Now " + NowText());
      stored = false;
      break;
    case NetWorkFlag::WATTING_TIMEOUT:
      Debuger::Log("等待超时:---Now " + NowText() + "  重新连接");
      prompt = true;
      stored = false;
      break;
  }
  if (prompt) {
    // Set before ReteyConnect, whose login branch clears it again; the other way round it would
    // stay set with no popup to clear it.
    isWaitReconnect = true;
    ReteyConnect();
  }
  // Stored after the prompt step, so a lasting flag replaces the CONN_SHUTDOWN that DisConnect may
  // have written there. After WATTING_TIMEOUT nothing is stored and CONN_SHUTDOWN remains.
  if (stored) mFlag = flag;
  // Raised last, so handlers that read Flag() see a lasting state already in place.
  NetWorkEvent.Raise(flag);
}

void NetManager::ReteyConnect() {
  if (hooks_.resetSpeed) hooks_.resetSpeed();
  IWindowManager& windows = WindowService();
  // With this setting on there is no question to the player: the connection is dropped and the
  // login and account windows replace whatever was open.
  if (GameSettings::Eggshell()) {
    isWaitReconnect = false;
    DisConnect();
    windows.CloseAllWindow();
    windows.OpenWindow(WindowIDs::Of(kLoginWindow));
    windows.OpenWindow(WindowIDs::Of(kAccountInfoWindow));
    const bool accountOpened = windows.IsWindowOpen(WindowIDs::Of(kAccountInfoWindow));
    // Asked of the window service instead of assumed, so automatic login runs only if the account
    // window did open.
    if (accountOpened && hooks_.autoLoginAccount) hooks_.autoLoginAccount();
    return;
  }
  // The popup may outlive the manager; its buttons then do nothing.
  engine::Handle<NetManager> self = this;
  auto confirm = [self] {
    NetManager* manager = self.Get();
    if (!manager) return;
    // Cleared before the retry; left set, it would make PollConnect ignore a time-out of the new
    // attempt.
    manager->isWaitReconnect = false;
    // The address is read at the click, not when the popup opened.
    manager->ReConnect(manager->ConnetIP, manager->ConnetPort, ConnectState::ReConnect);
  };
  auto cancel = [self] {
    NetManager* manager = self.Get();
    if (!manager) return;
    manager->isWaitReconnect = false;
    manager->DisConnect();
    WindowService().ReturnLogin();
  };
  windows.OpenTwoBtnPopup(Localization::GetText(kReconnectTextId, ""), confirm, cancel);
}

// A battle-end report still unanswered when the connection went may have
// died with it unread, and the battle screen waits for its answer: with the
// battle window still open it goes again on the resumed connection, its body
// as first sent (the server settles a repeat by the fight's token).
void NetManager::ReSendFight() {
  // Asked for whether or not a battle report is waiting.
  NetAPI::GetServerTime();
  if (!lastFightPack || !WindowService().IsWindowOpen(WindowIDs::Of(kFightWindow))) return;
  // At 21 queued requests the report is not added, but lastFightPack is kept, so a later call can
  // try again.
  if (mUserMsgQueue.size() >= kMaxQueuedRequests) {
    Debuger::LogError("发送队列已满，战斗结算未重发---MsgID:" + std::to_string(lastFightPack->MsgID));
    return;
  }
  Debuger::Log("重发战斗结算---MsgID:" + std::to_string(lastFightPack->MsgID));
  // The kept body is already encrypted.
  mUserMsgQueue.push_back(lastFightPack->CopyRequest());
}

// Builds the cipher on first use and keeps it, so later key changes in the configuration have no
// effect. A failure is not kept: the next call tries and logs again. The pointer refers to
// bodyCipher_, and null means there is no usable key.
const platform::DesCipher* NetManager::BodyCipher() {
  if (!bodyCipher_) {
    auto cipher = NetEncrypter::BodyCipher(ClientConfig::Active());
    if (!cipher) {
      Debuger::LogError("消息加密失败: " + cipher.Error());
      return nullptr;
    }
    bodyCipher_ = cipher.Value();
  }
  return &*bodyCipher_;
}

double NetManager::Now() const { return clock_->GameTime(); }

double NetManager::Scaled(double seconds) const { return seconds * clock_->TimeScale(); }

void NetManager::OpenWindow(int32_t windowId) { WindowService().OpenWindow(WindowIDs::Of(windowId)); }

void NetManager::CloseWindow(int32_t windowId) { WindowService().CloseWindow(WindowIDs::Of(windowId)); }

#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/INetManager.h"
#include "app/Singleton.h"
#include "net/NetClock.h"
#include "net/NetManagerHooks.h"
#include "net/NetPackage.h"
#include "net/NetWorkEvent.h"
#include "net/NetWorkFlag.h"
#include "platform/DesCipher.h"
#include "platform/TcpSocket.h"

class INetListener;
class NetListenerRegistry;

// The client of the game server: the one TCP connection, its state, the queue
// of requests (at most 21), the receive package, the routing of server
// messages to their listeners, the waiting indicator and the reconnect
// prompt. Once per frame (OnPreUpdate) it advances a pending connect, writes
// at most one request and dispatches at most one server message. A manager
// singleton, created fifth at start-up; its listeners are made through the
// listener registry. Main thread only: the frame step, the state changes, the
// listeners and the prompt all run there.
class NetManager : public Singleton<NetManager>, public INetManager {
 public:
  // Seconds of the game clock, times the time scale.
  static constexpr double WAIT_TIME_GAP = 1.0;
  static constexpr double WAIT_TIME_OUT = 15.0;
  static constexpr double kConnectTimeOut = 15.0;
  static constexpr std::size_t kMaxQueuedRequests = 21;

  // Windows the connection opens or asks about.
  static constexpr int32_t kConnectServerWindow = 50;
  static constexpr int32_t kFightWindow = 12;
  static constexpr int32_t kLoginWindow = 6;
  static constexpr int32_t kAccountInfoWindow = 4;
  // The reconnect prompt's text.
  static constexpr int32_t kReconnectTextId = 10020;

  NetManager();
  ~NetManager() override;
  NetManager(const NetManager&) = delete;
  NetManager& operator=(const NetManager&) = delete;

  // The creation hook: makes the listeners and takes the client version.
  void Initialize() override;
  // Both clear the mark of a pending Connect.
  void ResetData() override;
  void Release() override;

  void SetConnetAddress(const std::string& host, int32_t port) override;

  // What the connection depends on; the defaults are the operating system's
  // sockets, the engine's clock, the global listener registry and the body key
  // of the active configuration. Set before the first connect.
  void SetSocketFactory(platform::TcpSocketFactory factory);
  void SetClock(std::shared_ptr<const NetClock> clock);
  void SetListenerRegistry(NetListenerRegistry& registry);
  void SetBodyCipher(platform::DesCipher cipher);
  // The links to the battle and the login screen, filled by the boot.
  [[nodiscard]] NetManagerHooks& Hooks() { return hooks_; }

  void RegistAllListener();
  // Appends the listener to the list of each of its ids; it must stay alive
  // until it is unregistered (the listeners made by RegistAllListener are
  // owned here).
  void RegistListener(INetListener& listener);
  void UnRegistListener(INetListener& listener);

  void Connect(const std::string& ip, int32_t port, ConnectState login);
  // The prompt's retry.
  void ReConnect(const std::string& ip, int32_t port, ConnectState login);
  void DisConnect();

  // Queues one request; the body is encrypted at once. False (and logged)
  // when it cannot be encrypted or the queue is full; the request is then
  // lost. Requests are otherwise fire-and-forget.
  bool Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody);

  // After the server accepted a reconnect: asks for the server time
  // (NetAPI::GetServerTime). Nothing kept is sent again.
  void ReSendFight();

  // The frame step, run from the engine's update.
  void OnPreUpdate();

  // Raised with the flag of every state change and state event.
  NetWorkEventSource NetWorkEvent;

  // The game-server address of connects and reconnects.
  std::string ConnetIP;
  int32_t ConnetPort = 0;
  std::string IntranetIP1;
  int32_t IntranetPort1 = 0;
  std::string IntranetIP2;
  int32_t IntranetPort2 = 0;
  [[nodiscard]] const std::string& ReleaseIP() const { return releaseIP_; }
  [[nodiscard]] int32_t ReleasePort() const { return releasePort_; }
  [[nodiscard]] const std::string& ReleaseIP2() const { return releaseIP2_; }
  [[nodiscard]] int32_t ReleasePort2() const { return releasePort2_; }
  std::string appVersion;
  // Reconnect attempts, reset by the clock.
  int32_t reConnectTimes = 0;

  // The state, as the frame step reads it (0 before the first connect or
  // request).
  [[nodiscard]] NetWorkFlag Flag() const { return mFlag; }
  [[nodiscard]] ConnectState GetConnectState() const { return connectState; }
  [[nodiscard]] bool IsConnectServer() const { return ConnectServer; }
  [[nodiscard]] bool IsWaitReconnect() const { return isWaitReconnect; }
  [[nodiscard]] bool IsWaiting() const { return mIsWaiting; }
  [[nodiscard]] bool HasSocket() const { return mSocket != nullptr; }
  [[nodiscard]] std::size_t QueuedCount() const { return mUserMsgQueue.size(); }
  [[nodiscard]] int32_t SendMsgId() const { return sendMsgId; }
  // The last request sent that awaits its reply, and the last battle-end
  // request sent while the battle window was open; kept, never sent again.
  [[nodiscard]] const NetPackage* LastSendPackage() const { return lastSendPackage ? &*lastSendPackage : nullptr; }
  [[nodiscard]] const NetPackage* LastFightPack() const { return lastFightPack ? &*lastFightPack : nullptr; }
  [[nodiscard]] std::size_t ListenerCount(int32_t msgId) const;
  // Whether RegistAllListener made the listener of that name.
  [[nodiscard]] bool HasListener(std::string_view listenerName) const;

 protected:
  void Update() override { OnPreUpdate(); }

 private:
  // Builds a fresh socket and starts connecting; steps shared by Connect and
  // ReConnect.
  void BeginConnect(const std::string& ip, int32_t port, ConnectState login);
  void PollConnect();
  [[nodiscard]] bool SendStep();
  void ReceiveStep();
  void ProcessServerMsg();
  void TryWaitForReceive();
  void TryEndForWating();
  void OnStateChanged(NetWorkFlag flag);
  // socketExists decides the shut-down log and prompt, for a socket that was
  // closed just before the state change.
  void ChangeState(NetWorkFlag flag, bool socketExists);
  void ReteyConnect();
  // The stream cannot be read on: close the socket and report the loss.
  void LoseConnection(const std::string& reason);
  [[nodiscard]] const platform::DesCipher* BodyCipher();
  [[nodiscard]] double Now() const;
  [[nodiscard]] double Scaled(double seconds) const;
  void OpenWindow(int32_t windowId);
  void CloseWindow(int32_t windowId);

  platform::TcpSocketFactory socketFactory_;
  std::shared_ptr<const NetClock> clock_;
  NetListenerRegistry* listenerRegistry_;
  std::optional<platform::DesCipher> bodyCipher_;
  NetManagerHooks hooks_;

  std::map<int32_t, std::vector<INetListener*>> mListenerMap;
  std::vector<std::unique_ptr<INetListener>> ownedListeners_;
  std::vector<std::string> madeListeners_;
  std::unique_ptr<platform::TcpSocket> mSocket;
  // A connect is in progress on mSocket.
  bool mAsyncResult = false;
  NetWorkFlag mFlag = NetWorkFlag {0};
  ConnectState connectState = ConnectState::Version;
  double mConnectTime = 0;
  bool ConnectServer = false;
  bool isWaitReconnect = false;
  std::deque<NetPackage> mUserMsgQueue;
  std::optional<NetPackage> mPackage;
  int32_t sendMsgId = 0;
  // When the outstanding request was sent; empty when none is outstanding.
  std::optional<double> mSendTime;
  bool mIsWaiting = false;
  std::optional<NetPackage> lastSendPackage;
  std::optional<NetPackage> lastFightPack;

  std::string releaseIP_;
  int32_t releasePort_ = 0;
  std::string releaseIP2_;
  int32_t releasePort2_ = 0;
};

// The frame step of NetManager: the queue, the send and receive steps, the
// dispatch and the waiting indicator.
#include <algorithm>
#include <array>

#include "app/Debuger.h"
#include "app/IWindowManager.h"
#include "app/TimeManager.h"
#include "engine/Log.h"
#include "net/INetListener.h"
#include "net/NetLogText.h"
#include "net/NetManager.h"
#include "proto/MessageRegistry.h"

namespace {

constexpr int32_t kHeartBeat = 1;
constexpr int32_t kServerTime = 2;
constexpr int32_t kMarquee = 102;
constexpr int32_t kEnterGame = 202;
constexpr int32_t kEnterGameFail = 203;
constexpr int32_t kDailyRefresh = 208;
constexpr int32_t kWeeklyRefresh = 211;

// The battle-end requests, remembered while the battle window is open.
constexpr std::array<int32_t, 8> kFightEndRequests = {452, 454, 457, 459, 462, 464, 466, 467};

template <std::size_t N>
bool OneOf(int32_t id, const std::array<int32_t, N>& ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Requests that are not waited for: heartbeat, server time, marquee, enter
// game (whose window is the login screen's).
constexpr std::array<int32_t, 4> kUnwatchedRequests = {kHeartBeat, kServerTime, kMarquee, kEnterGame};
// Server messages that are no reply to what the player asked for.
constexpr std::array<int32_t, 5> kNoReplyMessages = {kHeartBeat, kServerTime, kMarquee, kEnterGame, kEnterGameFail};
// Server messages that leave the outstanding request outstanding.
constexpr std::array<int32_t, 5> kKeepWaitingMessages = {kHeartBeat, kServerTime, kMarquee, kDailyRefresh,
                                                         kWeeklyRefresh};

}  // namespace

bool NetManager::Send(int32_t msgID, int32_t serverType, std::span<const uint8_t> sendBody) {
  // During a pending connect the state stays CONN_BEGIN: switching it would
  // stop the connect poll and leave the connect mark set for good. The
  // request waits in the queue for the connect like any other.
  if (mFlag != NetWorkFlag::CONN_BEGIN) mFlag = NetWorkFlag::CONN_SUCCEED;
  const platform::DesCipher* cipher = BodyCipher();
  if (!cipher) {
    Debuger::LogError("消息未发送(无法加密)---MsgID:" + std::to_string(msgID));
    return false;
  }
  if (mUserMsgQueue.size() >= kMaxQueuedRequests) {
    Debuger::LogError("发送队列已满，消息被丢弃---MsgID:" + std::to_string(msgID));
    return false;
  }
  mUserMsgQueue.push_back(NetPackage::Make(msgID, serverType, sendBody, *cipher));
  return true;
}

void NetManager::OnPreUpdate() {
  if (const TimeManager* time = TimeManager::Instance(); time && time->mPause) return;
  if (mFlag == NetWorkFlag::CONN_BEGIN) PollConnect();
  if (mFlag == NetWorkFlag::CONN_SUCCEED) {
    if (SendStep()) ReceiveStep();
  }
}

bool NetManager::SendStep() {
  if (!mSocket) return false;
  if (mUserMsgQueue.empty()) return true;
  NetPackage& package = mUserMsgQueue.front();
  package.Build();
  sendMsgId = package.MsgID;
  if (sendMsgId != kHeartBeat && sendMsgId != kMarquee) mSendTime = Now();
  if (!OneOf(sendMsgId, kUnwatchedRequests)) {
    lastSendPackage = package.CopyRequest();
    OpenWindow(kConnectServerWindow);
  }
  if (OneOf(sendMsgId, kFightEndRequests) && WindowService().IsWindowOpen(WindowIDs::Of(kFightWindow))) {
    lastFightPack = package.CopyRequest();
  }
  const platform::IoResult written = mSocket->Send(package.PackageBytes);
  if (!written.IsOk()) {
    // A request that could not be written is dropped, not retried: part of
    // it may have reached the server. Nothing may follow half a frame on
    // that stream, so the socket goes and the loss is reported.
    Debuger::LogError("发送消息失败: at NetManager::SendStep---MsgID:" + std::to_string(sendMsgId) +
                      "\n异常信息: " + written.error);
    mUserMsgQueue.pop_front();
    LoseConnection("发送失败");
    return false;
  }
  const int32_t frameLength = package.PackageSize;
  mUserMsgQueue.pop_front();
  Debuger::Log("send ret " + std::to_string(written.bytes) + "  发送消息成功---MsgID:" + std::to_string(sendMsgId) +
               "---Message:" + std::to_string(frameLength) + "---Now:" + NowText() + "  剩余等待发送消息数 " +
               std::to_string(mUserMsgQueue.size()));
  return true;
}

void NetManager::ReceiveStep() {
  const platform::IoResult available = mSocket->Available();
  const bool insideFrame = mPackage && mPackage->Offset() > 0;
  if (available.status == platform::IoStatus::Failed) {
    LoseConnection("接收失败: " + available.error);
    return;
  }
  // A server that closed between frames is noticed by the next failed write
  // or the reply time-out; one that closed inside a frame has cut the stream.
  if (available.status == platform::IoStatus::Closed && insideFrame) {
    LoseConnection("连接在帧中途关闭");
    return;
  }
  if (available.status == platform::IoStatus::Closed || available.bytes == 0) {
    TryWaitForReceive();
    if (mIsWaiting && mSendTime && Now() - *mSendTime > Scaled(WAIT_TIME_OUT)) {
      TryEndForWating();
      OnStateChanged(NetWorkFlag::WATTING_TIMEOUT);
    }
    return;
  }
  if (!mPackage) mPackage.emplace();
  const platform::DesCipher* cipher = BodyCipher();
  if (!cipher) {
    LoseConnection("无法解密");
    return;
  }
  const NetPackage::ParseResult parsed = mPackage->Parse(*mSocket, available.bytes, *cipher);
  switch (parsed.status) {
    case NetPackage::ParseStatus::Incomplete:
      TryWaitForReceive();
      return;
    case NetPackage::ParseStatus::BadBody:
      Debuger::LogError("接收到非法消息导致异常:at NetManager::ReceiveStep---MsgID:" + std::to_string(mPackage->MsgID) +
                        "\n异常信息:" + parsed.error);
      TryEndForWating();
      return;
    case NetPackage::ParseStatus::BrokenStream:
      LoseConnection(parsed.error);
      return;
    case NetPackage::ParseStatus::Complete:
      ProcessServerMsg();
      TryEndForWating();
      return;
  }
}

void NetManager::ProcessServerMsg() {
  const int32_t id = mPackage->MsgID;
  try {
    Debuger::Log("接收的消息ID == " + std::to_string(id) + "  --解密后" +
                 std::to_string(mPackage->PackageBytes.size()));
    if (lastSendPackage && !OneOf(id, kNoReplyMessages)) {
      lastSendPackage.reset();
      CloseWindow(kConnectServerWindow);
    }
    if (lastFightPack && lastFightPack->MsgID == id) lastFightPack.reset();
    auto found = mListenerMap.find(id);
    if (found == mListenerMap.end()) return;
    // A handler may unregister listeners; the message still reaches those
    // registered when it arrived.
    const std::vector<INetListener*> listeners = found->second;
    for (INetListener* listener : listeners) listener->HandleNetMessage(*mPackage);
  } catch (...) {
    // The engine's error log, so that it shows also with logging off.
    const std::string where =
        "NetManager::ProcessServerMsg " + MessageRegistry::Generated().Describe(MessageDirection::ServerToClient, id);
    engine::Log::Error(ExceptionTrace(where) + "--Message:" + ExceptionMessage());
  }
}

void NetManager::TryWaitForReceive() {
  if (sendMsgId == kHeartBeat || mIsWaiting || !mSendTime) return;
  if (Now() - *mSendTime < Scaled(WAIT_TIME_GAP)) return;
  OpenWindow(kConnectServerWindow);
  OnStateChanged(NetWorkFlag::WATING);
  mIsWaiting = true;
}

void NetManager::TryEndForWating() {
  // The package holds an id once its first 8 bytes are in.
  const bool holdsId = mPackage && mPackage->Offset() >= 8;
  if (holdsId && !OneOf(mPackage->MsgID, kKeepWaitingMessages)) mSendTime.reset();
  if (sendMsgId != kHeartBeat) {
    if (sendMsgId != kMarquee) mSendTime.reset();
    if (mIsWaiting) OnStateChanged(NetWorkFlag::FETCHED);
    mIsWaiting = false;
  }
  if (mPackage) mPackage->Dispose();
}

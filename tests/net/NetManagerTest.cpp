/*
 * Drives the client's connection manager through fake sockets, a simulated clock and a recording
 * window service, and checks queueing, connecting, time-outs, reconnect prompts, reply tracking
 * and listener dispatch. A test picks the outcome of the sockets made next with UseFakeSockets,
 * calls Connect and Send, and then runs frames, because connect polling, writing and dispatch
 * happen in frames and not in those calls. Sockets pile up in fakes_ over a test, so an index
 * selects one connection. Results are read from the bytes sent, the events, the popups, the window
 * calls and the log.
 */
#include "net/NetManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientConfig.h"
#include "app/TimeManager.h"
#include "net/support/NetTestFixture.h"
#include "net/support/ScriptedGameServer.h"
#include "proto/client/Login.pb.h"

namespace nettest {
namespace {

using platform::ConnectStatus;
using Flags = std::vector<NetWorkFlag>;

// Three bytes encrypt to one 8-byte block, so with the 9-byte header a request with this body is a
// 17-byte frame.
const std::vector<uint8_t> kRequestBody = {1, 2, 3};

// Adds both directions of the encrypted wire to the network fixture, so that the tests can speak
// in message ids and plain bodies.
class NetManagerTest : public NetManagerFixture {
 protected:
  // Decodes all that the given socket has been sent so far, from its first byte, with the bodies
  // decrypted. The list therefore grows over a test, and a socket that was never made fails in
  // at().
  [[nodiscard]] std::vector<ReceivedFrame> Sent(std::size_t socket = 0) const {
    return DecodeFrames(fakes_.at(socket)->sent, platform::DesCipher::FromText(kTestKey).Value());
  }
  // Plays the server: encrypts the body and puts the frame in the socket's incoming bytes, where
  // it waits until a frame reads it.
  void Deliver(int32_t scId, const std::vector<uint8_t>& plain, std::size_t socket = 0) {
    auto cipher = platform::DesCipher::FromText(kTestKey).Value();
    // The length field counts the encrypted bytes, not the plain ones. An empty body still goes
    // out as one 8-byte padding block, so its length is 8.
    fakes_.at(socket)->Deliver(GameServerConnection::RawFrame(static_cast<int32_t>(cipher.Encrypt(plain).size()), scId,
                                                              5, cipher.Encrypt(plain)));
  }
};

// The queue holds 21 requests and takes them before a socket exists. Send returns false for the
// one that does not fit.
TEST_F(NetManagerTest, RequestsBeforeAnyConnectWaitAndGoOutInOrderOnePerFrame) {
  for (int32_t i = 0; i < 21; ++i) EXPECT_TRUE(manager_->Send(300 + i, 5, kRequestBody));
  // The 22nd is lost, and says so.
  EXPECT_FALSE(manager_->Send(399, 5, kRequestBody));
  EXPECT_TRUE(Logged("发送队列已满，消息被丢弃---MsgID:399"));
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  Frames(3);
  EXPECT_EQ(manager_->QueuedCount(), 21u) << "nothing is written without a socket";

  // The queue must survive the connect, since the 21 requests were made before it.
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  EXPECT_TRUE(Logged("开始创建连接---IP:127.0.0.1---Port:9001---Now:"));
  // The first frame both completes the connect and writes a request, so the number sent equals the
  // frame number from 1 on.
  for (int frame = 1; frame <= 21; ++frame) {
    Frame();
    ASSERT_EQ(Sent().size(), static_cast<std::size_t>(frame));
  }
  EXPECT_TRUE(Logged("连接成功---Now:"));
  EXPECT_TRUE(Logged("   mFlag CONN_SUCCEED"));
  for (int32_t i = 0; i < 21; ++i) {
    EXPECT_EQ(Sent()[static_cast<std::size_t>(i)].id, 300 + i);
    EXPECT_EQ(Sent()[static_cast<std::size_t>(i)].body, kRequestBody);
  }
  // The last request has id 300 + 20 = 320, and 17 is its whole frame: 9 header bytes and 8
  // encrypted ones.
  EXPECT_TRUE(Logged("send ret 17  发送消息成功---MsgID:320---Message:17---Now:"));
  EXPECT_TRUE(Logged("  剩余等待发送消息数 0"));
  EXPECT_EQ(events_, (Flags {NetWorkFlag::CONN_BEGIN, NetWorkFlag::CONN_SUCCEED}));
}

TEST_F(NetManagerTest, ATapDuringAPendingConnectWaitsForItAndLaterConnectsStillWork) {
  // A socket that stays in Connecting keeps the manager in CONN_BEGIN until the test changes
  // connectOutcome.
  UseFakeSockets(ConnectStatus::Connecting);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Frame();
  manager_->Send(202, 4, kRequestBody);
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
  Frame();
  EXPECT_TRUE(fakes_[0]->sent.empty());

  // The same socket now reports success. One frame is enough to see it, change the flag and write
  // the request that was waiting.
  fakes_[0]->connectOutcome = ConnectStatus::Connected;
  Frame();
  ASSERT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].id, 202);
  EXPECT_EQ(Sent()[0].serverType, 4);
  EXPECT_FALSE(manager_->IsConnectServer());

  // The second connect follows a full connect and disconnect, so it fails if the pending state of
  // the first one was left behind.
  manager_->DisConnect();
  UseFakeSockets(ConnectStatus::Connected);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Frame();
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
}

TEST_F(NetManagerTest, ADisconnectDuringAPendingConnectDoesNotBlockTheNextConnect) {
  UseFakeSockets(ConnectStatus::Connecting);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  // No frame has run yet, so the manager drops a connect whose outcome it has never polled.
  manager_->DisConnect();
  UseFakeSockets(ConnectStatus::Connected);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Frame();
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  // The second connect made its own socket and did not take over the pending one.
  EXPECT_EQ(fakes_.size(), 2u);
}

TEST_F(NetManagerTest, ConnectTimesOutAfter15RealSecondsAtAnyTimeScale) {
  // The second pass doubles the game's time scale. The limit has to stay at 15 real seconds, or a
  // sped-up game would give up on a connect early.
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    clock_->timeScale = scale;
    events_.clear();
    windows_.popups.clear();
    UseFakeSockets(ConnectStatus::Connecting);
    manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
    // At exactly 15.0 seconds the connect is still pending. The next quarter second takes it over
    // the limit, which pins the time-out between 15.0 and 15.25.
    RunRealSeconds(15.0);
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
    EXPECT_TRUE(windows_.popups.empty());
    RunRealSeconds(0.25);
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_TIMEOUT);
    EXPECT_EQ(events_, (Flags {NetWorkFlag::CONN_BEGIN, NetWorkFlag::CONN_TIMEOUT}));
    EXPECT_TRUE(Logged("连接超时---Now:"));
    EXPECT_TRUE(Logged("连接超时:---Now "));
    EXPECT_TRUE(Logged("  重新连接"));
    ASSERT_EQ(windows_.popups.size(), 1u);
    EXPECT_TRUE(manager_->IsWaitReconnect());
    EXPECT_FALSE(manager_->IsConnectServer());

    // Cancel: back to the login screen; logging in again connects normally.
    windows_.popups[0].cancel();
    EXPECT_FALSE(manager_->IsWaitReconnect());
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SHUTDOWN);
    EXPECT_EQ(windows_.calls.back(), "returnLogin");
    UseFakeSockets(ConnectStatus::Connected);
    manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
    Frame();
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
    // The next pass needs a manager without a connection, since it begins with a new Connect.
    manager_->DisConnect();
  }
  // The speed is reset once in each of the two passes, and the count is not cleared between them.
  EXPECT_EQ(windows_.speedResets, 2);
}

TEST_F(NetManagerTest, AConnectPassingItsTimeOutWhileThePromptIsOpenWaitsForTheAnswer) {
  // The refused connect is only a way to get the prompt open. The connect under test is the second
  // one, made while that prompt still waits.
  UseFakeSockets(ConnectStatus::Failed);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Frame();
  ASSERT_EQ(windows_.popups.size(), 1u);
  ASSERT_TRUE(manager_->IsWaitReconnect());
  events_.clear();
  UseFakeSockets(ConnectStatus::Connecting);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  // Twenty seconds is well past the 15-second limit, so only the open prompt can be holding the
  // time-out back.
  RunRealSeconds(20);
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
  EXPECT_EQ(events_, Flags{NetWorkFlag::CONN_BEGIN}) << "no time-out while the player decides";
  EXPECT_EQ(windows_.popups.size(), 1u);
}

TEST_F(NetManagerTest, ARefusedConnectPromptsAndItsRetryAnnouncesTheReconnect) {
  // The reconnect request carries the user's id, which the manager's side reads from the stored
  // user data, so a record has to exist before the retry.
  auto user = std::make_shared<UserInfoData>();
  user->userId = 4242;
  DataManager::AddOrUpdateSvrData(user);
  UseFakeSockets(ConnectStatus::Failed);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Frame();
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_FAULT);
  EXPECT_TRUE(Logged("连接失败---Now:"));
  EXPECT_TRUE(Logged("连接失败:---Now "));
  EXPECT_TRUE(Logged("  弹窗"));
  ASSERT_EQ(windows_.popups.size(), 1u);
  // Frames in the failed state do nothing.
  RunRealSeconds(20);
  EXPECT_EQ(fakes_.size(), 1u);

  // The outcome has to be changed before confirm, because confirm starts the new connect at once:
  // the flag is CONN_BEGIN before another frame runs.
  UseFakeSockets(ConnectStatus::Connected);
  windows_.popups[0].confirm();
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
  EXPECT_EQ(manager_->GetConnectState(), ConnectState::ReConnect);
  EXPECT_EQ(fakes_[0]->closeCalls, 1) << "the old socket is closed, not abandoned";
  Frame();
  // Nothing was queued by the test, so the single frame on the second socket is the reconnect
  // request that the manager adds itself.
  ASSERT_EQ(Sent(1).size(), 1u);
  EXPECT_EQ(Sent(1)[0].id, 4);
  EXPECT_EQ(Sent(1)[0].serverType, 4);
  com::halcyon::protomsg::CSReconnect reconnect;
  ASSERT_TRUE(reconnect.ParseFromArray(Sent(1)[0].body.data(), static_cast<int>(Sent(1)[0].body.size())));
  EXPECT_EQ(reconnect.userid(), 4242);
  // The connect closes the waiting window; the reconnect request opens it.
  const std::vector<std::string> tail(windows_.calls.end() - 2, windows_.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string> {"close 50", "open 50"}));
}

// Half a frame leaves the stream out of step: the socket goes at once, so
// no later request can follow the broken one on it.
TEST_F(NetManagerTest, AFailedOrPartialWriteClosesTheSocketDropsTheRequestAndPrompts) {
  // With nothing written the stream would still be in step, but both cases must end the same way.
  for (const bool partial : {false, true}) {
    SCOPED_TRACE(partial ? "half a frame written" : "nothing written");
    windows_.popups.clear();
    ConnectFake();
    // The index of the newest socket. The first pass leaves two behind, its own and the one made
    // by confirm, so the second pass does not start at 0.
    const std::size_t socket = fakes_.size() - 1;
    if (partial) {
      // Ten of the 17 bytes pass: the whole header and one byte of the body. The server would then
      // take the start of any later frame as the rest of this body.
      fakes_[socket]->sendLimit = 10;
    } else {
      fakes_[socket]->failSends = true;
    }
    manager_->Send(301, 5, kRequestBody);
    Frame();
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SHUTDOWN);
    EXPECT_FALSE(manager_->HasSocket());
    EXPECT_EQ(fakes_[socket]->closeCalls, 1);
    // The request left the queue although its write failed, so the reconnect has nothing to
    // repeat.
    EXPECT_EQ(manager_->QueuedCount(), 0u);
    EXPECT_TRUE(Logged("发送消息失败: "));
    EXPECT_TRUE(Logged("网络异常:---Now "));
    ASSERT_EQ(windows_.popups.size(), 1u);

    // A request made before the player answers the prompt is not written
    // behind the broken frame.
    manager_->Send(302, 5, kRequestBody);
    Frames(2);
    // The count is unchanged from the failed write: the ten bytes of the broken frame, or none.
    EXPECT_EQ(fakes_[socket]->sent.size(), partial ? 10u : 0u);

    windows_.popups[0].confirm();
    Frames(3);
    // Confirm opened a new socket right after the broken one. Its stream begins with 302, which
    // stayed in the queue through the prompt.
    const std::vector<ReceivedFrame> resent = Sent(socket + 1);
    ASSERT_EQ(resent.size(), 2u) << "the waiting request, then the reconnect; the broken one is not sent again";
    EXPECT_EQ(resent[0].id, 302);
    EXPECT_EQ(resent[1].id, 4);
    manager_->DisConnect();
  }
}

// A frame cut off by a lost connection must not swallow the first bytes of
// the next stream.
TEST_F(NetManagerTest, EveryNewSocketStartsAFreshFrame) {
  // Listens to the id of the cut frame, so a message put together from two streams would show up
  // in what it handled.
  RecordingListener listener({301});
  manager_->RegistListener(listener);
  const auto cipher = platform::DesCipher::FromText(kTestKey).Value();
  const auto frame = GameServerConnection::RawFrame(static_cast<int32_t>(cipher.Encrypt(kRequestBody).size()), 301, 5,
                                                    cipher.Encrypt(kRequestBody));
  // ReConnect replaces the socket in one call, while DisConnect and Connect do it in two steps.
  // Both ways must drop the half-read frame.
  for (const bool reconnect : {true, false}) {
    SCOPED_TRACE(reconnect ? "ReConnect" : "Connect");
    listener.handled.clear();
    ConnectFake();
    const std::size_t socket = fakes_.size() - 1;
    // Six bytes are the 4-byte length and half of the 4-byte id. If they were kept, the next
    // stream's first bytes would be read as the rest of this header.
    fakes_[socket]->Deliver(std::span(frame).first(6));
    Frame();
    if (reconnect) {
      manager_->ReConnect("127.0.0.1", 9001, ConnectState::ReConnect);
    } else {
      manager_->DisConnect();
      manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
    }
    Frame();
    ASSERT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
    fakes_[socket + 1]->Deliver(frame);
    // The whole frame comes on the new socket and must arrive once, with its body intact.
    Frames(2);
    ASSERT_EQ(listener.handled, std::vector<int32_t>{301});
    EXPECT_EQ(listener.bodies.back(), kRequestBody);
    manager_->DisConnect();
  }
  // The listener is a local object that the manager reaches by reference, so it has to be taken
  // out before it goes out of scope.
  manager_->UnRegistListener(listener);
}

TEST_F(NetManagerTest, WhilePausedNothingMovesAndNothingTimesOut) {
  // Frames still run while this is set, but they neither poll the socket nor write nor time
  // anything out.
  TimeManager::GetSingleton()->mPause = true;
  UseFakeSockets(ConnectStatus::Connecting);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  RunRealSeconds(30);
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
  TimeManager::GetSingleton()->mPause = false;
  // The pause lasted twice the connect limit, yet the first frame after it reports success and not
  // a time-out.
  fakes_[0]->connectOutcome = ConnectStatus::Connected;
  Frame();
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);

  // The pause begins before a frame has run, so the request is still queued and must stay unsent.
  manager_->Send(301, 5, kRequestBody);
  TimeManager::GetSingleton()->mPause = true;
  RunRealSeconds(30);
  EXPECT_TRUE(fakes_[0]->sent.empty());
  EXPECT_FALSE(manager_->IsWaiting());
  EXPECT_TRUE(windows_.popups.empty());
}

TEST_F(NetManagerTest, DisConnectClosesTheSocketQuietlyAndStopsTheHeartbeat) {
  ConnectFake();
  // Set to true beforehand so that the check below shows DisConnect clearing it.
  TimeManager::GetSingleton()->getHeartBeatBack = true;
  events_.clear();
  manager_->DisConnect();
  EXPECT_TRUE(Logged("主动断开连接---IP:127.0.0.1---Port:9001---Now:"));
  EXPECT_EQ(fakes_[0]->closeCalls, 1);
  EXPECT_FALSE(manager_->HasSocket());
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SHUTDOWN);
  EXPECT_TRUE(events_.empty()) << "no event and no prompt";
  EXPECT_TRUE(windows_.popups.empty());
  EXPECT_FALSE(TimeManager::GetSingleton()->getHeartBeatBack);

  // With no socket left, a second call ends in a logged error and does not throw out to the
  // caller.
  manager_->DisConnect();
  EXPECT_TRUE(Logged("Disconnect异常: "));
}

TEST_F(NetManagerTest, TheWaitingWindowOpensAtTheSendOfEveryRequestButFourAndClosesOnTheReply) {
  ConnectFake();
  EXPECT_EQ(windows_.calls, (std::vector<std::string> {"close 50"})) << "a connect closes it";
  windows_.calls.clear();
  // These four ids neither open the window nor count as the last request sent, so no reply is
  // awaited for them.
  for (int32_t id : {1, 2, 102, 202}) {
    SCOPED_TRACE(id);
    manager_->Send(id, 5, kRequestBody);
    Frame();
    EXPECT_EQ(windows_.Count("open 50"), 0);
    EXPECT_EQ(manager_->LastSendPackage(), nullptr);
  }
  // An ordinary request opens the window in the frame that writes it and is kept as the one
  // awaiting an answer.
  manager_->Send(301, 5, kRequestBody);
  Frame();
  EXPECT_EQ(windows_.Count("open 50"), 1);
  ASSERT_NE(manager_->LastSendPackage(), nullptr);
  EXPECT_EQ(manager_->LastSendPackage()->MsgID, 301);

  // Heartbeat, server time, marquee and enter-game replies are no answer.
  for (int32_t id : {1, 2, 102, 202, 203}) {
    Deliver(id, {});
    Frame();
  }
  EXPECT_NE(manager_->LastSendPackage(), nullptr);
  EXPECT_EQ(windows_.Count("close 50"), 0);
  // Any other message is, even one without a listener.
  Deliver(503, {});
  Frame();
  // The empty body travelled as one encrypted block and decrypts to 0 bytes, which is the count in
  // the log.
  EXPECT_TRUE(Logged("接收的消息ID == 503  --解密后0"));
  EXPECT_EQ(manager_->LastSendPackage(), nullptr);
  EXPECT_EQ(windows_.Count("close 50"), 1);
}

TEST_F(NetManagerTest, ABattleEndRequestIsRememberedOnlyWhileTheBattleWindowIsOpen) {
  ConnectFake();
  // The battle window is still closed, so the request is sent but not remembered.
  manager_->Send(452, 5, kRequestBody);
  Frame();
  EXPECT_EQ(manager_->LastFightPack(), nullptr);

  // The fake window service now reports the battle window as open, the one thing that differs from
  // the send above.
  windows_.open.insert(NetManager::kFightWindow);
  manager_->Send(452, 5, kRequestBody);
  Frame();
  ASSERT_NE(manager_->LastFightPack(), nullptr);
  // Works on a copy, which has to be built before it has frame bytes. Index 1 below is the second
  // 452, since the first one was also sent.
  NetPackage kept = manager_->LastFightPack()->CopyRequest();
  kept.Build();
  EXPECT_EQ(kept.PackageBytes, Sent()[1].frame) << "kept byte for byte as sent";

  // A reply with another id leaves the remembered request alone. The reply with the id of the
  // request itself, 452, clears it.
  Deliver(451, {});
  Frame();
  EXPECT_NE(manager_->LastFightPack(), nullptr);
  Deliver(452, {});
  Frame();
  EXPECT_EQ(manager_->LastFightPack(), nullptr);
}

// A heartbeat sent last stops the manager from treating the earlier request as overdue, until
// another ordinary request goes out.
TEST_F(NetManagerTest, AHeartbeatAfterARequestSuspendsTheOverdueRule) {
  ConnectFake();
  manager_->Send(301, 5, kRequestBody);
  Frame();
  manager_->Send(1, 4, kRequestBody);
  Frame();
  // Without the heartbeat, 20 seconds would pass both the one-second wait mark and the 15-second
  // time-out.
  RunRealSeconds(20);
  EXPECT_FALSE(manager_->IsWaiting());
  EXPECT_TRUE(windows_.popups.empty());
  manager_->Send(302, 5, kRequestBody);
  // The request is written by the first of these frames, so a little more than one second is run
  // to reach the wait mark.
  RunRealSeconds(1.25);
  EXPECT_TRUE(manager_->IsWaiting());
}

TEST_F(NetManagerTest, AMarqueeLeavesTheEarlierRequestOutstandingUntilARealReply) {
  ConnectFake();
  manager_->Send(301, 5, kRequestBody);
  Frame();
  // Unlike a heartbeat, a marquee request sent last does not suspend the overdue rule for 301.
  manager_->Send(102, 5, kRequestBody);
  Frame();
  Deliver(102, {});
  Frame();
  RunRealSeconds(1.0);
  EXPECT_TRUE(manager_->IsWaiting()) << "the marquee reply answers nothing";
  for (int32_t push : {208, 211}) {
    Deliver(push, {});
    Frame();
  }
  Deliver(301, {});
  Frame();
  EXPECT_FALSE(manager_->IsWaiting());
  // Long enough for a time-out, had the reply to 301 left anything outstanding.
  RunRealSeconds(20);
  EXPECT_FALSE(manager_->IsWaiting());
  EXPECT_TRUE(windows_.popups.empty());
}

TEST_F(NetManagerTest, TheDailyAndWeeklyPushesAnswerNoRequest) {
  for (int32_t push : {208, 211}) {
    SCOPED_TRACE(push);
    // Each pass connects anew, so the push goes to the newest socket and not to socket 0.
    ConnectFake();
    windows_.popups.clear();
    events_.clear();
    // A request, then the marquee, whose own reply answers nothing either.
    manager_->Send(301, 5, kRequestBody);
    Frame();
    manager_->Send(102, 5, kRequestBody);
    Frame();
    // Half a second before the push and half after it add up to the one-second wait mark. A push
    // that restarted the timer would leave IsWaiting false.
    RunRealSeconds(0.5);
    Deliver(push, {}, fakes_.size() - 1);
    Frame();
    EXPECT_FALSE(manager_->IsWaiting());
    RunRealSeconds(0.5);
    EXPECT_TRUE(manager_->IsWaiting()) << "the request is still outstanding a second after it went";
    // The waits now add up to 14.75 seconds, just short of the limit, and the next half second
    // makes 15.25.
    RunRealSeconds(13.75);
    EXPECT_TRUE(windows_.popups.empty());
    RunRealSeconds(0.5);
    ASSERT_EQ(windows_.popups.size(), 1u) << "and times out fifteen seconds after it went";
    EXPECT_EQ(events_.back(), NetWorkFlag::WATTING_TIMEOUT);
    // Answers the prompt, so the next pass does not start with one open, which would hold its
    // time-out back.
    windows_.popups[0].cancel();
  }
}

// Also shows that one frame dispatches one message: both are delivered at once, but 236 is handled
// only in the second frame.
TEST_F(NetManagerTest, AThrowingListenerLosesOnlyItsMessage) {
  RecordingListener listener({235, 236});
  listener.onMessage = [](const NetPackage& package) {
    if (package.MsgID == 235) throw std::runtime_error("bad reward row");
  };
  manager_->RegistListener(listener);
  ConnectFake();
  Deliver(235, {7});
  Deliver(236, {8});
  Frame();
  // The listener notes the id before its callback throws, so 235 counts as handled.
  EXPECT_EQ(listener.handled, (std::vector<int32_t> {235}));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "(std::runtime_error)--Message:bad reward row"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "SC 235"));
  Frame();
  EXPECT_EQ(listener.handled, (std::vector<int32_t> {235, 236}));
  EXPECT_EQ(listener.bodies.back(), (std::vector<uint8_t> {8}));
  manager_->UnRegistListener(listener);
  EXPECT_EQ(manager_->ListenerCount(235), 0u);
}

TEST_F(NetManagerTest, AFrameThatDoesNotDecryptIsLoggedAndTheStreamGoesOn) {
  RecordingListener listener({236});
  manager_->RegistListener(listener);
  ConnectFake();
  // The length of 8 is one whole block, so the header is accepted and only the decryption fails.
  // The reader therefore knows where the next frame begins.
  fakes_[0]->Deliver(GameServerConnection::RawFrame(8, 235, 5, std::vector<uint8_t>(8, 0x41)));
  Deliver(236, {8});
  Frame();
  EXPECT_TRUE(Logged("接收到非法消息导致异常:"));
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  // The bad frame used up the first frame's turn, so the good one is handled in the second.
  Frame();
  EXPECT_EQ(listener.handled, (std::vector<int32_t> {236}));
}

// The factories run in RegistAllListener and not when they are added, which is what lets the
// declared order win.
TEST_F(NetManagerTest, ListenersAreMadeInTheDeclaredOrderWhateverTheOrderOfRegistration) {
  constexpr std::string_view kOrder[] = {"FirstProxy", "SecondProxy", "ThirdProxy"};
  registry_.Declare(kOrder);
  std::vector<std::string> made;
  // Adds the names in reverse, so a registry that kept the order of adding would make ThirdProxy
  // first.
  for (auto name = std::rbegin(kOrder); name != std::rend(kOrder); ++name) {
    const std::string listenerName(*name);
    ASSERT_TRUE(registry_.Add(listenerName, [&made, listenerName](NetManager&) {
      made.push_back(listenerName);
      // The name is noted before the id is taken, so the listeners get the ids 1, 2 and 3 in the
      // order they are made.
      return std::make_unique<RecordingListener>(std::vector<int32_t> {static_cast<int32_t>(made.size())});
    }));
  }
  EXPECT_FALSE(registry_.Add("SecondProxy", [](NetManager&) { return nullptr; })) << "a name added twice";
  EXPECT_FALSE(registry_.Add("GameNoSuchProxy", [](NetManager&) { return nullptr; })) << "a name not declared";
  manager_->RegistAllListener();
  EXPECT_EQ(made, (std::vector<std::string> {"FirstProxy", "SecondProxy", "ThirdProxy"}));
  EXPECT_TRUE(manager_->HasListener("SecondProxy"));
  EXPECT_FALSE(manager_->HasListener("GameNoSuchProxy"));
  EXPECT_EQ(manager_->ListenerCount(1), 1u);
  EXPECT_EQ(manager_->ListenerCount(3), 1u);
}

// A factory that makes nothing leaves its listener out, and the manager says
// it has none of that name, which is what the boot's check asks.
TEST_F(NetManagerTest, AListenerWhoseFactoryMakesNothingIsNotMade) {
  // Adding succeeds because the factory has not run yet. That it makes nothing shows only in
  // RegistAllListener.
  ASSERT_TRUE(registry_.Add("EmptyProxy", [](NetManager&) { return nullptr; }));
  manager_->RegistAllListener();
  EXPECT_FALSE(manager_->HasListener("EmptyProxy"));
  EXPECT_TRUE(Logged("消息监听者创建失败: EmptyProxy"));
}

TEST_F(NetManagerTest, TheEggshellModeLogsInAgainInPlaceOfThePrompt) {
  GameSettings::SetEggshell(true);
  UseFakeSockets(ConnectStatus::Failed);
  manager_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Frame();
  EXPECT_TRUE(windows_.popups.empty());
  EXPECT_FALSE(manager_->IsWaitReconnect());
  // The exact list also shows that the connect never succeeded, since a successful one would have
  // added "close 50".
  EXPECT_EQ(windows_.calls, (std::vector<std::string> {"closeAll", "open 6", "open 4", "autoLogin"}));
  EXPECT_FALSE(manager_->HasSocket());
}

TEST_F(NetManagerTest, WithoutAUsableBodyKeyNothingIsQueued) {
  // The active configuration is shared by the whole process, so it is saved here and put back at
  // the end.
  const ClientConfig saved = ClientConfig::Active();
  ClientConfig withoutKey = saved;
  withoutKey.bodyKey.clear();
  ClientConfig::Install(withoutKey);
  // Releases the manager and fetches it again, so that it starts up under the configuration
  // without a key.
  manager_->Release();
  manager_ = NetManager::GetSingleton();
  // Send refuses the request outright. It is neither queued for later nor sent as plain text.
  EXPECT_FALSE(manager_->Send(301, 5, kRequestBody));
  EXPECT_EQ(manager_->QueuedCount(), 0u);
  EXPECT_TRUE(Logged("bodyKey"));
  EXPECT_TRUE(Logged("消息未发送(无法加密)---MsgID:301"));
  ClientConfig::Install(saved);
}

}  // namespace
}  // namespace nettest

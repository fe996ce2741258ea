// The connection against the scripted game server on loopback: real
// sockets, the game clock moved by the test.
#include <gtest/gtest.h>

#include <memory>

#include "net/NetManager.h"
#include "net/support/NetTestFixture.h"
#include "net/support/ScriptedGameServer.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace nettest {
namespace {

namespace protomsg = com::halcyon::protomsg;
using Flags = std::vector<NetWorkFlag>;

// Payload for requests where only the id matters; no expectation below looks at these bytes.
const std::vector<uint8_t> kBody = {1, 2, 3};

// Puts a scripted server on loopback beside the manager, so that a test plays both ends: it steps
// the client by frames and reads or writes on the server's end of the connection.
class NetManagerServerTest : public NetManagerFixture {
 protected:
  void SetUp() override {
    NetManagerFixture::SetUp();
    UseRealSockets();
    // Where the prompt's retry connects.
    manager_->SetConnetAddress("127.0.0.1", server_.Port());
  }

  // Connects to the server and returns the server's end of the connection.
  std::unique_ptr<GameServerConnection> ConnectToServer(ConnectState purpose = ConnectState::ENTERGAME) {
    // ReConnect has its own entry point in the manager; other purposes go through Connect.
    if (purpose == ConnectState::ReConnect) {
      manager_->ReConnect("127.0.0.1", server_.Port(), purpose);
    } else {
      manager_->Connect("127.0.0.1", server_.Port(), purpose);
    }
    auto connection = server_.Accept();
    // EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_NE(connection, nullptr);
    // The server may have accepted before the manager has noticed. Waiting for the flag means that
    // callers start with both ends up.
    EXPECT_TRUE(FramesUntil([this] { return manager_->Flag() == NetWorkFlag::CONN_SUCCEED; }));
    return connection;
  }

  // As a member it is built before SetUp runs, so its port is already there for SetConnetAddress.
  // It serves several connections in one test, one Accept for each.
  ScriptedGameServer server_ {kTestKey};
};

// Pins the layout byte by byte: four bytes of length, four of id (0x66 is 102, CS_MARQUEE), one of
// server type, all big-endian, then the body. The length counts the body alone: 4 + 4 + 1 + 8 =
// 17. An empty payload still gives an eight-byte body.
TEST_F(NetManagerServerTest, TheMarqueeRequestTravelsAsThe17ByteFrame) {
  auto connection = ConnectToServer();
  ASSERT_TRUE(manager_->Send(protomsg::CS_MARQUEE, 5, std::span<const uint8_t> {}));
  Frame();
  auto frame = connection->ReadFrame();
  ASSERT_TRUE(frame);
  const std::vector<uint8_t> expected = {0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x66, 0x05,
                                         0xfe, 0xb9, 0x59, 0xb7, 0xd4, 0x64, 0x2f, 0xcb};
  EXPECT_EQ(frame->frame, expected);
}

TEST_F(NetManagerServerTest, AWithheldReplyShowsWaitingAfterOneSecondAndPromptsAfterFifteen) {
  // Both passes expect the same real times, so the limits must not follow the game's time scale.
  for (float scale : {1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    clock_->timeScale = scale;
    auto connection = ConnectToServer();
    // Cleared after connecting, so that the exact lists below hold only what the send causes.
    events_.clear();
    windows_.calls.clear();
    windows_.popups.clear();
    manager_->Send(301, 5, kBody);
    Frame();
    ASSERT_TRUE(connection->Expect(301));
    EXPECT_EQ(windows_.calls, (std::vector<std::string> {"open 50"})) << "opened at the send";

    RunRealSeconds(0.75);
    EXPECT_FALSE(manager_->IsWaiting());
    RunRealSeconds(0.25);
    EXPECT_TRUE(manager_->IsWaiting());
    EXPECT_EQ(events_, (Flags {NetWorkFlag::WATING}));
    EXPECT_TRUE(Logged("开始等待:---Now "));

    // Fifteen seconds from the send, fourteen after the waiting began.
    RunRealSeconds(14.0);
    // 0.75 + 0.25 + 14 is 15 seconds since the send, and there is no prompt yet; it comes within
    // the next quarter.
    EXPECT_TRUE(windows_.popups.empty());
    RunRealSeconds(0.25);
    // The wait is ended, with FETCHED, before the timeout is reported. The connection itself stays
    // up, as the flag below shows.
    EXPECT_EQ(events_, (Flags {NetWorkFlag::WATING, NetWorkFlag::FETCHED, NetWorkFlag::WATTING_TIMEOUT}));
    EXPECT_TRUE(Logged("等待超时:---Now "));
    ASSERT_EQ(windows_.popups.size(), 1u);
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
    EXPECT_FALSE(manager_->IsWaiting());
    // Longer than a whole timeout, so a second prompt for the same request would have time to
    // appear.
    RunRealSeconds(20);
    EXPECT_EQ(windows_.popups.size(), 1u) << "one prompt per overdue reply";

    // Cancelling closes the socket, and the next pass then starts with a new connection.
    windows_.popups[0].cancel();
    EXPECT_TRUE(connection->WaitForClientClose());
  }
}

TEST_F(NetManagerServerTest, AReplyEndsTheWaitAndReachesItsListener) {
  RecordingListener listener({301});
  manager_->RegistListener(listener);
  auto connection = ConnectToServer();
  manager_->Send(301, 5, kBody);
  Frame();
  ASSERT_TRUE(connection->Expect(301));
  // Past the one second that starts the wait and well before the fifteen that raise the prompt.
  RunRealSeconds(2);
  ASSERT_TRUE(manager_->IsWaiting());
  windows_.calls.clear();
  protomsg::SCReconnect reply;
  // Any message would do as the payload of 301; a field is set so that the body is not empty.
  reply.set_userid(7);
  ASSERT_TRUE(connection->Send(301, reply));
  ASSERT_TRUE(FramesUntil([&] { return !listener.handled.empty(); }));
  const std::string replyBytes = reply.SerializeAsString();
  EXPECT_EQ(listener.bodies[0], std::vector<uint8_t>(replyBytes.begin(), replyBytes.end()));
  EXPECT_FALSE(manager_->IsWaiting());
  EXPECT_EQ(events_.back(), NetWorkFlag::FETCHED);
  EXPECT_TRUE(Logged("结束等待:---Now "));
  EXPECT_EQ(windows_.calls, (std::vector<std::string> {"close 50"}));
  // 22 seconds after the send in total, so a deadline that outlived the reply would have raised
  // its prompt.
  RunRealSeconds(20);
  EXPECT_TRUE(windows_.popups.empty());
}

TEST_F(NetManagerServerTest, ReconnectSendsQueuedRequestsThenCSReconnectAndNothingAgain) {
  auto user = std::make_shared<UserInfoData>();
  // The id that CSReconnect must carry, read back from the frame further down.
  user->userId = 4242;
  DataManager::AddOrUpdateSvrData(user);
  // The login listener's part: the reconnect reply asks for the server time.
  RecordingListener login({protomsg::SC_RECONNECT});
  login.onMessage = [this](const NetPackage&) { manager_->ReSendFight(); };
  manager_->RegistListener(login);

  auto first = ConnectToServer();
  manager_->Send(301, 5, kBody);
  Frame();
  ASSERT_TRUE(first->Expect(301));
  // Lets request 301 run into its timeout, because the prompt's confirm is what starts the
  // reconnect.
  RunRealSeconds(15.25);
  ASSERT_EQ(windows_.popups.size(), 1u);

  windows_.popups[0].confirm();
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
  // Tapped while the new connection is being made: queued, not lost.
  manager_->Send(302, 5, kBody);
  manager_->Send(303, 5, kBody);
  EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_BEGIN);
  auto second = server_.Accept();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->WaitForClientClose()) << "the old socket is closed";

  // Both conditions are needed: the first bytes can arrive while later requests are still queued.
  ASSERT_TRUE(FramesUntil([&] { return second->PendingBytes() > 0 && manager_->QueuedCount() == 0; }));
  std::vector<int32_t> ids;
  for (int i = 0; i < 3; ++i) {
    auto frame = second->ReadFrame();
    ASSERT_TRUE(frame);
    ids.push_back(frame->id);
    if (frame->id == protomsg::CS_RECONNECT) {
      EXPECT_EQ(frame->serverType, 4);
      protomsg::CSReconnect reconnect;
      ASSERT_TRUE(reconnect.ParseFromArray(frame->body.data(), static_cast<int>(frame->body.size())));
      EXPECT_EQ(reconnect.userid(), 4242);
    }
  }
  // Requests queued during the connect go out first, in the order they were made, and CSReconnect
  // follows.
  EXPECT_EQ(ids, (std::vector<int32_t> {302, 303, protomsg::CS_RECONNECT}));

  protomsg::SCReconnect accepted;
  accepted.set_userid(4242);
  ASSERT_TRUE(second->Send(protomsg::SC_RECONNECT, accepted));
  ASSERT_TRUE(FramesUntil([&] { return second->PendingBytes() > 0; }));
  auto timeRequest = second->ReadFrame();
  ASSERT_TRUE(timeRequest);
  // Reads the very next frame, so a repeated 301 sent before the time request would fail here; one
  // sent after it is caught by the last check.
  EXPECT_EQ(timeRequest->id, protomsg::CS_GAME_TIME_UPDATE);
  EXPECT_EQ(timeRequest->serverType, 5);
  Frames(10);
  EXPECT_EQ(second->PendingBytes(), 0u) << "the request lost with the old connection is not sent again";
}

TEST_F(NetManagerServerTest, OneMessageIsDispatchedPerFrameHoweverTheBytesArrive) {
  RecordingListener listener({235, 236, 237});
  manager_->RegistListener(listener);
  auto connection = ConnectToServer();
  const std::vector<uint8_t> plain = {9, 9};
  // Three frames in a single write, so one read may deliver them together. The counts 1, 2, 3
  // below show that the rest wait for later frames.
  ASSERT_TRUE(connection->WriteMerged(
      {connection->Frame(235, plain), connection->Frame(236, plain), connection->Frame(237, plain)}));
  ASSERT_TRUE(FramesUntil([&] { return !listener.handled.empty(); }));
  EXPECT_EQ(listener.handled.size(), 1u);
  Frame();
  EXPECT_EQ(listener.handled.size(), 2u);
  Frame();
  EXPECT_EQ(listener.handled, (std::vector<int32_t> {235, 236, 237}));

  // Pieces of one frame, split inside the header and the body.
  const auto frame = connection->Frame(235, std::vector<uint8_t>(20, 5));
  // The first piece has two bytes, less than the length field itself, so the reader has to keep a
  // partial header between frames.
  for (const auto& piece : GameServerConnection::Split(frame, {2, 5, 9, 14})) {
    EXPECT_EQ(listener.handled.size(), 3u);
    ASSERT_TRUE(connection->Write(piece));
    // Gives the manager time to take in this piece before the next, so the pieces do not simply
    // merge again.
    Frames(3);
  }
  ASSERT_TRUE(FramesUntil([&] { return listener.handled.size() == 4u; }));
  EXPECT_EQ(listener.bodies.back(), std::vector<uint8_t>(20, 5));
}

TEST_F(NetManagerServerTest, AnImpossibleLengthDropsTheConnectionAndPrompts) {
  RecordingListener listener({235});
  manager_->RegistListener(listener);
  // The largest int32, a negative number and a small positive one. The first must be refused from
  // the header, since waiting for 2147483647 bytes would never reach CONN_SHUTDOWN.
  for (int32_t length : {0x7FFFFFFF, -1, 7}) {
    SCOPED_TRACE(length);
    windows_.popups.clear();
    auto connection = ConnectToServer(ConnectState::ReConnect);
    ASSERT_TRUE(connection->Write(GameServerConnection::RawFrame(length, 235, 5)));
    ASSERT_TRUE(FramesUntil([this] { return manager_->Flag() == NetWorkFlag::CONN_SHUTDOWN; }));
    EXPECT_TRUE(Logged("帧长度非法: " + std::to_string(length)));
    EXPECT_TRUE(Logged("网络异常:---Now "));
    EXPECT_FALSE(manager_->HasSocket());
    EXPECT_EQ(windows_.popups.size(), 1u);
    EXPECT_TRUE(connection->WaitForClientClose());
    EXPECT_TRUE(listener.handled.empty());
  }
}

TEST_F(NetManagerServerTest, ServerClosingInsideAFrameIsALostConnection) {
  auto connection = ConnectToServer();
  const auto frame = connection->Frame(235, std::vector<uint8_t>(16, 1));
  // Twelve bytes are the nine of the header and three of the body, so the length is known when the
  // stream ends.
  ASSERT_TRUE(connection->Write(std::span(frame).first(12)));
  Frames(3);
  connection->Close();
  ASSERT_TRUE(FramesUntil([this] { return manager_->Flag() == NetWorkFlag::CONN_SHUTDOWN; }));
  EXPECT_TRUE(Logged("连接在帧中途关闭"));
  EXPECT_EQ(windows_.popups.size(), 1u);
}

TEST_F(NetManagerServerTest, AScriptRunsOnTheServersOwnThread) {
  RecordingListener listener({protomsg::SC_ENTER_GAME_SUCCESS});
  manager_->RegistListener(listener);
  auto reply = std::make_shared<protomsg::SCEnterGameSuccess>();
  reply->set_userid(4242);
  // The inner list is one connection's steps, in order. The reply is filled in before this call,
  // because the server's thread uses it from here on.
  server_.RunScripts(
      {{ScriptedGameServer::Expect(protomsg::CS_ENTER_GAME),
        ScriptedGameServer::Reply(protomsg::SC_ENTER_GAME_SUCCESS, reply), ScriptedGameServer::Withhold()}});
  manager_->Connect("127.0.0.1", server_.Port(), ConnectState::ENTERGAME);
  // Sent without waiting for the connection, so it relies on the queue that holds requests until
  // the socket is up.
  manager_->Send(protomsg::CS_ENTER_GAME, 4, std::span<const uint8_t> {});
  ASSERT_TRUE(FramesUntil([&] { return !listener.handled.empty(); }));
  // Comes before ScriptedReceived, so the script is over when its record is read.
  EXPECT_TRUE(server_.Finish());
  ASSERT_EQ(server_.ScriptedReceived().size(), 1u);
  EXPECT_EQ(server_.ScriptedReceived()[0].at(0).serverType, 4);
}

}  // namespace
}  // namespace nettest

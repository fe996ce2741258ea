// The game-server connection under faults of the peer: the client's network
// manager with the game's listeners on real loopback sockets against a
// scripted server, the game clock moved by the test. Each row is a fault and
// what the player must see: the reconnect prompt, the waiting window and
// then the prompt, the error-code popup, or nothing at all, the connection
// going on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Localization.h"
#include "client/GameLibraries.h"
#include "data/DataManager.h"
#include "net/NetManager.h"
#include "net/support/NetTestFixture.h"
#include "net/support/ScriptedGameServer.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"

namespace fault {
namespace {

namespace pb = com::halcyon::protomsg;
using nettest::GameServerConnection;

// Where the player sees the fault.
enum class Shown {
  ReconnectPrompt,
  WaitingThenReconnectPrompt,
  ErrorCodePopup,
  Nothing,
};

constexpr const char* kReconnectText = "与服务器的连接已断开，是否重新连接？";
constexpr const char* kErrorText = "背包已满";
constexpr int32_t kErrorCode = 42;
// A reply the test listener takes, to see the connection still carries frames.
constexpr int32_t kProbeId = 301;

struct GameServerFault {
  const char* name;
  // Runs against the server's end of an established connection; null: the
  // connect itself is refused.
  std::function<void(GameServerConnection& server, NetManager& client)> act;
  Shown shown;
};

std::vector<uint8_t> Garbage(std::size_t count) { return std::vector<uint8_t>(count, 0x5a); }

// Test names and failure messages name the row.
void PrintTo(const GameServerFault& fault, std::ostream* out) { *out << fault.name; }

const GameServerFault kGameServerFaults[] = {
    {"RefusedConnect", nullptr, Shown::ReconnectPrompt},
    {"PeerClosesMidFrame",
     [](GameServerConnection& server, NetManager&) {
       const auto frame = server.Frame(kProbeId, pb::SCReconnect());
       server.Write(std::span(frame).first(5));
       server.Close();
     },
     Shown::ReconnectPrompt},
    // A close between frames looks like a quiet server until the next
    // request finds the connection gone.
    {"PeerClosesBetweenFrames",
     [](GameServerConnection& server, NetManager& client) {
       server.Close();
       client.Send(pb::CS_MAIL_PANEL, 5, {});
     },
     Shown::ReconnectPrompt},
    {"StallWithARequestOutstanding",
     [](GameServerConnection& server, NetManager& client) {
       client.Send(pb::CS_MAIL_PANEL, 5, {});
       client.OnPreUpdate();
       ASSERT_TRUE(server.Expect(pb::CS_MAIL_PANEL));
     },
     Shown::WaitingThenReconnectPrompt},
    {"StallWithNothingOutstanding", [](GameServerConnection&, NetManager&) {}, Shown::Nothing},
    {"NegativeLength", [](GameServerConnection& server, NetManager&) { server.Write(server.RawFrame(-8, 2, 5)); },
     Shown::ReconnectPrompt},
    {"HugeLength",
     [](GameServerConnection& server, NetManager&) {
       server.Write(server.RawFrame(NetPackage::kMaxBodyLength + 8, 2, 5));
     },
     Shown::ReconnectPrompt},
    {"LengthNotAMultipleOfEight",
     [](GameServerConnection& server, NetManager&) { server.Write(server.RawFrame(12, 2, 5, Garbage(12))); },
     Shown::ReconnectPrompt},
    {"BodyThatDoesNotDecrypt",
     [](GameServerConnection& server, NetManager&) { server.Write(server.RawFrame(16, kProbeId, 5, Garbage(16))); },
     Shown::Nothing},
    {"BodyThatDoesNotParse",
     [](GameServerConnection& server, NetManager&) {
       const std::vector<uint8_t> notAMessage = {0x0a, 0x7f, 0x01};
       server.Write(server.Frame(pb::SC_HUMAN_TEXT_CODE, notAMessage));
     },
     Shown::Nothing},
    {"UnknownId",
     [](GameServerConnection& server, NetManager&) { server.Write(server.Frame(4999, std::vector<uint8_t>{1, 2})); },
     Shown::Nothing},
    {"ErrorCode",
     [](GameServerConnection& server, NetManager&) {
       pb::SCHumanTextCode code;
       code.set_id(kErrorCode);
       server.Send(pb::SC_HUMAN_TEXT_CODE, code);
     },
     Shown::ErrorCodePopup},
    {"MoreThan21QueuedRequests",
     [](GameServerConnection&, NetManager& client) {
       // Queued within one frame, before any is written.
       for (std::size_t i = 0; i < NetManager::kMaxQueuedRequests; ++i) {
         ASSERT_TRUE(client.Send(pb::CS_HEART_BEAT, 4, {}));
       }
       EXPECT_FALSE(client.Send(pb::CS_HEART_BEAT, 4, {})) << "the 22nd request";
       EXPECT_EQ(client.QueuedCount(), NetManager::kMaxQueuedRequests);
     },
     Shown::Nothing},
};

class GameServerFaultTest : public nettest::NetManagerFixture,
                            public ::testing::WithParamInterface<GameServerFault> {
 protected:
  void SetUp() override {
    NetManagerFixture::SetUp();
    UseRealSockets();
    Localization::SetLanguageSource([] { return eLanguage::zhCN; });
    DataManager::FillCsvData("textConfig", {"id,zh,hant,en", "int,string,string,string", "h,h,h,h", "#",
                                            std::string("10020,") + kReconnectText + ",,",
                                            std::string("9042,") + kErrorText + ",,"});
    DataManager::FillCsvData("errorCode", {"Id,Content,desc", "int,int,string", "h,h,h", "#",
                                           std::to_string(kErrorCode) + ",9042,x"});
    // The game's own listeners, as the boot makes them.
    registry_.Declare(GameListenerOrder());
    for (const GameLibrary& library : GameLibraries()) {
      if (library.addListeners) {
        ASSERT_TRUE(library.addListeners(registry_)) << library.name;
      }
    }
    manager_->RegistAllListener();
    manager_->RegistListener(probe_);
    manager_->SetConnetAddress("127.0.0.1", server_.Port());
  }

  void TearDown() override {
    Localization::SetLanguageSource(nullptr);
    DataManager::ReleaseStore();
    NetManagerFixture::TearDown();
  }

  // The popups the player was shown, in order.
  [[nodiscard]] std::vector<std::string> Prompts() const {
    std::vector<std::string> texts;
    for (const auto& popup : windows_.popups) texts.push_back(popup.text);
    return texts;
  }

  // The connection still carries frames to their listeners.
  void ExpectStillConnected(GameServerConnection& server) {
    ASSERT_TRUE(server.Send(kProbeId, pb::SCReconnect()));
    EXPECT_TRUE(FramesUntil([this] { return !probe_.handled.empty(); })) << "the next frame never arrived";
    EXPECT_EQ(manager_->Flag(), NetWorkFlag::CONN_SUCCEED);
  }

  nettest::ScriptedGameServer server_ {nettest::kTestKey};
  nettest::RecordingListener probe_ {{kProbeId}};
};

TEST_P(GameServerFaultTest, ThePlayerSeesWhatTheFaultCalls) {
  const GameServerFault& fault = GetParam();
  std::unique_ptr<GameServerConnection> server;
  if (!fault.act) {
    // A port nothing listens on any more.
    const uint16_t closed = [] {
      nettest::ScriptedGameServer gone {nettest::kTestKey};
      return gone.Port();
    }();
    manager_->Connect("127.0.0.1", closed, ConnectState::ENTERGAME);
  } else {
    manager_->Connect("127.0.0.1", server_.Port(), ConnectState::ENTERGAME);
    server = server_.Accept();
    ASSERT_TRUE(server);
    ASSERT_TRUE(FramesUntil([this] { return manager_->Flag() == NetWorkFlag::CONN_SUCCEED; }));
    fault.act(*server, *manager_);
    if (HasFatalFailure()) return;
  }
  switch (fault.shown) {
    case Shown::ReconnectPrompt:
      EXPECT_TRUE(FramesUntil([this] { return !Prompts().empty(); }));
      EXPECT_EQ(Prompts(), std::vector<std::string>{kReconnectText});
      break;
    case Shown::WaitingThenReconnectPrompt:
      RunRealSeconds(NetManager::WAIT_TIME_GAP);
      EXPECT_TRUE(windows_.open.contains(NetManager::kConnectServerWindow)) << "the waiting window";
      EXPECT_TRUE(Prompts().empty());
      RunRealSeconds(NetManager::WAIT_TIME_OUT);
      EXPECT_EQ(Prompts(), std::vector<std::string>{kReconnectText});
      break;
    case Shown::ErrorCodePopup:
      EXPECT_TRUE(FramesUntil([this] { return !Prompts().empty(); }));
      EXPECT_EQ(Prompts(), std::vector<std::string>{kErrorText});
      ExpectStillConnected(*server);
      break;
    case Shown::Nothing:
      // Frames arrive in order: once the next one is in, the fault has passed.
      ExpectStillConnected(*server);
      RunRealSeconds(NetManager::WAIT_TIME_OUT + 1);
      EXPECT_TRUE(Prompts().empty());
      EXPECT_FALSE(windows_.open.contains(NetManager::kConnectServerWindow));
      EXPECT_EQ(probe_.handled.size(), 1u) << "only the next frame reached its listener";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, GameServerFaultTest, ::testing::ValuesIn(kGameServerFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fault

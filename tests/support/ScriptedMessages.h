#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/NotifierManager.h"
#include "app/ObserverToken.h"
#include "data/DataManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "net/NetPackage.h"
#include "platform/DesCipher.h"
#include "platform/FakeTcpSocket.h"
#include "support/RecordingWindowService.h"

namespace testsupport {

// Server messages scripted by a test, delivered to the game's listeners
// through the real dispatch path: each (message id, protobuf message)
// becomes an encrypted frame on the socket of a connected NetManager, whose
// frame step (in a headless engine) parses it and routes it to the
// listeners its registry made, with the connection's own log lines, waiting
// indicator and caught exceptions. The store starts empty; a test adds the
// rows it needs (AddRow, LoadSampleTable). Windows, popups and sounds land
// in the recording window service, events in the same journal once a test
// watches them (Watch), and a test can look at the store at the moment an
// event is raised (OnEvent). Owns the engine; one per test, main thread.
class ScriptedMessages {
 public:
  static constexpr const char* kBodyKey = "12345678";

  // The listeners that addListeners puts into the registry, for example
  // GameStageProxy::AddTo; it answers whether the registry took them.
  explicit ScriptedMessages(const std::function<bool(NetListenerRegistry&)>& addListeners) {
    DataManager::ReleaseStore();
    NotifierManager::Unreg();
    engine::EngineOptions options;
    options.clock = &clock_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    EXPECT_TRUE(addListeners(registry_)) << "the registry refused a listener";
    net_ = NetManager::GetSingleton();
    net_->SetListenerRegistry(registry_);
    net_->RegistAllListener();
    cipher_ = platform::DesCipher::FromText(kBodyKey).Value();
    net_->SetBodyCipher(*cipher_);
    net_->SetSocketFactory([this] {
      auto socket = std::make_unique<platform::test::FakeTcpSocket>();
      socket_ = socket.get();
      return socket;
    });
    net_->Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
    Step();
    EXPECT_EQ(net_->Flag(), NetWorkFlag::CONN_SUCCEED) << "the scripted connection did not come up";
    windows_.calls.clear();
  }

  ~ScriptedMessages() {
    NotifierManager::Unreg();
    engine_.reset();
    DataManager::ReleaseStore();
  }
  ScriptedMessages(const ScriptedMessages&) = delete;
  ScriptedMessages& operator=(const ScriptedMessages&) = delete;

  // Sends the message to the client under the server message id and steps
  // frames until the connection has taken the whole frame in.
  template <typename Message>
  void Deliver(int32_t scId, const Message& message) {
    const std::string body = message.SerializeAsString();
    DeliverBytes(scId, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  }
  // The same with a body as given (one that may not parse).
  void DeliverBytes(int32_t scId, std::span<const uint8_t> body) {
    NetPackage frame = NetPackage::Make(scId, NetPackage::kDefaultServerType, body, *cipher_);
    frame.Build();
    socket_->Deliver(frame.PackageBytes);
    for (int i = 0; i < 4 && !socket_->incoming.empty(); ++i) Step();
    EXPECT_TRUE(socket_->incoming.empty()) << "message " << scId << " was not taken in";
  }

  // Journals each raise of the plain event ("event <code>"), in order with
  // the windows' calls.
  void Watch(const std::string& code) {
    OnEvent(code, [this, code] { windows_.calls.push_back("event " + code); });
  }
  // Runs look whenever the event is raised with these argument types (none:
  // a plain event), while the raiser is still inside its handler, so look
  // sees the store as the event's observers do.
  template <typename... Params>
  void OnEvent(const std::string& code, std::function<void()> look) {
    auto token = std::make_unique<ObserverToken>();
    if constexpr (sizeof...(Params) == 0) {
      NotifierManager::Reg<const NotifierManager::Args&>(
          code, *token, [look](const std::string&, const NotifierManager::Args&) { look(); });
    } else {
      NotifierManager::Reg<Params...>(code, *token, [look](const std::string&, Params...) { look(); });
    }
    tokens_.push_back(std::move(token));
  }

  // Puts a sample table of the build's game world into the store, read from
  // its readable source (resources/tables/<name>.csv).
  static void LoadSampleTable(const std::string& name) {
    std::ifstream file(std::string(CLIENT_SOURCE_DIR) + "/resources/tables/" + name + ".csv");
    ASSERT_TRUE(file) << "no sample table " << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    DataManager::FillCsvData(name, lines);
  }

  // Runs one frame of the game.
  void Step() {
    clock_.Advance(1.0 / 30.0);
    engine_->Step();
  }

  [[nodiscard]] NetManager& Net() { return *net_; }
  [[nodiscard]] RecordingWindowService& Windows() { return windows_; }
  // Everything journaled so far: window calls, sounds and watched events.
  [[nodiscard]] std::vector<std::string>& Calls() { return windows_.calls; }

 private:
  engine::ManualClock clock_{1000};
  std::unique_ptr<engine::Engine> engine_;
  NetListenerRegistry registry_;
  NetManager* net_ = nullptr;
  std::optional<platform::DesCipher> cipher_;
  platform::test::FakeTcpSocket* socket_ = nullptr;
  RecordingWindowService windows_;
  ScopedWindowService installedWindows_{windows_};
  std::vector<std::unique_ptr<ObserverToken>> tokens_;
};

}  // namespace testsupport

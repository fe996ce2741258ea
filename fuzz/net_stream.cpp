// The game-server byte stream through the client's connection: frames read
// across frames of the game loop from bytes that arrive a few at a time
// (lengths, the DES body with its PKCS#7 padding, the protobuf body), then
// dispatched to every listener of the game, and finally the peer closing.
// Input: one byte giving how many bytes arrive per frame (1 to 64), then the
// stream. Besides not crashing, nothing may be thrown past the frame step.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "GameFuzzSupport.h"
#include "client/GameLibraries.h"
#include "data/DataManager.h"
#include "net/NetClock.h"
#include "net/NetListenerRegistry.h"
#include "net/NetManager.h"
#include "platform/DesCipher.h"
#include "platform/FakeTcpSocket.h"

namespace {

constexpr const char* kBodyKey = "12345678";

class StillClock final : public NetClock {
 public:
  [[nodiscard]] double GameTime() const override { return 100; }
  [[nodiscard]] float TimeScale() const override { return 1; }
};

struct Connection {
  NetListenerRegistry registry;
  NetManager* manager = nullptr;
  std::shared_ptr<platform::test::FakeTcpSocket> socket;
};

Connection& TheConnection() {
  static Connection connection;
  return connection;
}

// One step of the game loop for the connection.
void Step(NetManager& manager) {
  try {
    manager.OnPreUpdate();
  } catch (...) {
    fuzz::Fail("an exception left the network frame step");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  fuzz::GameEngine();
  fuzz::InstallNullSender();
  fuzz::LoadSampleTables();
  Connection& connection = TheConnection();
  connection.registry.Declare(GameListenerOrder());
  for (const GameLibrary& library : GameLibraries()) {
    if (library.addListeners && !library.addListeners(connection.registry)) std::abort();
  }
  connection.manager = NetManager::GetSingleton();
  NetManager& manager = *connection.manager;
  manager.SetClock(std::make_shared<StillClock>());
  manager.SetListenerRegistry(connection.registry);
  manager.RegistAllListener();
  manager.SetBodyCipher(platform::DesCipher::FromText(kBodyKey).Value());
  NetManagerHooks hooks;
  hooks.resetSpeed = [] {};
  hooks.autoLoginAccount = [] {};
  manager.Hooks() = std::move(hooks);
  manager.SetSocketFactory([] {
    TheConnection().socket = std::make_shared<platform::test::FakeTcpSocket>();
    return std::make_unique<platform::test::SharedSocket>(TheConnection().socket);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Connection& connection = TheConnection();
  NetManager& manager = *connection.manager;
  fuzz::Input input(data, size);
  const std::size_t perFrame = input.Byte() % 64 + 1;
  const auto stream = input.Rest();

  DataManager::ResetStore();
  manager.Connect("127.0.0.1", 9001, ConnectState::ENTERGAME);
  Step(manager);
  const std::shared_ptr<platform::test::FakeTcpSocket> socket = connection.socket;
  for (std::size_t offset = 0; offset < stream.size() && manager.HasSocket(); offset += perFrame) {
    socket->Deliver(stream.subspan(offset, std::min(perFrame, stream.size() - offset)));
    Step(manager);
  }
  // One message is handled per frame: enough frames for every frame the
  // stream could hold, then the peer goes away.
  for (std::size_t frame = 0; frame < stream.size() / 9 + 2 && manager.HasSocket(); ++frame) Step(manager);
  socket->peerClosed = true;
  Step(manager);
  manager.DisConnect();
  return 0;
}

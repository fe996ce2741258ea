/*
 * Runs a loopback TCP server that speaks the client's framing: a nine-byte header (big-endian body
 * length, big-endian id, one server type byte) and then the encrypted body. ScriptedGameServer
 * listens and wraps each accepted socket in a GameServerConnection, which owns the descriptor and
 * reads against one deadline per call. A test either drives a connection itself or passes scripts
 * to RunScripts, which accepts and steps on a separate thread. Finish must join that thread before
 * the scripted results are read.
 */
#include "net/support/ScriptedGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <google/protobuf/message_lite.h>

#include <cerrno>
#include <stdexcept>

namespace nettest {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative time-out as "wait for ever". A deadline already
// past therefore still gets one immediate check.
int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Also true when the peer has closed or the socket has an error, since poll wakes for those too;
// the recv that follows tells them apart. A signal restarts the wait with only the time that is
// left.
bool WaitReadable(int fd, Clock::time_point deadline) {
  pollfd entry {fd, POLLIN, 0};
  for (;;) {
    int ready = ::poll(&entry, 1, RemainingMs(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

void AppendInt(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Each byte is widened to unsigned before shifting, so a high first byte cannot overflow a signed
// int. FF FF FF FF reads as -1, which the length checks of the callers refuse.
int32_t ReadInt(const uint8_t* bytes) {
  return static_cast<int32_t>((uint32_t {bytes[0]} << 24) | (uint32_t {bytes[1]} << 16) | (uint32_t {bytes[2]} << 8) |
                              uint32_t {bytes[3]});
}

// Runs in the server's initialiser list, so a bad key throws before any socket exists.
platform::DesCipher MakeCipher(const std::string& key) {
  auto cipher = platform::DesCipher::FromText(key);
  if (!cipher) throw std::invalid_argument("test server key: " + cipher.Error());
  return cipher.Value();
}

}  // namespace

std::vector<ReceivedFrame> DecodeFrames(std::span<const uint8_t> bytes, const platform::DesCipher& cipher) {
  std::vector<ReceivedFrame> frames;
  std::size_t at = 0;
  // The offset never passes the end, so this unsigned subtraction cannot wrap.
  while (bytes.size() - at >= 9) {
    ReceivedFrame frame;
    frame.bodyLength = ReadInt(bytes.data() + at);
    frame.id = ReadInt(bytes.data() + at + 4);
    frame.serverType = bytes[at + 8];
    // The sign is tested first because a negative length would become huge in the cast. With 20
    // bytes left and a length of 12, only 11 follow the header, so the frame is partial and
    // decoding stops.
    if (frame.bodyLength < 0 || bytes.size() - at - 9 < static_cast<std::size_t>(frame.bodyLength)) break;
    const auto end = at + 9 + static_cast<std::size_t>(frame.bodyLength);
    frame.frame.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(end));
    if (auto plain = cipher.Decrypt(std::span<const uint8_t>(frame.frame).subspan(9))) {
      frame.body = std::move(plain).Value();
      frame.decrypted = true;
    }
    frames.push_back(std::move(frame));
    at = end;
  }
  return frames;
}

GameServerConnection::GameServerConnection(int fd, platform::DesCipher cipher) : fd_(fd), cipher_(cipher) {}

GameServerConnection::~GameServerConnection() { Close(); }

// A stream may deliver a header as 4 bytes and then 5, so this loops until the span is full. An
// empty span succeeds at once, which is how a frame without a body gets through.
bool GameServerConnection::ReadExactly(std::span<uint8_t> into, Clock::time_point deadline) {
  std::size_t filled = 0;
  while (filled < into.size()) {
    if (!WaitReadable(fd_, deadline)) return false;
    ssize_t count = ::recv(fd_, into.data() + filled, into.size() - filled, 0);
    if (count > 0) {
      filled += static_cast<std::size_t>(count);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  return true;
}

// Header and body share one deadline. Bytes taken before a time-out are not put back, so after a
// failure in mid-frame the stream no longer stands at a frame boundary. A body that does not
// decrypt still gives a frame, with decrypted left false.
std::optional<ReceivedFrame> GameServerConnection::ReadFrame(Millis timeout) {
  if (fd_ < 0) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  ReceivedFrame frame;
  frame.frame.resize(9);
  if (!ReadExactly(frame.frame, deadline)) return std::nullopt;
  frame.bodyLength = ReadInt(frame.frame.data());
  frame.id = ReadInt(frame.frame.data() + 4);
  frame.serverType = frame.frame[8];
  // The client is the one under test: refuse absurd lengths rather than
  // allocate them.
  if (frame.bodyLength < 0 || frame.bodyLength > (1 << 24)) return std::nullopt;
  frame.frame.resize(9 + static_cast<std::size_t>(frame.bodyLength));
  if (!ReadExactly(std::span<uint8_t>(frame.frame).subspan(9), deadline)) return std::nullopt;
  auto plain = cipher_.Decrypt(std::span<const uint8_t>(frame.frame).subspan(9));
  if (plain) {
    frame.body = std::move(plain).Value();
    frame.decrypted = true;
  }
  received_.push_back(frame);
  return frame;
}

// Frames with other ids are passed over but stay in Received(). The time-out covers the whole
// search, not each frame.
std::optional<ReceivedFrame> GameServerConnection::Expect(int32_t csId, Millis timeout) {
  const auto deadline = Clock::now() + timeout;
  while (auto frame = ReadFrame(std::chrono::duration_cast<Millis>(deadline - Clock::now()))) {
    if (frame->id == csId) return frame;
  }
  return std::nullopt;
}

// Zero also stands for a closed connection or a failed query.
std::size_t GameServerConnection::PendingBytes() const {
  int count = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0) return 0;
  return static_cast<std::size_t>(count);
}

bool GameServerConnection::WaitForClientClose(Millis timeout) {
  if (fd_ < 0) return false;
  const auto deadline = Clock::now() + timeout;
  uint8_t scratch[4096];
  while (WaitReadable(fd_, deadline)) {
    ssize_t count = ::recv(fd_, scratch, sizeof scratch, 0);
    if (count == 0) return true;
    // A reset counts as closed too, not only an orderly end of stream.
    if (count < 0 && errno != EINTR && errno != EAGAIN) return true;
  }
  return false;
}

std::vector<uint8_t> GameServerConnection::Frame(int32_t scId, std::span<const uint8_t> plainBody,
                                                 uint8_t serverType) const {
  // The header states the length of the encrypted bytes, since those are what the reader must take
  // off the stream.
  const std::vector<uint8_t> body = cipher_.Encrypt(plainBody);
  return RawFrame(static_cast<int32_t>(body.size()), scId, serverType, body);
}

std::vector<uint8_t> GameServerConnection::Frame(int32_t scId, const google::protobuf::MessageLite& message,
                                                 uint8_t serverType) const {
  const std::string bytes = message.SerializeAsString();
  return Frame(scId, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
               serverType);
}

// The length is not compared with the body: RawFrame(5, 1, 0) gives nine bytes announcing five
// that do not follow.
std::vector<uint8_t> GameServerConnection::RawFrame(int32_t bodyLength, int32_t id, uint8_t serverType,
                                                    std::span<const uint8_t> rawBody) {
  std::vector<uint8_t> frame;
  AppendInt(frame, static_cast<uint32_t>(bodyLength));
  AppendInt(frame, static_cast<uint32_t>(id));
  frame.push_back(serverType);
  frame.insert(frame.end(), rawBody.begin(), rawBody.end());
  return frame;
}

bool GameServerConnection::Write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) return false;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error instead of a signal that would end the test process.
    ssize_t count = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

bool GameServerConnection::WriteMerged(const std::vector<std::vector<uint8_t>>& frames) {
  std::vector<uint8_t> merged;
  for (const auto& frame : frames) merged.insert(merged.end(), frame.begin(), frame.end());
  return Write(merged);
}

// Cuts that are repeated, out of order or outside the bytes are skipped. Ten bytes cut at 3, 3, 9
// and 12 give pieces of 3, 6 and 1.
std::vector<std::vector<uint8_t>> GameServerConnection::Split(std::span<const uint8_t> bytes,
                                                              const std::vector<std::size_t>& cuts) {
  std::vector<std::vector<uint8_t>> pieces;
  std::size_t start = 0;
  for (std::size_t cut : cuts) {
    if (cut <= start || cut >= bytes.size()) continue;
    pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                        bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    start = cut;
  }
  pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return pieces;
}

void GameServerConnection::Close() {
  if (fd_ >= 0) {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    // Makes a second Close harmless, such as the destructor's after a CloseConnection step, and
    // lets the other calls see that the connection is gone.
    fd_ = -1;
  }
}

ScriptedGameServer::ScriptedGameServer(const std::string& bodyKey) : cipher_(MakeCipher(bodyKey)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("test server: cannot create a socket");
  const int reuse = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then reads back the one chosen.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  // The destructor does not run when a constructor throws, so the socket is closed here on
  // failure.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 8) != 0 ||
      ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("test server: cannot listen on loopback");
  }
  port_ = ntohs(address.sin_port);
}

ScriptedGameServer::~ScriptedGameServer() {
  // Set before joining, or a script thread still waiting for a client would never end. The
  // listening socket is closed last because that thread accepts on it.
  stopping_ = true;
  if (scriptThread_.joinable()) scriptThread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
}

std::unique_ptr<GameServerConnection> ScriptedGameServer::Accept(Millis timeout) {
  if (!WaitReadable(listenFd_, Clock::now() + timeout)) return nullptr;
  int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<GameServerConnection>(fd, cipher_);
}

// An earlier run must be joined through Finish first, since assigning to a running std::thread
// terminates the process. Results of later runs are appended to the earlier ones.
void ScriptedGameServer::RunScripts(std::vector<std::vector<Step>> scripts) {
  scriptOk_ = false;
  scriptThread_ = std::thread([this, scripts = std::move(scripts)] {
    std::unique_ptr<GameServerConnection> connection;
    bool ok = true;
    for (const auto& script : scripts) {
      std::unique_ptr<GameServerConnection> next;
      while (!next && !stopping_) next = Accept(Millis(50));
      if (!next) {
        ok = false;
        break;
      }
      // The old connection's frames are copied out before the assignment below destroys and closes
      // it.
      if (connection) scriptedReceived_.push_back(connection->Received());
      connection = std::move(next);
      for (const Step& step : script) {
        if (!step(*connection)) {
          ok = false;
          break;
        }
      }
      if (!ok) break;
    }
    if (connection) scriptedReceived_.push_back(connection->Received());
    scriptOk_ = ok;
  });
}

// Does not set the stop flag, so it waits until a client has connected for each script or a step
// has failed. Without a run it returns false.
bool ScriptedGameServer::Finish() {
  if (scriptThread_.joinable()) scriptThread_.join();
  return scriptOk_;
}

ScriptedGameServer::Step ScriptedGameServer::Expect(int32_t csId) {
  return [csId](GameServerConnection& connection) { return connection.Expect(csId).has_value(); };
}

ScriptedGameServer::Step ScriptedGameServer::Reply(int32_t scId,
                                                   std::shared_ptr<const google::protobuf::MessageLite> message) {
  // The captured shared pointer keeps the message alive until the script thread sends it.
  return [scId, message](GameServerConnection& connection) { return connection.Send(scId, *message); };
}

ScriptedGameServer::Step ScriptedGameServer::SendRaw(std::vector<uint8_t> bytes) {
  return [bytes = std::move(bytes)](GameServerConnection& connection) { return connection.Write(bytes); };
}

ScriptedGameServer::Step ScriptedGameServer::Withhold() {
  return [](GameServerConnection&) { return true; };
}

// Later Expect, Reply or SendRaw steps in the same script fail, as the descriptor is gone.
ScriptedGameServer::Step ScriptedGameServer::CloseConnection() {
  return [](GameServerConnection& connection) {
    connection.Close();
    return true;
  };
}

}  // namespace nettest

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesCipher.h"

namespace google::protobuf {
class MessageLite;
}

namespace nettest {

using Millis = std::chrono::milliseconds;
inline constexpr Millis kIoWait {3000};

// One frame as the server read it from the client.
struct ReceivedFrame {
  int32_t id = 0;
  uint8_t serverType = 0;
  int32_t bodyLength = 0;
  // Every byte of the frame, header included, as it arrived.
  std::vector<uint8_t> frame;
  // The body after decryption; empty when it did not decrypt.
  std::vector<uint8_t> body;
  bool decrypted = false;
};

// Splits bytes a client wrote into frames and decrypts their bodies; a
// trailing partial frame is left out.
[[nodiscard]] std::vector<ReceivedFrame> DecodeFrames(std::span<const uint8_t> bytes,
                                                      const platform::DesCipher& cipher);

// The server end of one accepted connection: reads client frames, writes
// frames whole, split at any byte or merged into one write, withholds
// replies (by writing nothing) and closes. Blocking calls wait at most their
// time-out. Used from one thread at a time.
class GameServerConnection {
 public:
  GameServerConnection(int fd, platform::DesCipher cipher);
  ~GameServerConnection();
  GameServerConnection(const GameServerConnection&) = delete;
  GameServerConnection& operator=(const GameServerConnection&) = delete;

  // The next whole frame from the client; nothing when none came in time or
  // the client closed. Every frame read is also kept in Received().
  std::optional<ReceivedFrame> ReadFrame(Millis timeout = kIoWait);
  // Reads frames until one with this id; nothing when it did not come.
  std::optional<ReceivedFrame> Expect(int32_t csId, Millis timeout = kIoWait);
  [[nodiscard]] const std::vector<ReceivedFrame>& Received() const { return received_; }
  // Client bytes not read yet, without waiting.
  [[nodiscard]] std::size_t PendingBytes() const;
  // True once the client has closed its end (end of stream), waiting at most
  // the time-out; unread client bytes are skipped.
  bool WaitForClientClose(Millis timeout = kIoWait);

  // A frame with this header over the encrypted body.
  [[nodiscard]] std::vector<uint8_t> Frame(int32_t scId, std::span<const uint8_t> plainBody,
                                           uint8_t serverType = 5) const;
  [[nodiscard]] std::vector<uint8_t> Frame(int32_t scId, const google::protobuf::MessageLite& message,
                                           uint8_t serverType = 5) const;
  // Whatever header is asked for (bad lengths included) over raw body bytes.
  [[nodiscard]] static std::vector<uint8_t> RawFrame(int32_t bodyLength, int32_t id, uint8_t serverType,
                                                     std::span<const uint8_t> rawBody = {});

  // One write call of all the bytes.
  bool Write(std::span<const uint8_t> bytes);
  bool Send(int32_t scId, const google::protobuf::MessageLite& message) { return Write(Frame(scId, message)); }
  // Several frames merged into one write.
  bool WriteMerged(const std::vector<std::vector<uint8_t>>& frames);
  // The bytes cut at the given offsets (ascending, inside the bytes): the
  // pieces to write one by one.
  [[nodiscard]] static std::vector<std::vector<uint8_t>> Split(std::span<const uint8_t> bytes,
                                                               const std::vector<std::size_t>& cuts);
  void Close();

 private:
  bool ReadExactly(std::span<uint8_t> into, std::chrono::steady_clock::time_point deadline);

  int fd_;
  platform::DesCipher cipher_;
  std::vector<ReceivedFrame> received_;
};

// An in-process stand-in for the game server on 127.0.0.1 (an ephemeral
// port), speaking the client's frames and body cipher. Either driven step by
// step from the test's thread (Accept, then the connection's calls between
// frames of the client), or given a script that a thread of its own runs
// against each connection it accepts, for clients that run on their own.
class ScriptedGameServer {
 public:
  // A step of a script; false stops the script as failed.
  using Step = std::function<bool(GameServerConnection&)>;

  explicit ScriptedGameServer(const std::string& bodyKey);
  ~ScriptedGameServer();
  ScriptedGameServer(const ScriptedGameServer&) = delete;
  ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

  [[nodiscard]] uint16_t Port() const { return port_; }
  [[nodiscard]] const platform::DesCipher& Cipher() const { return cipher_; }

  // The next connection a client opens; nothing when none came in time.
  std::unique_ptr<GameServerConnection> Accept(Millis timeout = kIoWait);

  // Runs on a thread: accepts one connection per script and runs its steps
  // in order; the connection stays open until the next one is accepted or
  // the server ends. Finish joins and tells whether every step held.
  void RunScripts(std::vector<std::vector<Step>> scripts);
  bool Finish();
  // The frames each scripted connection received, once finished.
  [[nodiscard]] const std::vector<std::vector<ReceivedFrame>>& ScriptedReceived() const { return scriptedReceived_; }

  static Step Expect(int32_t csId);
  static Step Reply(int32_t scId, std::shared_ptr<const google::protobuf::MessageLite> message);
  static Step SendRaw(std::vector<uint8_t> bytes);
  // Leaves the request unanswered (the connection stays open).
  static Step Withhold();
  static Step CloseConnection();

 private:
  int listenFd_ = -1;
  uint16_t port_ = 0;
  platform::DesCipher cipher_;
  std::thread scriptThread_;
  std::atomic<bool> scriptOk_ {false};
  std::atomic<bool> stopping_ {false};
  std::vector<std::vector<ReceivedFrame>> scriptedReceived_;
};

}  // namespace nettest

#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>

namespace sandbox {

class GameConnection;
class RoleBook;
class SampleWorld;
class SessionBook;
struct SandboxOptions;

// What the game server answers: the heartbeat, the clock, the reconnect,
// entering the game (checked against the account server's session) with the
// whole-state snapshot, the first requests of the main screen with empty
// lists, naming the role, and an adventure stage's begin and end, whose token
// must come back with the end report. Any other request gets the text code
// kPlainFailureCode, so the client shows its error popup, and a log line.
// The game server's thread only; the counters may be read from any thread.
class GameRequests {
 public:
  // No error-code row: the client shows "错误码 9999".
  static constexpr int32_t kPlainFailureCode = 9999;
  // Entering failed: the login has expired, or the server is not this one.
  static constexpr int32_t kEnterExpired = 21;
  static constexpr int32_t kEnterNoServer = 55;

  GameRequests(const SampleWorld& world, SessionBook& sessions, RoleBook& roles, const SandboxOptions& options);

  void Handle(GameConnection& connection, int32_t csId, std::span<const uint8_t> body);

  [[nodiscard]] int HeartBeats() const { return heartBeats_.load(); }
  [[nodiscard]] int Unanswered() const { return unanswered_.load(); }
  // Adventure end reports taken (those with the token of a begun fight).
  [[nodiscard]] int AdventureEnds() const { return adventureEnds_.load(); }

 private:
  void EnterGame(GameConnection& connection, std::span<const uint8_t> body);
  void ReConnect(GameConnection& connection, std::span<const uint8_t> body);
  void Rename(GameConnection& connection, std::span<const uint8_t> body);
  void BeginAdventure(GameConnection& connection, std::span<const uint8_t> body);
  void EndAdventure(GameConnection& connection, std::span<const uint8_t> body);
  // The plain failure, logged with why.
  void Refuse(GameConnection& connection, int32_t csId, const std::string& why);

  const SampleWorld& world_;
  SessionBook& sessions_;
  RoleBook& roles_;
  const SandboxOptions& options_;
  std::atomic<int> heartBeats_ {0};
  std::atomic<int> unanswered_ {0};
  std::atomic<int> adventureEnds_ {0};
};

}  // namespace sandbox

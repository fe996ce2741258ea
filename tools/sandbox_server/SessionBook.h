#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The login sessions the account server hands out and the game server
// checks: one random token per logged-in user, kept in memory only. A new
// login replaces the user's token; deleting the account ends it. The game
// server also notes which connection entered the game with which token and
// from which address: a user plays on one connection at a time, so entering
// again elsewhere replaces the first one. The reconnect request names only
// the user and carries no secret, so it is honoured only for a user whose
// game connection has ended less than kResumeWindow ago, from the address
// that connection came from, whose login of that entry is still the current
// one, and only once per lost connection. Locked: the account server's
// threads and the game server's thread share it.
class SessionBook {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Two heartbeat intervals (29 s each): a client notices a lost connection
  // within one (its reply time-out is 15 s) and the player has the rest to
  // answer the reconnect prompt.
  static constexpr std::chrono::seconds kResumeWindow {60};

  enum class Resume {
    Resumed,
    // The user plays on another connection.
    InPlay,
    // No play of the current login to resume.
    NoPlay,
    // The connection ended longer than the window ago.
    Expired,
    // Asked from another address than the play came from.
    OtherAddress,
  };

  // Where a connection that entered the game stands.
  enum class Standing {
    InPlay,
    // The user entered again on another connection.
    Replaced,
    // The account's session is gone (deleted).
    Ended,
  };

  // 32 hex digits from the secure source; nothing when it fails.
  [[nodiscard]] static std::optional<std::string> NewToken();
  // Equal and not empty, compared in constant time.
  [[nodiscard]] static bool SameToken(const std::string& held, const std::string& offered);

  // For tests: the time the resume window is measured in.
  void SetClock(Clock clock);

  // A new token for the user; nothing when the secure source fails.
  [[nodiscard]] std::optional<std::string> Open(int32_t userId);
  // True when the token is the user's current one (compared in constant time).
  [[nodiscard]] bool Check(int32_t userId, const std::string& token) const;
  // True while the user has a session at all.
  [[nodiscard]] bool IsOpen(int32_t userId) const;
  // The user's token, for a reply that repeats an earlier one.
  [[nodiscard]] std::optional<std::string> Current(int32_t userId) const;
  void Close(int32_t userId);

  // The user entered the game on the connection, from the address, with the
  // token; any other connection of the user stops being in play.
  void EnterGame(int32_t userId, const std::string& token, uint64_t connection, const std::string& address);
  // The connection is gone; its user may resume once, within the window.
  void ConnectionEnded(uint64_t connection);
  // Resumed: the user is in play on the connection from now.
  [[nodiscard]] Resume TryResume(int32_t userId, uint64_t connection, const std::string& address);
  [[nodiscard]] Standing StandingOf(int32_t userId, uint64_t connection) const;

 private:
  struct InGame {
    std::string token;
    // The connection the user plays on; none once it ended.
    std::optional<uint64_t> connection;
    std::string address;
    std::chrono::steady_clock::time_point endedAt {};
  };

  [[nodiscard]] bool IsCurrent(int32_t userId, const std::string& token) const;
  [[nodiscard]] std::chrono::steady_clock::time_point Now() const;

  mutable std::mutex mutex_;
  Clock clock_;
  std::map<int32_t, std::string> tokens_;
  std::map<int32_t, InGame> inGame_;
};

}  // namespace sandbox

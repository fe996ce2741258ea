#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The login sessions the account server hands out and the game server
// checks: one random token per logged-in user, kept in memory only. A new
// login replaces the user's token; deleting the account ends it. The game
// server also notes which connection entered the game with which token: the
// reconnect request names only the user, so it is honoured only for a user
// whose game connection has ended, whose login of that entry is still the
// current one, and only once per lost connection. Locked: the account
// server's threads and the game server's thread share it.
class SessionBook {
 public:
  // 32 hex digits from the secure source; nothing when it fails.
  [[nodiscard]] static std::optional<std::string> NewToken();
  // Equal and not empty, compared in constant time.
  [[nodiscard]] static bool SameToken(const std::string& held, const std::string& offered);

  // A new token for the user; nothing when the secure source fails.
  [[nodiscard]] std::optional<std::string> Open(int32_t userId);
  // True when the token is the user's current one (compared in constant time).
  [[nodiscard]] bool Check(int32_t userId, const std::string& token) const;
  // True while the user has a session at all.
  [[nodiscard]] bool IsOpen(int32_t userId) const;
  void Close(int32_t userId);

  // The user entered the game on the connection with the token.
  void EnterGame(int32_t userId, const std::string& token, uint64_t connection);
  // The connection is gone; its user may resume once.
  void ConnectionEnded(uint64_t connection);
  // True, and the user is in play on the connection from now, when the user
  // lost a connection entered with the current login and plays on no other.
  [[nodiscard]] bool Resume(int32_t userId, uint64_t connection);

 private:
  struct InGame {
    std::string token;
    // The connection the user plays on; none once it ended.
    std::optional<uint64_t> connection;
  };

  [[nodiscard]] bool IsCurrent(int32_t userId, const std::string& token) const;

  mutable std::mutex mutex_;
  std::map<int32_t, std::string> tokens_;
  std::map<int32_t, InGame> inGame_;
};

}  // namespace sandbox

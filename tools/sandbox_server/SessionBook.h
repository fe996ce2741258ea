#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The login sessions the account server hands out and the game server
// checks: one random token per logged-in user, kept in memory only. A new
// login replaces the user's token; deleting the account ends it. Locked: the
// account server's threads and the game server's thread share it.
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

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, std::string> tokens_;
};

}  // namespace sandbox

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

// The channel SDK's side of a login, which the local servers stand in for:
// the SDK's own login happens outside the client (a test playing the SDK
// asks Issue here), and hands the client a token for the channel's account
// id; the account server takes a channel login only with a token issued for
// that account id, once. Kept in memory. Locked: the tests and the account
// server's threads share it.
class ChannelLogins {
 public:
  // A new one-time token for the account id, replacing an unused one;
  // nothing when the secure source fails.
  [[nodiscard]] std::optional<std::string> Issue(const std::string& openid);
  // True, and the token used up, when it is the one issued for the id
  // (compared in constant time).
  [[nodiscard]] bool Redeem(const std::string& openid, const std::string& token);

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> tokens_;
};

}  // namespace sandbox

/*
 * Holds at most one unused login token per account id, behind a mutex.
 */
#include "ChannelLogins.h"

#include "SessionBook.h"

namespace sandbox {

std::optional<std::string> ChannelLogins::Issue(const std::string& openid) {
  std::optional<std::string> token = SessionBook::NewToken();
  if (!token) return std::nullopt;
  std::lock_guard lock(mutex_);
  tokens_[openid] = *token;
  return token;
}

bool ChannelLogins::Redeem(const std::string& openid, const std::string& token) {
  std::lock_guard lock(mutex_);
  const auto found = tokens_.find(openid);
  // A wrong token leaves the issued one in place, so the right one can still be redeemed.
  if (found == tokens_.end() || !SessionBook::SameToken(found->second, token)) return false;
  tokens_.erase(found);
  return true;
}

}  // namespace sandbox

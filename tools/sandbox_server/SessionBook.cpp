#include "SessionBook.h"

#include <nettle/memops.h>

#include <array>

#include "platform/SecureRandom.h"

namespace sandbox {

std::optional<std::string> SessionBook::Open(int32_t userId) {
  std::array<uint8_t, 16> bytes {};
  if (!platform::SecureRandomBytes(bytes)) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (uint8_t byte : bytes) {
    token += kHex[byte >> 4];
    token += kHex[byte & 0x0F];
  }
  std::lock_guard lock(mutex_);
  tokens_[userId] = token;
  return token;
}

bool SessionBook::Check(int32_t userId, const std::string& token) const {
  std::lock_guard lock(mutex_);
  const auto found = tokens_.find(userId);
  if (found == tokens_.end() || found->second.size() != token.size() || token.empty()) return false;
  return nettle_memeql_sec(found->second.data(), token.data(), token.size()) != 0;
}

bool SessionBook::IsOpen(int32_t userId) const {
  std::lock_guard lock(mutex_);
  return tokens_.contains(userId);
}

void SessionBook::Close(int32_t userId) {
  std::lock_guard lock(mutex_);
  tokens_.erase(userId);
}

}  // namespace sandbox

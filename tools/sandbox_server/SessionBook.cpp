/*
 * Tracks two things per user under one mutex: the current login token and the latest entry into
 * the game. Open issues a token, EnterGame ties it to a connection, ConnectionEnded starts the
 * resume window and TryResume may bind a new connection. IsCurrent and Now take no lock
 * themselves, because the mutex is not recursive and their callers already hold it.
 */
#include "SessionBook.h"

#include <nettle/memops.h>

#include <array>
#include <utility>

#include "platform/SecureRandom.h"

namespace sandbox {

std::optional<std::string> SessionBook::NewToken() {
  std::array<uint8_t, 16> bytes {};
  if (!platform::SecureRandomBytes(bytes)) return std::nullopt;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (uint8_t byte : bytes) {
    // High half first: 0xA3 becomes "a3", so 16 bytes give 32 digits.
    token += kHex[byte >> 4];
    token += kHex[byte & 0x0F];
  }
  return token;
}

bool SessionBook::SameToken(const std::string& held, const std::string& offered) {
  // The comparison below reads the same number of bytes from both strings, so the lengths must
  // match first.
  if (held.size() != offered.size() || offered.empty()) return false;
  return nettle_memeql_sec(held.data(), offered.data(), offered.size()) != 0;
}

std::optional<std::string> SessionBook::Open(int32_t userId) {
  // Drawn before the lock is taken; on failure the user's earlier token stays valid.
  std::optional<std::string> token = NewToken();
  if (!token) return std::nullopt;
  std::lock_guard lock(mutex_);
  tokens_[userId] = *token;
  return token;
}

bool SessionBook::IsCurrent(int32_t userId, const std::string& token) const {
  const auto found = tokens_.find(userId);
  return found != tokens_.end() && SameToken(found->second, token);
}

bool SessionBook::Check(int32_t userId, const std::string& token) const {
  std::lock_guard lock(mutex_);
  return IsCurrent(userId, token);
}

bool SessionBook::IsOpen(int32_t userId) const {
  std::lock_guard lock(mutex_);
  return tokens_.contains(userId);
}

std::optional<std::string> SessionBook::Current(int32_t userId) const {
  std::lock_guard lock(mutex_);
  const auto found = tokens_.find(userId);
  if (found == tokens_.end()) return std::nullopt;
  return found->second;
}

void SessionBook::Close(int32_t userId) {
  std::lock_guard lock(mutex_);
  tokens_.erase(userId);
  // Without this entry StandingOf reports Ended for the user's connection.
  inGame_.erase(userId);
}

void SessionBook::SetClock(Clock clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

std::chrono::steady_clock::time_point SessionBook::Now() const {
  // The clock runs with the mutex held, so it must not call back into this book.
  return clock_ ? clock_() : std::chrono::steady_clock::now();
}

void SessionBook::EnterGame(int32_t userId, const std::string& token, uint64_t connection,
                            const std::string& address) {
  std::lock_guard lock(mutex_);
  inGame_[userId] = InGame {token, connection, address, {}};
}

void SessionBook::ConnectionEnded(uint64_t connection) {
  std::lock_guard lock(mutex_);
  // A connection that was already replaced matches no entry, so its late end leaves the newer play
  // alone.
  for (auto& [user, game] : inGame_) {
    if (game.connection != connection) continue;
    game.connection.reset();
    game.endedAt = Now();
  }
}

SessionBook::Resume SessionBook::TryResume(int32_t userId, uint64_t connection, const std::string& address) {
  std::lock_guard lock(mutex_);
  const auto found = inGame_.find(userId);
  // A new login changes tokens_ but not the entry, so the token stored there stops matching and
  // the old play can't be resumed.
  if (found == inGame_.end() || !IsCurrent(userId, found->second.token)) return Resume::NoPlay;
  InGame& game = found->second;
  if (game.connection) return Resume::InPlay;
  // An end exactly 60 seconds ago still resumes.
  if (Now() - game.endedAt > kResumeWindow) return Resume::Expired;
  if (game.address != address) return Resume::OtherAddress;
  // Uses up the resume: further attempts get InPlay until this connection ends too.
  game.connection = connection;
  return Resume::Resumed;
}

SessionBook::Standing SessionBook::StandingOf(int32_t userId, uint64_t connection) const {
  std::lock_guard lock(mutex_);
  const auto found = inGame_.find(userId);
  if (found == inGame_.end()) return Standing::Ended;
  // An entry whose connection has ended holds no id and equals none, so it also gives Replaced.
  return found->second.connection == connection ? Standing::InPlay : Standing::Replaced;
}

}  // namespace sandbox

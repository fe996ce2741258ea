#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace sandbox {

// A password as the account store keeps it: a random salt and the
// PBKDF2-HMAC-SHA256 of the password under it, never the password itself.
// Stateless; any thread.
struct PasswordHash {
  static constexpr uint32_t kIterations = 20000;
  static constexpr std::size_t kSaltBytes = 16;
  static constexpr std::size_t kHashBytes = 32;

  std::vector<uint8_t> salt;
  std::vector<uint8_t> hash;
  uint32_t iterations = kIterations;

  // A fresh salt from the system's secure source.
  [[nodiscard]] static platform::Result<PasswordHash> Make(std::string_view password);
  // Compares in constant time.
  [[nodiscard]] bool Matches(std::string_view password) const;

  [[nodiscard]] static std::vector<uint8_t> Derive(std::string_view password, const std::vector<uint8_t>& salt,
                                                   uint32_t iterations);
};

}  // namespace sandbox

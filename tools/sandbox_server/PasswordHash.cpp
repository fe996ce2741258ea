/*
 * Turns a password into salted PBKDF2-HMAC-SHA256 bytes and checks later attempts against them.
 * Make and Matches both go through Derive, so an equal password, salt and iteration count give
 * equal bytes. The count is kept in each record, so a record still matches after kIterations
 * changes.
 */
#include "PasswordHash.h"

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>

#include "platform/SecureRandom.h"

namespace sandbox {

platform::Result<PasswordHash> PasswordHash::Make(std::string_view password) {
  PasswordHash made;
  made.salt.resize(kSaltBytes);
  if (auto status = platform::SecureRandomBytes(made.salt); !status) {
    return platform::Result<PasswordHash>::Fail("no salt: " + status.Error());
  }
  made.hash = Derive(password, made.salt, made.iterations);
  return platform::Result<PasswordHash>::Ok(std::move(made));
}

bool PasswordHash::Matches(std::string_view password) const {
  // The comparison below reads kHashBytes from both buffers, so a stored hash of another length
  // must be turned away first; PBKDF2 needs at least one iteration.
  if (hash.size() != kHashBytes || iterations == 0) return false;
  const std::vector<uint8_t> derived = Derive(password, salt, iterations);
  return nettle_memeql_sec(derived.data(), hash.data(), kHashBytes) != 0;
}

std::vector<uint8_t> PasswordHash::Derive(std::string_view password, const std::vector<uint8_t>& salt,
                                          uint32_t iterations) {
  std::vector<uint8_t> derived(kHashBytes);
  pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const uint8_t*>(password.data()), iterations, salt.size(),
                     salt.data(), derived.size(), derived.data());
  return derived;
}

}  // namespace sandbox

/*
 * Fills buffers from the kernel's random source, and draws integers from those bytes by rejection.
 * A failed read ends either function with an error.
 */
#include "platform/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

Status SecureRandomBytes(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // One call may deliver fewer bytes than asked, so each pass requests only the rest.
    ssize_t count = ::getrandom(out.data() + filled, out.size() - filled, 0);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Status::Fail(std::string("no secure random source: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(count);
  }
  return Status::Ok();
}

Result<std::int64_t> SecureRandomInt(std::int64_t minInclusive, std::int64_t maxExclusive) {
  using R = Result<std::int64_t>;
  if (maxExclusive <= minInclusive) {
    return R::Fail("empty random range");
  }
  // Unsigned subtraction keeps the widest range, INT64_MIN to INT64_MAX, from overflowing.
  const std::uint64_t span = static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
  // Draws at or above the largest multiple of the span would favour the low values.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  for (;;) {
    std::uint64_t draw = 0;
    if (Status drawn = SecureRandomBytes({reinterpret_cast<std::uint8_t*>(&draw), sizeof draw}); !drawn) {
      return R::Fail(drawn.Error());
    }
    // With a span of 10 the limit ends in 610, so the six draws ending 610 to 615 are repeated.
    if (draw < limit) {
      return R::Ok(static_cast<std::int64_t>(static_cast<std::uint64_t>(minInclusive) + draw % span));
    }
  }
}

}  // namespace platform

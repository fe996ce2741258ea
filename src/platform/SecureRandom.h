#pragma once

#include <cstdint>
#include <span>

#include "platform/Result.h"

namespace platform {

// Random bytes from the operating system's cryptographic source, for anything a player
// must not be able to predict (generated passwords, nonces). Any thread.
Status SecureRandomBytes(std::span<std::uint8_t> out);

// A uniform integer in [minInclusive, maxExclusive), without modulo bias. Fails when
// the range is empty or the source is unavailable.
Result<std::int64_t> SecureRandomInt(std::int64_t minInclusive, std::int64_t maxExclusive);

}  // namespace platform

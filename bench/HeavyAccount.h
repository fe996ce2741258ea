#pragma once

namespace bench {

// The account that has played for long (HeavyRole.h), registered and past
// its real-name check before the client first starts.
inline constexpr const char* kHeavyAccount = "bench02";
inline constexpr const char* kHeavyPassword = "secret-pass";

}  // namespace bench

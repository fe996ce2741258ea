#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace sandbox {

// The test store's signing secret as a setting of the local servers: read
// from its file, or, when the file is missing, drawn from the system's
// secure random source and written there readable by its owner only, so
// that receipts stay good across restarts and no secret is built in. A file
// whose secret is too short is refused. Main thread, before the servers
// start.
[[nodiscard]] platform::Result<std::string> LoadOrMakeStoreSecret(const std::filesystem::path& file);

// A fresh random secret (hex text of 32 random bytes).
[[nodiscard]] platform::Result<std::string> RandomStoreSecret();

// Lower-case hex text of that many bytes from the secure random source.
[[nodiscard]] platform::Result<std::string> RandomHex(std::size_t bytes);

}  // namespace sandbox

#pragma once

#include <filesystem>

#include "platform/Result.h"

namespace sandbox {

// The local servers' data (accounts with their password hashes, roles, the
// store secret) is for its owner alone: its files are 0600 and the folders
// the servers make for them 0700. Main thread, before the servers start.

// The servers' own data folder: made as above, or narrowed to 0700 when it
// exists with more.
[[nodiscard]] platform::Status MakeFolderPrivate(const std::filesystem::path& folder);
// A data file: its missing folders made as above, the file made empty and
// 0600 when missing, or narrowed to 0600 when it exists with more, and so
// its SQLite companions ("-wal", "-shm", "-journal") that exist. SQLite
// makes new companions with the mode of their database.
[[nodiscard]] platform::Status MakeFilePrivate(const std::filesystem::path& file);

}  // namespace sandbox

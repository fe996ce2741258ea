#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace platform {

// File-system helpers that report failures instead of throwing. Any thread, as long as
// two threads do not write the same path.

// Creates the folder and any missing parents; new folders get the given mode (owner
// only by default, as the writable data folder should be).
Status EnsureFolder(const std::filesystem::path& folder, mode_t mode = 0700);

// Creates the parent folder of a file that is about to be written.
Status EnsureParentFolder(const std::filesystem::path& file, mode_t mode = 0700);

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// The bytes of the path when it names a regular file; nothing when there is
// no such file (or a folder stands there), so a caller can try another place
// without asking the file system first.
[[nodiscard]] std::optional<Result<std::vector<std::uint8_t>>> ReadRegularFileBytes(const std::filesystem::path& path);

// Replaces the file's bytes so that a crash or power loss leaves either the old or the
// new content, never a mix: written to a temporary name beside it with the given mode
// from the start, flushed to disk, then renamed over it.
Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           mode_t mode = 0644);
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view text, mode_t mode = 0644);

// Renames a damaged file (or a folder in a file's place) to "<name>.damaged",
// replacing an older one, so that a fresh file can take its place and the old bytes
// stay for a look; returns the new name, or nothing when it could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

}  // namespace platform

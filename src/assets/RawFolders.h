#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

// Where the data files of the manifest lie: the writable "raw" folder, which
// holds what the resource server sent, and the read-only one that ships with
// the build; the writable copy wins wherever both exist. Keys come from the
// network, so every lookup refuses a key that could leave the raw folder.
// Stateless; any thread once the folders are set at start-up.
class RawFolders {
 public:
  // A relative path of plain steps below the raw folder: not empty, not
  // absolute, no "..", no "\" or ":", no empty or "." step, no control
  // characters.
  [[nodiscard]] static bool IsSafeKey(std::string_view key);

  // The key's place in each folder; empty when the folder is not set.
  [[nodiscard]] static std::string WritablePath(std::string_view key);
  [[nodiscard]] static std::string ReadOnlyPath(std::string_view key);
  // The writable file when it exists, else the read-only one when that
  // exists, else empty.
  [[nodiscard]] static std::string FindFile(std::string_view key);
  // The bytes of FindFile(key), found by opening rather than by asking the
  // file system first (a table preload reads dozens of files); fails naming
  // the file that could not be read, or when neither folder holds the key.
  [[nodiscard]] static platform::Result<std::vector<std::uint8_t>> ReadFile(std::string_view key);
  // The MD5 digest (upper-case hex) of FindFile(key); empty when there is no
  // such file or it cannot be read.
  [[nodiscard]] static std::string CurrentHash(std::string_view key);
};

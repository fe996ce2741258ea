#pragma once

#include <string>

#include "platform/Result.h"

// Makes sure folders and files exist, and empties folders. Stateless; any
// thread. Failures come back as a status for the caller to log.
class FileUtil {
 public:
  // Creates the folder with its missing parents.
  [[nodiscard]] static platform::Status EnsureFolder(const std::string& folder);
  // Creates the folder that would hold the file.
  [[nodiscard]] static platform::Status EnsureFileParent(const std::string& file);
  // Creates the file empty (and its folder) when it does not exist.
  [[nodiscard]] static platform::Status EnsureFile(const std::string& file);
  // Deletes the files directly in the folder and every subfolder with its
  // contents; the folder itself only when deleteSelf is set. Symbolic links
  // are removed, never followed.
  [[nodiscard]] static platform::Status DeleteFolder(const std::string& folder, bool deleteSelf);
};

#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// The two data folders of the client: the writable one (settings, credentials, the
// downloaded "raw" files, logs) and the read-only one that ships with the build (its
// "raw" files). Made once at start-up from the defaults or the command line and then
// handed by reference to whoever needs a path; main thread.
class DataFolders {
 public:
  static constexpr std::string_view kRawFolderName = "raw";

  DataFolders(std::filesystem::path writable, std::filesystem::path readOnly);

  // $XDG_DATA_HOME/<app>/ when that variable holds an absolute path, else
  // ~/.local/share/<app>/ (HOME, or the password database when HOME is unset).
  static std::filesystem::path DefaultWritable(std::string_view appName);
  // The folder of the running program, for a read-only data folder placed beside it.
  static std::filesystem::path ExecutableFolder();

  const std::filesystem::path& Writable() const { return writable_; }
  const std::filesystem::path& ReadOnly() const { return readOnly_; }
  std::filesystem::path WritableRaw() const { return writable_ / kRawFolderName; }
  std::filesystem::path ReadOnlyRaw() const { return readOnly_ / kRawFolderName; }

  void SetWritable(std::filesystem::path folder);
  void SetReadOnly(std::filesystem::path folder);

  // Creates the writable folder and its "raw" subfolder when missing (owner only).
  Status EnsureWritable() const;

 private:
  std::filesystem::path writable_;
  std::filesystem::path readOnly_;
};

}  // namespace platform

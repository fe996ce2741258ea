#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Saved secrets (the account passwords), one per entry name, in a file of their own
// that only the user can read: created with mode 0600, always replaced whole through a
// temporary file, never mixed with the settings and never logged (log lines name the
// file, not the entries). Owned by the application; main thread only.
class CredentialStore {
 public:
  static constexpr std::string_view kDefaultFileName = "credentials.json";

  static Result<std::unique_ptr<CredentialStore>> Open(const std::filesystem::path& file);

  std::optional<std::string> Get(std::string_view name) const;
  // On failure the store in memory is left as it was.
  Status Set(std::string_view name, std::string_view secret);
  // Deleting a name that has no entry succeeds.
  Status Delete(std::string_view name);

  const std::filesystem::path& File() const { return file_; }

 private:
  using EntryMap = std::map<std::string, std::string, std::less<>>;

  CredentialStore(std::filesystem::path file, EntryMap entries);
  Status WriteFile(const EntryMap& entries) const;

  std::filesystem::path file_;
  EntryMap entries_;
};

}  // namespace platform

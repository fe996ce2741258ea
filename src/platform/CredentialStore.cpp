#include "platform/CredentialStore.h"

#include <sys/stat.h>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/FileUtil.h"
#include "platform/PlatformLog.h"

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = 0600;

}  // namespace

Result<std::unique_ptr<CredentialStore>> CredentialStore::Open(const std::filesystem::path& file) {
  using R = Result<std::unique_ptr<CredentialStore>>;
  if (Status folder = EnsureParentFolder(file); !folder) {
    return R::Fail(folder.Error());
  }
  EntryMap entries;
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode) && (info.st_mode & 077) != 0) {
      LogWarning("credential file " + file.string() + " was readable by others; now owner only");
      ::chmod(file.c_str(), kOwnerOnly);
    }
    std::optional<nlohmann::json> document;
    if (!S_ISDIR(info.st_mode)) {
      auto bytes = ReadFileBytes(file);
      if (!bytes) {
        return R::Fail(bytes.Error());
      }
      document = nlohmann::json::parse(bytes.Value().begin(), bytes.Value().end(), nullptr, false);
    }
    if (!document || !document->is_object()) {
      // A truncated or foreign file, or a folder in its place: the next save
      // would replace it, so its bytes are moved out of the way first.
      const auto aside = MoveAside(file);
      if (!aside) return R::Fail("credential file " + file.string() + " is damaged and cannot be set aside");
      LogError("credential file " + file.string() + " is damaged; kept as " + aside->string() +
               ", starting with no saved secrets");
    } else {
      for (const auto& [name, secret] : document->items()) {
        if (secret.is_string()) {
          entries.emplace(name, secret.get<std::string>());
        }
      }
    }
  }
  return R::Ok(std::unique_ptr<CredentialStore>(new CredentialStore(file, std::move(entries))));
}

CredentialStore::CredentialStore(std::filesystem::path file, EntryMap entries)
    : file_(std::move(file)), entries_(std::move(entries)) {}

std::optional<std::string> CredentialStore::Get(std::string_view name) const {
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    return std::nullopt;
  }
  return found->second;
}

Status CredentialStore::Set(std::string_view name, std::string_view secret) {
  // A returning player logs in with the password already kept: writing the
  // same file again would cost a synced write (milliseconds) on every login.
  if (const auto found = entries_.find(name); found != entries_.end() && found->second == secret) {
    return Status::Ok();
  }
  EntryMap changed = entries_;
  changed.insert_or_assign(std::string(name), std::string(secret));
  Status written = WriteFile(changed);
  if (written) {
    entries_ = std::move(changed);
  }
  return written;
}

Status CredentialStore::Delete(std::string_view name) {
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    return Status::Ok();
  }
  EntryMap changed = entries_;
  changed.erase(std::string(name));
  Status written = WriteFile(changed);
  if (written) {
    entries_ = std::move(changed);
  }
  return written;
}

Status CredentialStore::WriteFile(const EntryMap& entries) const {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [name, secret] : entries) {
    document[name] = secret;
  }
  // Names and secrets come from the player: bytes that are not UTF-8 are replaced
  // rather than making the whole write fail.
  std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Status written = WriteFileAtomically(file_, text, kOwnerOnly);
  if (!written) {
    return Status::Fail("cannot save credential file: " + written.Error());
  }
  return written;
}

}  // namespace platform

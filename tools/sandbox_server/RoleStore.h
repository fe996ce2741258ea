#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/Result.h"

struct sqlite3;

namespace sandbox {

// The roles of the local game server on disk: one row per user id holding
// the role's saved form (RoleForm), in a table of the account database, so
// that one file is the whole world and the accounts and their roles come and
// go together. Every value is bound as a parameter; a write of several roles
// is one transaction, whole or not at all. The file is kept in write-ahead
// mode without a sync at each commit: a committed write survives the process
// being killed at any moment (a power cut may take the last few back, never
// half of one). Not locked: RoleBook calls it under its own lock.
class RoleStore {
 public:
  // Opens the file, refusing one that is not a sound database, naming it.
  // Nothing is written to the file before Prepare.
  [[nodiscard]] static platform::Result<std::unique_ptr<RoleStore>> Open(const std::filesystem::path& file);
  ~RoleStore();
  RoleStore(const RoleStore&) = delete;
  RoleStore& operator=(const RoleStore&) = delete;

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  // Every saved form by user id (none in a file of accounts alone).
  [[nodiscard]] platform::Result<std::map<int32_t, std::string>> ReadAll();
  // Makes the file ready for writes: write-ahead mode and the roles' table.
  [[nodiscard]] platform::Status Prepare();
  [[nodiscard]] platform::Status Write(std::span<const std::pair<int32_t, std::string>> forms);
  [[nodiscard]] platform::Status Remove(int32_t userId);
  // Every role gone, the accounts kept: an empty world for the same players.
  [[nodiscard]] platform::Status Clear();

 private:
  RoleStore(sqlite3* database, std::filesystem::path file) : database_(database), file_(std::move(file)) {}

  [[nodiscard]] platform::Status Fail(const std::string& what) const;

  sqlite3* database_;
  std::filesystem::path file_;
};

}  // namespace sandbox

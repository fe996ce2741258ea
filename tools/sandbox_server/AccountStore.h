#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

struct sqlite3;

namespace sandbox {

struct Account {
  int32_t userId = 0;
  std::string userName;
  // 0 until the real-name check has passed.
  int32_t age = 0;
};

// The accounts of the local account server in an SQLite file: names, salted
// password hashes and ages; every value is bound as a parameter. The
// real-name data is never stored, only the age it gave. Locked: the HTTP
// server's threads share it.
class AccountStore {
 public:
  struct [[nodiscard]] RegisterResult {
    std::optional<Account> account;
    bool nameTaken = false;
    std::string error;
  };

  [[nodiscard]] static platform::Result<std::unique_ptr<AccountStore>> Open(const std::filesystem::path& file);
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  RegisterResult Register(std::string_view userName, std::string_view password, int64_t now);
  // The account when the name exists and the password matches.
  [[nodiscard]] std::optional<Account> Verify(std::string_view userName, std::string_view password);
  [[nodiscard]] std::optional<Account> Find(int32_t userId);
  [[nodiscard]] std::optional<Account> FindByName(std::string_view userName);
  bool SetAge(int32_t userId, int32_t age);
  bool Delete(int32_t userId);

 private:
  explicit AccountStore(sqlite3* database) : database_(database) {}

  std::mutex mutex_;
  sqlite3* database_;
};

}  // namespace sandbox

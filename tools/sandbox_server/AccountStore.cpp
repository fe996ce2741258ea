/*
 * Keeps user accounts in one SQLite table through a single connection. Open creates the folder,
 * the file and the table and hands out the store; each later call takes the mutex, prepares a
 * statement, binds its values, steps it once and finalises it on return. Register hashes the
 * password before it locks and Verify checks it after unlocking, so password work does not hold up
 * other threads. A lookup that finds no row and one that fails in SQLite both come back empty.
 */
#include "AccountStore.h"

#include <sqlite3.h>

#include "PasswordHash.h"

namespace sandbox {
namespace {

// Finalises a statement on every path out of a call.
class Statement {
 public:
  Statement(sqlite3* database, const char* sql) {
    // A failed prepare leaves a null statement, which Ok reports and sqlite3_finalize accepts as a
    // no-op. Callers test Ok before they bind or step.
    if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  [[nodiscard]] bool Ok() const { return statement_ != nullptr; }
  sqlite3_stmt* operator*() const { return statement_; }
  void BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not outlive
    // it. The length is passed because a string_view may lack a terminating zero.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindBlob(int index, const std::vector<uint8_t>& blob) {
    sqlite3_bind_blob(statement_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
  }
  void BindInt(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::vector<uint8_t> Blob(sqlite3_stmt* statement, int column) {
  // SQLite owns these bytes only until the statement is stepped again or finalised, hence the
  // copy. A NULL or zero-length blob gives a null pointer and becomes an empty vector.
  const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
}

// Reads columns by position, so every SELECT passed here must begin with userId, userName, age in
// that order; Verify adds its own columns from index 3 on.
Account ReadAccount(sqlite3_stmt* statement) {
  Account account;
  account.userId = sqlite3_column_int(statement, 0);
  const auto* name = sqlite3_column_text(statement, 1);
  account.userName = name ? reinterpret_cast<const char*>(name) : "";
  account.age = sqlite3_column_int(statement, 2);
  return account;
}

// An existing table is left as it stands, so a column changed here does not reach a file already
// created. AUTOINCREMENT keeps the id of a deleted account from being given out again.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts ("
    " userId INTEGER PRIMARY KEY AUTOINCREMENT,"
    " userName TEXT NOT NULL UNIQUE,"
    " salt BLOB NOT NULL,"
    " hash BLOB NOT NULL,"
    " iterations INTEGER NOT NULL,"
    " age INTEGER NOT NULL DEFAULT 0,"
    " createTime INTEGER NOT NULL)";

}  // namespace

platform::Result<std::unique_ptr<AccountStore>> AccountStore::Open(const std::filesystem::path& file) {
  using Result = platform::Result<std::unique_ptr<AccountStore>>;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(file.string().c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite hands back a handle even when the open fails, unless memory ran out. The message
    // belongs to that handle, so it is copied before the close.
    std::string why = database ? sqlite3_errmsg(database) : "out of memory";
    sqlite3_close(database);
    return Result::Fail("cannot open the account store " + file.string() + ": " + why);
  }
  char* message = nullptr;
  if (sqlite3_exec(database, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : "unknown error";
    sqlite3_free(message);
    sqlite3_close(database);
    return Result::Fail("cannot create the account table in " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(database, 1000);
  // The constructor is private, so std::make_unique could not call it.
  return Result::Ok(std::unique_ptr<AccountStore>(new AccountStore(database)));
}

AccountStore::~AccountStore() { sqlite3_close(database_); }

AccountStore::RegisterResult AccountStore::Register(std::string_view userName, std::string_view password,
                                                    int64_t now) {
  auto hashed = PasswordHash::Make(password);
  if (!hashed) return {std::nullopt, false, hashed.Error()};
  // Declared before the statement, the lock is released after the statement is finalised, and
  // error texts are copied while it is still held.
  std::lock_guard lock(mutex_);
  Statement insert(database_,
                   "INSERT INTO accounts (userName, salt, hash, iterations, age, createTime) VALUES (?, ?, ?, ?, 0, ?)");
  if (!insert.Ok()) return {std::nullopt, false, sqlite3_errmsg(database_)};
  insert.BindText(1, userName);
  insert.BindBlob(2, hashed.Value().salt);
  insert.BindBlob(3, hashed.Value().hash);
  insert.BindInt(4, hashed.Value().iterations);
  insert.BindInt(5, now);
  const int step = sqlite3_step(*insert);
  // A taken name shows up as the UNIQUE constraint failing. No lookup is needed first, and of two
  // threads registering one name only one succeeds.
  if (step == SQLITE_CONSTRAINT) return {std::nullopt, true, {}};
  if (step != SQLITE_DONE) return {std::nullopt, false, sqlite3_errmsg(database_)};
  Account account;
  // The last row id belongs to the connection, so it must be read under the same lock as the
  // insert, or another thread's new id could come back.
  account.userId = static_cast<int32_t>(sqlite3_last_insert_rowid(database_));
  account.userName = std::string(userName);
  return {account, false, {}};
}

std::optional<Account> AccountStore::Verify(std::string_view userName, std::string_view password) {
  PasswordHash stored;
  Account account;
  {
    std::lock_guard lock(mutex_);
    Statement select(database_, "SELECT userId, userName, age, salt, hash, iterations FROM accounts WHERE userName = ?");
    if (!select.Ok()) return std::nullopt;
    select.BindText(1, userName);
    if (sqlite3_step(*select) != SQLITE_ROW) return std::nullopt;
    account = ReadAccount(*select);
    stored.salt = Blob(*select, 3);
    stored.hash = Blob(*select, 4);
    stored.iterations = static_cast<uint32_t>(sqlite3_column_int64(*select, 5));
  }
  // The slow derivation runs outside the lock.
  if (!stored.Matches(password)) return std::nullopt;
  return account;
}

std::optional<Account> AccountStore::Find(int32_t userId) {
  std::lock_guard lock(mutex_);
  Statement select(database_, "SELECT userId, userName, age FROM accounts WHERE userId = ?");
  if (!select.Ok()) return std::nullopt;
  select.BindInt(1, userId);
  if (sqlite3_step(*select) != SQLITE_ROW) return std::nullopt;
  return ReadAccount(*select);
}

std::optional<Account> AccountStore::FindByName(std::string_view userName) {
  std::lock_guard lock(mutex_);
  Statement select(database_, "SELECT userId, userName, age FROM accounts WHERE userName = ?");
  if (!select.Ok()) return std::nullopt;
  select.BindText(1, userName);
  if (sqlite3_step(*select) != SQLITE_ROW) return std::nullopt;
  return ReadAccount(*select);
}

bool AccountStore::SetAge(int32_t userId, int32_t age) {
  std::lock_guard lock(mutex_);
  Statement update(database_, "UPDATE accounts SET age = ? WHERE userId = ?");
  if (!update.Ok()) return false;
  update.BindInt(1, age);
  update.BindInt(2, userId);
  // An unknown id still ends in SQLITE_DONE but changes no row, so the count tells it apart.
  // Setting the age a row already has counts as a change and returns true.
  return sqlite3_step(*update) == SQLITE_DONE && sqlite3_changes(database_) == 1;
}

bool AccountStore::Delete(int32_t userId) {
  std::lock_guard lock(mutex_);
  Statement remove(database_, "DELETE FROM accounts WHERE userId = ?");
  if (!remove.Ok()) return false;
  remove.BindInt(1, userId);
  return sqlite3_step(*remove) == SQLITE_DONE && sqlite3_changes(database_) == 1;
}

}  // namespace sandbox

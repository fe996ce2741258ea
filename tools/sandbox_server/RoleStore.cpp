/*
 * Keeps the saved forms of roles in one SQLite table, reached through a single connection that the
 * store owns. Open checks the file and hands out the store, Prepare sets the journal mode and
 * creates the table, and Write needs that table to exist. ReadAll also works before Prepare and
 * then reports no roles if the table is absent. Failures come back as a status that names the
 * file.
 */
#include "RoleStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/SqliteStatement.h"

namespace sandbox {
namespace {

using platform::Status;

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS roles (userId INTEGER PRIMARY KEY, form BLOB NOT NULL)";

// The first line of the integrity check: "ok" for a sound file.
std::optional<std::string> QuickCheck(sqlite3* database) {
  // The argument stops the check at the first finding. quick_check leaves out the comparison of
  // indexes with their tables, which makes it faster than a full integrity check.
  platform::SqliteStatement check(database, "PRAGMA quick_check(1)");
  // No value means the check itself could not run, as with a file that is no database; the reason
  // is then in the connection's last error.
  if (!check.Prepared() || sqlite3_step(check.Get()) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
  std::string line(text != nullptr ? text : "");
  // A finding may run over several lines; the message is one.
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

// Rolls back on every path out of a write that did not commit.
class Transaction {
 public:
  explicit Transaction(sqlite3* database) : database_(database) {
    std::string ignored;
    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
    // through the rows.
    begun_ = platform::ExecutePlain(database_, "BEGIN IMMEDIATE", ignored);
  }
  ~Transaction() {
    // The flag is false both when BEGIN failed and after a successful commit; in either case there
    // is nothing to roll back.
    if (!begun_) return;
    std::string ignored;
    static_cast<void>(platform::ExecutePlain(database_, "ROLLBACK", ignored));
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  [[nodiscard]] bool Begun() const { return begun_; }
  [[nodiscard]] bool Commit() {
    std::string ignored;
    // After a failed COMMIT the flag stays set, since SQLite can leave the transaction open, and
    // the destructor then rolls it back.
    if (!platform::ExecutePlain(database_, "COMMIT", ignored)) return false;
    begun_ = false;
    return true;
  }

 private:
  sqlite3* database_;
  bool begun_ = false;
};

}  // namespace

platform::Result<std::unique_ptr<RoleStore>> RoleStore::Open(const std::filesystem::path& file) {
  using Result = platform::Result<std::unique_ptr<RoleStore>>;
  sqlite3* database = nullptr;
  if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails. It carries the error text, so
    // the text is copied before the close, and it has to be closed all the same. Closing a null
    // one does nothing.
    const std::string why = database ? sqlite3_errmsg(database) : "out of memory";
    sqlite3_close(database);
    return Result::Fail(file.string() + " cannot be opened: " + why);
  }
  // A lock held by another connection is waited for up to one second before a statement fails as
  // busy.
  sqlite3_busy_timeout(database, 1000);
  // Checked before anything is written to it: a damaged world is left as it
  // was for its owner to look at.
  const std::optional<std::string> check = QuickCheck(database);
  // An empty optional also differs from "ok", so this one test covers both a finding and a check
  // that did not run.
  if (check != "ok") {
    const std::string why = check ? *check : sqlite3_errmsg(database);
    sqlite3_close(database);
    return Result::Fail(file.string() + " is damaged (" + why +
                        "); move it aside to start an empty world, accounts and roles");
  }
  return Result::Ok(std::unique_ptr<RoleStore>(new RoleStore(database, file)));
}

Status RoleStore::Prepare() {
  std::string why;
  // Write-ahead mode is stored in the file, but the synchronous setting belongs to the connection
  // and has to be set again after each opening. The chain stops at the first failure, so the
  // message is about that step.
  if (!platform::ExecutePlain(database_, "PRAGMA journal_mode=WAL", why) ||
      !platform::ExecutePlain(database_, "PRAGMA synchronous=NORMAL", why) ||
      !platform::ExecutePlain(database_, kSchema, why)) {
    return Status::Fail(file_.string() + " cannot hold the roles: " + why);
  }
  return Status::Ok();
}

RoleStore::~RoleStore() { sqlite3_close(database_); }

Status RoleStore::Fail(const std::string& what) const {
  return Status::Fail(file_.string() + ": " + platform::DatabaseError(database_, what));
}

platform::Result<std::map<int32_t, std::string>> RoleStore::ReadAll() {
  using Result = platform::Result<std::map<int32_t, std::string>>;
  std::map<int32_t, std::string> forms;
  platform::SqliteStatement table(database_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'roles'");
  if (!table.Prepared()) return Result::Fail(Fail("cannot read the roles").Error());
  // A database of accounts only, from before roles were kept.
  if (sqlite3_step(table.Get()) != SQLITE_ROW) return Result::Ok(std::move(forms));
  platform::SqliteStatement select(database_, "SELECT userId, form FROM roles");
  if (!select.Prepared()) return Result::Fail(Fail("cannot read the roles").Error());
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select.Get())) == SQLITE_ROW) {
    const int64_t userId = sqlite3_column_int64(select.Get(), 0);
    // The pointer is valid until the next step, so the bytes are copied into a string below.
    // SQLite returns null for a blob of length zero, so an empty form is refused as damaged too.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.Get(), 1));
    const int size = sqlite3_column_bytes(select.Get(), 1);
    if (userId <= 0 || userId > std::numeric_limits<int32_t>::max() || bytes == nullptr) {
      return Result::Fail(file_.string() + ": a role row of userId " + std::to_string(userId) + " is damaged");
    }
    forms[static_cast<int32_t>(userId)] = std::string(bytes, static_cast<std::size_t>(size));
  }
  // The loop also ends on an error; without this test a read that broke off would pass for a
  // smaller set of roles.
  if (step != SQLITE_DONE) return Result::Fail(Fail("cannot read the roles").Error());
  return Result::Ok(std::move(forms));
}

Status RoleStore::Write(std::span<const std::pair<int32_t, std::string>> forms) {
  if (forms.empty()) return Status::Ok();
  Transaction transaction(database_);
  if (!transaction.Begun()) return Fail("cannot begin a write");
  // Declared after the transaction, so it is destroyed before the rollback runs on an early
  // return.
  platform::SqliteStatement upsert(database_,
                                   "INSERT INTO roles (userId, form) VALUES (?, ?) "
                                   "ON CONFLICT (userId) DO UPDATE SET form = excluded.form");
  if (!upsert.Prepared()) return Fail("cannot write a role");
  for (const auto& [userId, form] : forms) {
    // A statement that has been stepped must be reset before it takes new values; on the first
    // round the reset has no effect.
    sqlite3_reset(upsert.Get());
    sqlite3_bind_int64(upsert.Get(), 1, userId);
    sqlite3_bind_blob64(upsert.Get(), 2, form.data(), form.size(), SQLITE_TRANSIENT);
    // The message is built before the transaction's destructor runs, so it describes this failure
    // and not the rollback.
    if (sqlite3_step(upsert.Get()) != SQLITE_DONE) return Fail("cannot write the role of userId " + std::to_string(userId));
  }
  if (!transaction.Commit()) return Fail("cannot commit the roles");
  return Status::Ok();
}

Status RoleStore::Remove(int32_t userId) {
  platform::SqliteStatement remove(database_, "DELETE FROM roles WHERE userId = ?");
  if (!remove.Prepared()) return Fail("cannot remove a role");
  sqlite3_bind_int64(remove.Get(), 1, userId);
  // Deleting a user id without a row also ends in SQLITE_DONE, so removing an absent role
  // succeeds.
  if (sqlite3_step(remove.Get()) != SQLITE_DONE) return Fail("cannot remove the role of userId " + std::to_string(userId));
  return Status::Ok();
}

Status RoleStore::Clear() {
  std::string why;
  // The table itself goes, not just its rows: Prepare has to run again before the next Write,
  // while ReadAll simply finds no roles.
  if (!platform::ExecutePlain(database_, "DROP TABLE IF EXISTS roles", why)) {
    return Status::Fail(file_.string() + ": " + why);
  }
  return Status::Ok();
}

}  // namespace sandbox

#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace platform {

// One prepared SQLite statement, finalised when the scope ends. The settings
// store's own helper; main thread, as the store.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* database, const char* sql) {
    result_ = sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr);
  }
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  [[nodiscard]] bool Prepared() const { return result_ == SQLITE_OK; }
  [[nodiscard]] sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = SQLITE_ERROR;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL, not as "".
inline int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
}

inline std::string DatabaseError(sqlite3* database, std::string_view what) {
  return std::string(what) + ": " + sqlite3_errmsg(database);
}

// Runs SQL without parameters; on failure the error holds SQLite's message.
inline bool ExecutePlain(sqlite3* database, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message != nullptr ? message : sqlite3_errmsg(database);
    sqlite3_free(message);
    return false;
  }
  return true;
}

}  // namespace platform

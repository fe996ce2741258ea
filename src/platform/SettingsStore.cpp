#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <limits>

#include "platform/FileUtil.h"
#include "platform/PlatformLog.h"

namespace platform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";

class Statement {
 public:
  Statement(sqlite3* database, const char* sql) {
    result_ = sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return result_ == SQLITE_OK; }
  sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int result_ = SQLITE_ERROR;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL, not as "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
}

std::string DatabaseError(sqlite3* database, std::string_view what) {
  return std::string(what) + ": " + sqlite3_errmsg(database);
}

bool ExecutePlain(sqlite3* database, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(database, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message != nullptr ? message : sqlite3_errmsg(database);
    sqlite3_free(message);
    return false;
  }
  return true;
}

struct Opened {
  sqlite3* database = nullptr;
  int code = SQLITE_OK;
  std::string error;
};

Opened OpenDatabase(const std::filesystem::path& file) {
  Opened opened;
  opened.code = sqlite3_open_v2(file.c_str(), &opened.database,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&opened](std::string what) {
    opened.code = sqlite3_extended_errcode(opened.database) & 0xff;
    opened.error = std::move(what);
    sqlite3_close_v2(opened.database);
    opened.database = nullptr;
  };
  if (opened.code != SQLITE_OK) {
    fail(DatabaseError(opened.database, "cannot open settings file " + file.string()));
    return opened;
  }
  // WAL with NORMAL sync: a commit survives a crash of the program and a power loss
  // keeps the file consistent; no frame waits for a disk flush on every change.
  sqlite3_busy_timeout(opened.database, 200);
  std::string error;
  if (!ExecutePlain(opened.database, "PRAGMA journal_mode=WAL", error) ||
      !ExecutePlain(opened.database, "PRAGMA synchronous=NORMAL", error) ||
      !ExecutePlain(opened.database, kCreateTable, error)) {
    fail("cannot prepare settings file " + file.string() + ": " + error);
  }
  return opened;
}

}  // namespace

Result<std::unique_ptr<SettingsStore>> SettingsStore::Open(const std::filesystem::path& file) {
  using R = Result<std::unique_ptr<SettingsStore>>;
  if (Status folder = EnsureParentFolder(file); !folder) {
    return R::Fail(folder.Error());
  }
  Opened opened = OpenDatabase(file);
  if (opened.code == SQLITE_NOTADB || opened.code == SQLITE_CORRUPT) {
    // A damaged file must not stop the game from starting: it is kept aside for a
    // look and the preferences start again from their defaults.
    auto aside = MoveAside(file);
    LogError(opened.error + "; kept as " + aside.string() + ", starting with default settings");
    for (const char* suffix : {"-wal", "-shm"}) {
      auto companion = file;
      companion += suffix;
      std::error_code ignored;
      std::filesystem::remove(companion, ignored);
    }
    opened = OpenDatabase(file);
  }
  if (opened.database == nullptr) {
    return R::Fail(opened.error);
  }

  ValueMap values;
  Statement select(opened.database, kSelectAll);
  if (!select.Prepared()) {
    std::string error = DatabaseError(opened.database, "cannot read settings file " + file.string());
    sqlite3_close_v2(opened.database);
    return R::Fail(error);
  }
  while (sqlite3_step(select.Get()) == SQLITE_ROW) {
    sqlite3_stmt* row = select.Get();
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(row, 1);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
          LogWarning("settings file " + file.string() + ": integer of key \"" + key + "\" out of range, skipped");
          continue;
        }
        values.emplace(std::move(key), static_cast<int>(number));
        break;
      }
      case SQLITE_FLOAT:
        values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
        break;
      case SQLITE_TEXT:
        values.emplace(std::move(key), std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                                   static_cast<std::size_t>(sqlite3_column_bytes(row, 1))));
        break;
      default:
        LogWarning("settings file " + file.string() + ": key \"" + key + "\" holds no usable value, skipped");
        break;
    }
  }
  return R::Ok(std::unique_ptr<SettingsStore>(new SettingsStore(opened.database, file, std::move(values))));
}

SettingsStore::SettingsStore(sqlite3* database, std::filesystem::path file, ValueMap values)
    : database_(database), file_(std::move(file)), values_(std::move(values)) {}

SettingsStore::~SettingsStore() { sqlite3_close_v2(database_); }

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  const int* number = value != nullptr ? std::get_if<int>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  const float* number = value != nullptr ? std::get_if<float>(value) : nullptr;
  return number != nullptr ? *number : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
  return text != nullptr ? *text : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool SettingsStore::SetInt(std::string_view key, int value) { return Write(key, value); }

bool SettingsStore::SetFloat(std::string_view key, float value) { return Write(key, value); }

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

bool SettingsStore::Write(std::string_view key, Value value) {
  bool written = Execute(kUpsert, key, &value);
  auto found = values_.find(key);
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return written;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  bool written = Execute(kDelete, key, nullptr);
  if (auto found = values_.find(key); found != values_.end()) {
    values_.erase(found);
  }
  return written;
}

bool SettingsStore::DeleteAll() {
  std::string error;
  bool written = ExecutePlain(database_, kDeleteAll, error);
  if (!written) {
    LogError("settings file " + file_.string() + ": cannot delete all keys: " + error);
  }
  values_.clear();
  return written;
}

bool SettingsStore::Execute(const char* sql, std::string_view key, const Value* value) {
  Statement statement(database_, sql);
  int result = statement.Prepared() ? BindText(statement.Get(), 1, key) : SQLITE_ERROR;
  if (result == SQLITE_OK && value != nullptr) {
    if (const int* number = std::get_if<int>(value)) {
      result = sqlite3_bind_int(statement.Get(), 2, *number);
    } else if (const float* real = std::get_if<float>(value)) {
      result = sqlite3_bind_double(statement.Get(), 2, *real);
    } else {
      result = BindText(statement.Get(), 2, std::get<std::string>(*value));
    }
  }
  if (result == SQLITE_OK) {
    result = sqlite3_step(statement.Get()) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  }
  if (result != SQLITE_OK) {
    // The key is named, the value never: some keys hold things a log must not show.
    LogError(DatabaseError(database_, "settings file " + file_.string() + ": cannot write key \"" +
                                          std::string(key) + "\""));
    return false;
  }
  return true;
}

Status SettingsStore::Save() {
  int result = sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (result != SQLITE_OK) {
    return Status::Fail(DatabaseError(database_, "cannot save settings file " + file_.string()));
  }
  return Status::Ok();
}

}  // namespace platform

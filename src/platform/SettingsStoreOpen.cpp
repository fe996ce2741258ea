// Opening the settings file: the integrity and schema checks, the read of
// every row, and setting a damaged file aside.
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <optional>

#include "platform/FileUtil.h"
#include "platform/PlatformLog.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteStatement.h"

namespace platform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kColumns = "SELECT group_concat(name, ',') FROM pragma_table_info('settings')";

// Whether a failure says the bytes at hand are no usable settings file, as
// opposed to a machine that cannot open, lock or write it just now: only the
// former may be set aside, or a full disk would cost the player every setting.
bool MeansDamaged(int extendedCode, const std::filesystem::path& file) {
  switch (extendedCode & 0xff) {
    case SQLITE_READONLY:
      // A file the system lets us write that still refuses writes says so in
      // its own header; a read-only disk or folder is the machine's state.
      return extendedCode == SQLITE_READONLY && ::access(file.c_str(), W_OK) == 0;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return false;
    case SQLITE_IOERR:
      // A page that cannot be read back is damage; failing to write, lock or
      // map the shared index is the machine's state.
      return extendedCode == SQLITE_IOERR_READ || extendedCode == SQLITE_IOERR_SHORT_READ;
    default:
      return true;
  }
}

// The first line of the integrity check: "ok" for a sound file.
std::optional<std::string> QuickCheck(sqlite3* database) {
  SqliteStatement check(database, "PRAGMA quick_check(1)");
  if (!check.Prepared() || sqlite3_step(check.Get()) != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
  return std::string(text != nullptr ? text : "");
}

// Renames the file and its write-ahead log to "<name>.damaged" and
// "<name>.damaged-wal", the names under which SQLite reads them together,
// replacing an older pair; the shared index is rebuilt from the log anyway.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  auto aside = MoveAside(file);
  if (!aside) return std::nullopt;
  auto log = file;
  log += "-wal";
  auto asideLog = *aside;
  asideLog += "-wal";
  std::error_code ignored;
  std::filesystem::remove(asideLog, ignored);
  std::filesystem::rename(log, asideLog, ignored);
  auto index = file;
  index += "-shm";
  std::filesystem::remove(index, ignored);
  return aside;
}

}  // namespace

struct SettingsStore::Loaded {
  sqlite3* database = nullptr;
  ValueMap values;
  bool damaged = false;
  std::string error;
};

Result<std::unique_ptr<SettingsStore>> SettingsStore::Open(const std::filesystem::path& file) {
  using R = Result<std::unique_ptr<SettingsStore>>;
  if (Status folder = EnsureParentFolder(file); !folder) {
    return R::Fail(folder.Error());
  }
  Loaded loaded = Load(file);
  if (loaded.damaged) {
    // A damaged file must not stop the game from starting: it is kept aside for a
    // look and the preferences start again from their defaults.
    const auto aside = SetAside(file);
    if (!aside) return R::Fail(loaded.error + "; it cannot be set aside either");
    LogError(loaded.error + "; kept as " + aside->string() + ", starting with default settings");
    loaded = Load(file);
  }
  if (loaded.database == nullptr) {
    return R::Fail(loaded.error);
  }
  return R::Ok(std::unique_ptr<SettingsStore>(new SettingsStore(loaded.database, file, std::move(loaded.values))));
}

SettingsStore::Loaded SettingsStore::Load(const std::filesystem::path& file) {
  Loaded loaded;
  const std::string name = "settings file " + file.string();
  std::error_code error;
  if (std::filesystem::is_directory(file, error)) {
    loaded.damaged = true;
    loaded.error = name + " is a folder";
    return loaded;
  }
  int code = sqlite3_open_v2(file.c_str(), &loaded.database,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Every failure below ends here: the reason, whether it means damage, and no
  // connection left open.
  auto fail = [&](std::string what) -> Loaded {
    const int extended = code != SQLITE_OK ? code : sqlite3_extended_errcode(loaded.database);
    loaded.damaged = MeansDamaged(extended, file);
    loaded.error = name + ": " + what;
    // "disk I/O error" says less than the system's own reason (a full disk,
    // a read-only folder).
    if (const int systemError = loaded.database ? sqlite3_system_errno(loaded.database) : 0; systemError != 0) {
      loaded.error += " (" + std::string(std::strerror(systemError)) + ")";
    }
    sqlite3_close_v2(loaded.database);
    loaded.database = nullptr;
    loaded.values.clear();
    return std::move(loaded);
  };
  if (code != SQLITE_OK) return fail(std::string("cannot open: ") + sqlite3_errstr(code));
  sqlite3_extended_result_codes(loaded.database, 1);
  // WAL with NORMAL sync: a commit survives a crash of the program and a power loss
  // keeps the file consistent; no frame waits for a disk flush on every change.
  sqlite3_busy_timeout(loaded.database, 200);
  std::string message;
  if (!ExecutePlain(loaded.database, "PRAGMA journal_mode=WAL", message) ||
      !ExecutePlain(loaded.database, "PRAGMA synchronous=NORMAL", message)) {
    return fail("cannot prepare: " + message);
  }
  const std::optional<std::string> check = QuickCheck(loaded.database);
  if (!check) return fail(DatabaseError(loaded.database, "cannot check"));
  if (*check != "ok") {
    code = SQLITE_CORRUPT;
    return fail("fails its integrity check: " + *check);
  }
  // A file that reads but takes no write would lose every later change: from
  // its own header it is damage, from a write-protected file the machine's state.
  if (sqlite3_db_readonly(loaded.database, "main") == 1) {
    code = SQLITE_READONLY;
    return fail("takes no writes");
  }
  if (!ExecutePlain(loaded.database, kCreateTable, message)) return fail("cannot prepare: " + message);
  // A table of another program's making would take no write of ours, or read
  // its rows as settings.
  {
    SqliteStatement columns(loaded.database, kColumns);
    const bool read = columns.Prepared() && sqlite3_step(columns.Get()) == SQLITE_ROW;
    const auto* text = read ? reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 0)) : nullptr;
    if (!read) return fail(DatabaseError(loaded.database, "cannot read its schema"));
    if (text == nullptr || std::string_view(text) != "key,value") {
      code = SQLITE_MISMATCH;
      return fail(std::string("holds a settings table of another form (") + (text ? text : "") + ")");
    }
  }
  for (const char* sql : {kUpsert, kDelete, kSelectAll}) {
    if (!SqliteStatement(loaded.database, sql).Prepared()) {
      return fail(DatabaseError(loaded.database, "holds a settings table of another form"));
    }
  }
  code = ReadRows(loaded.database, file, loaded.values);
  if (code != SQLITE_DONE) {
    return fail(std::string("cannot read every setting: ") + sqlite3_errstr(code));
  }
  return loaded;
}

int SettingsStore::ReadRows(sqlite3* database, const std::filesystem::path& file, ValueMap& values) {
  SqliteStatement select(database, kSelectAll);
  if (!select.Prepared()) return sqlite3_extended_errcode(database);
  sqlite3_stmt* row = select.Get();
  int result = SQLITE_ROW;
  // Only the end of the rows ends the read: a row that cannot be read is damage,
  // never the quiet end of the settings.
  while ((result = sqlite3_step(row)) == SQLITE_ROW) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      LogWarning("settings file " + file.string() + ": a key that is not text, skipped");
      continue;
    }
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
  return result == SQLITE_DONE ? SQLITE_DONE : sqlite3_extended_errcode(database);
}

}  // namespace platform

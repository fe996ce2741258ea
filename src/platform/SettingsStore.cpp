/*
 * Serves preferences from a map in memory and writes changes through to an SQLite table. Getters
 * look only at the map, while setters go through Write, which runs the upsert and then updates the
 * map whether or not the file took the change. Keys whose upsert failed are remembered in a set,
 * so that an equal value is not mistaken for one already stored. Save only checkpoints the log.
 */
#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>

#include "platform/PlatformLog.h"
#include "platform/SqliteStatement.h"

namespace platform {

// Takes over the connection, which the destructor closes. The values must already match the file's
// rows, since no getter queries the database.
SettingsStore::SettingsStore(sqlite3* database, std::filesystem::path file, ValueMap values)
    : database_(database), file_(std::move(file)), values_(std::move(values)) {}

SettingsStore::~SettingsStore() { sqlite3_close_v2(database_); }

const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  // get_if gives null for another kind, so a stored float 2.0 read here yields the default, not 2.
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

// True for a value of whatever kind, so GetInt may still return its default for a key that is
// present.
bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<SettingsStore::Kind> SettingsStore::KindOf(std::string_view key) const {
  const Value* value = Find(key);
  if (value == nullptr) return std::nullopt;
  if (std::holds_alternative<int>(*value)) return Kind::Int;
  if (std::holds_alternative<float>(*value)) return Kind::Float;
  return Kind::Text;
}

bool SettingsStore::MoveKey(std::string_view from, std::string_view to) {
  const Value* value = Find(from);
  if (value == nullptr) return false;
  // Without this exit, the delete below would remove the very value being moved.
  if (from == to) return true;
  // Written at its new key first: a failure between the two writes leaves a
  // copy, never no value at all.
  Value moved = *value;
  return Write(to, std::move(moved)) && DeleteKey(from);
}

bool SettingsStore::SetInt(std::string_view key, int value) { return Write(key, value); }

bool SettingsStore::SetFloat(std::string_view key, float value) { return Write(key, value); }

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, std::string(value));
}

// Variants compare equal only when their kinds match too: setting float 1.0 over integer 1 is a
// change and reaches the file.
bool SettingsStore::Write(std::string_view key, Value value) {
  auto found = values_.find(key);
  // The file holds it already: a login that marks a thousand pieces seen
  // writes only what changed.
  if (found != values_.end() && found->second == value && !unwritten_.contains(key)) return true;
  const bool written = Execute(kUpsert, key, &value);
  if (written) {
    if (auto failed = unwritten_.find(key); failed != unwritten_.end()) unwritten_.erase(failed);
  } else {
    unwritten_.emplace(key);
  }
  // The iterator from the top is still good here, because Execute never touches the map.
  if (found != values_.end()) {
    found->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  return written;
}

bool SettingsStore::DeleteKey(std::string_view key) {
  bool written = Execute(kDelete, key, nullptr);
  // The key leaves the map even when the delete failed; its row is then still in the file for the
  // next Open to read.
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

// Runs one statement with the key as parameter 1 and, unless value is null as for a delete, the
// value as parameter 2. Each step runs only if the result so far is SQLITE_OK, so a failed prepare
// or bind falls through to the single log call.
bool SettingsStore::Execute(const char* sql, std::string_view key, const Value* value) {
  SqliteStatement statement(database_, sql);
  int result = statement.Prepared() ? BindText(statement.Get(), 1, key) : SQLITE_ERROR;
  if (result == SQLITE_OK && value != nullptr) {
    if (const int* number = std::get_if<int>(value)) {
      result = sqlite3_bind_int(statement.Get(), 2, *number);
    } else if (const float* real = std::get_if<float>(value)) {
      // SQLite keeps a NaN as NULL, which reads back as no value at all: it
      // cannot be written, and saying otherwise would lose it unseen.
      result = std::isnan(*real) ? SQLITE_MISMATCH : sqlite3_bind_double(statement.Get(), 2, *real);
    } else {
      result = BindText(statement.Get(), 2, std::get<std::string>(*value));
    }
  }
  if (result == SQLITE_OK) {
    // A statement that returns no rows finishes with SQLITE_DONE, also when a delete matched
    // nothing, so deleting a missing key succeeds.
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
  // Passive mode copies what it can without waiting for other readers or writers.
  int result = sqlite3_wal_checkpoint_v2(database_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (result != SQLITE_OK) {
    return Status::Fail(DatabaseError(database_, "cannot save settings file " + file_.string()));
  }
  return Status::Ok();
}

}  // namespace platform

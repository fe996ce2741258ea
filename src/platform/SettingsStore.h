#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "platform/Result.h"

struct sqlite3;

namespace platform {

// The device's key-value preferences: integer, float and text values by UTF-8 text
// key, with caller-given defaults for missing keys. Each key holds one kind of value;
// reading it as another kind gives the default, as a missing key does.
//
// Backed by an SQLite file (write-ahead log, every change its own transaction, values
// always bound as parameters), so a crash keeps every change made before it and never
// leaves a half-written file. Reads come from a copy held in memory. Owned by whoever
// opens it (the application, once); main thread only.
class SettingsStore {
 public:
  // Opening checks the file's integrity and reads every row. A file that is not a
  // sound settings file of this program (damaged header or pages, a foreign schema,
  // a row that cannot be read, a folder in its place) is set aside as
  // "<name>.damaged" with its log, logged, and the store starts from the defaults.
  // Fails, with the reason, only when no usable file can be had at all (the folder
  // cannot be written, the disk is full, another program holds the file).
  static Result<std::unique_ptr<SettingsStore>> Open(const std::filesystem::path& file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // The kind of value the key holds; nothing for a missing key.
  enum class Kind { Int, Float, Text };
  std::optional<Kind> KindOf(std::string_view key) const;

  // A change that cannot be written is kept for this run, logged and reported false.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  // Moves the value, whatever its kind, to another key (replacing what that
  // one held); false, with the value left where it was, when the move cannot
  // be written or the key is missing.
  bool MoveKey(std::string_view from, std::string_view to);
  bool DeleteAll();

  // Every change is already durable when its setter returns; this folds the log into
  // the main file, as before the program hands the file on or quits.
  Status Save();

  const std::filesystem::path& File() const { return file_; }

 private:
  static constexpr const char* kUpsert =
      "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
  static constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
  static constexpr const char* kDeleteAll = "DELETE FROM settings";

  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  struct Loaded;

  SettingsStore(sqlite3* database, std::filesystem::path file, ValueMap values);
  static Loaded Load(const std::filesystem::path& file);
  static int ReadRows(sqlite3* database, const std::filesystem::path& file, ValueMap& values);
  const Value* Find(std::string_view key) const;
  bool Write(std::string_view key, Value value);
  bool Execute(const char* sql, std::string_view key, const Value* value);

  sqlite3* database_;
  std::filesystem::path file_;
  ValueMap values_;
  // Keys whose last write did not reach the file: the value they hold is
  // written again even when it is asked for unchanged.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> unwritten_;
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <cstdint>
#include <vector>

#include "app/Singleton.h"
#include "data/CsvTypeRegistry.h"
#include "data/QuillData.h"
#include "data/RecordKey.h"
#include "data/RecordTable.h"

// The client's one in-memory store: every table row and every server record,
// one table per record type, keyed by each record's PrimaryKey. The store owns
// the records for the whole run and hands out plain pointers, valid until the
// record is replaced or removed; hold them within one call only. State is
// class-wide and main-thread only; worker jobs never touch it.
//
// Server-record types that must survive ResetData (a new login) declare
//   static constexpr bool kSurvivesResetData = true;
// Per-login state held outside the store is reset through AddResetHook.
class DataManager : public Singleton<DataManager> {
 public:
  // ResetStore; the store's part of a new login.
  void ResetData() override;
  // ReleaseStore, then the singleton base's release.
  void Release() override;

  // The first record of T in table order; nothing for a missing or empty table.
  template <typename T>
  [[nodiscard]] static T* Get() {
    const RecordTable* table = GetTable<T>();
    return table ? static_cast<T*>(table->First()) : nullptr;
  }

  // The record under the key; a missing table or key gives nothing, and so does
  // a key of the wrong width. Never logs.
  template <typename T>
  [[nodiscard]] static T* Get(const RecordKey& key) {
    const RecordTable* table = GetTable<T>();
    return table ? static_cast<T*>(table->Find(key)) : nullptr;
  }

  // A new list of every record of T in table order (empty when the table is);
  // nothing when T has no table.
  template <typename T>
  [[nodiscard]] static std::optional<std::vector<T*>> GetList() {
    const RecordTable* table = GetTable<T>();
    if (!table) return std::nullopt;
    std::vector<T*> list;
    list.reserve(table->Size());
    table->ForEach([&list](const RecordKey&, QuillData& record) { list.push_back(static_cast<T*>(&record)); });
    return list;
  }

  // Every record of T in table order, shared with the store (empty when T
  // has no table): a window's list of them stays whole while the store
  // replaces or removes records.
  template <typename T>
  [[nodiscard]] static std::vector<std::shared_ptr<T>> GetSharedList() {
    std::vector<std::shared_ptr<T>> list;
    const RecordTable* table = GetTable<T>();
    if (!table) return list;
    list.reserve(table->Size());
    table->ForEachShared([&list](const std::shared_ptr<QuillData>& record) {
      list.push_back(std::static_pointer_cast<T>(record));
    });
    return list;
  }

  template <typename T>
  [[nodiscard]] static const RecordTable* GetTable() {
    return FindTable(std::type_index(typeid(T)));
  }
  // Every table, in no particular order; for checks that the store as a whole
  // did or did not change.
  static void ForEachTable(const std::function<void(std::type_index type, const RecordTable& table)>& visit);

  // Stores a server record under its own type and its PrimaryKey; a record
  // already stored under that key is replaced in its place and stays readable
  // through GetReplaced. Storing the same object again is allowed. A record
  // whose dynamic type is not T, or whose key cannot be read, is refused with
  // an error log.
  template <typename T>
  static void AddOrUpdateSvrData(std::shared_ptr<T> record) {
    static_assert(std::is_base_of_v<QuillData, T>, "stored records derive from QuillData");
    constexpr bool survives = [] {
      if constexpr (requires { T::kSurvivesResetData; }) {
        return T::kSurvivesResetData;
      } else {
        return false;
      }
    }();
    AddOrUpdate(std::type_index(typeid(T)), std::move(record), survives);
  }

  // The record the last replacement under the key pushed out, for before/after
  // comparisons; nothing when the key was never replaced since it was added.
  template <typename T>
  [[nodiscard]] static T* GetReplaced(const RecordKey& key) {
    const RecordTable* table = GetTable<T>();
    return table ? static_cast<T*>(table->Replaced(key)) : nullptr;
  }

  template <typename T>
  static bool Remove(const RecordKey& key) {
    return RemoveRecord(std::type_index(typeid(T)), key);
  }

  // Drops T's table; a later Get gives nothing and GetList nothing (not empty).
  template <typename T>
  static bool RemoveTable() {
    return RemoveTable(std::type_index(typeid(T)));
  }
  static bool RemoveTable(std::type_index type);

  // Takes the lines of one table file (headers included) for the table of
  // the row type the name maps to; unknown names are ignored. The rows are
  // built and merged, files in the order they came, when the table is first
  // looked at (any read, change or removal of it), and what they log (a bad
  // row, a repeated id) is logged then.
  static void FillCsvData(std::string_view tableName, const std::vector<std::string>& lines);
  static void FillCsvData(std::string_view tableName, std::span<const std::string_view> lines);
  // The same for a whole file's bytes with its lines, views into those
  // bytes: the bytes are kept as they are, not copied.
  static void FillCsvData(std::string_view tableName, std::vector<std::uint8_t> bytes,
                          std::vector<std::string_view> lines);
  // Parses the lines into a new table of the row type.
  [[nodiscard]] static RecordTable FillCsvData(const CsvDataType& type, const std::vector<std::string>& lines);
  [[nodiscard]] static RecordTable FillCsvData(const CsvDataType& type, std::span<const std::string_view> lines);
  [[nodiscard]] static const CsvDataType* TryFindCsvDataType(std::string_view tableName);

  // Per-login state of later subsystems (purchase bookkeeping, the offline
  // reward flag, the ranking window's cache times) registers a hook here that
  // ResetData runs after dropping the server records. A second hook under the
  // same owner name replaces the first.
  static void AddResetHook(const std::string& owner, std::function<void()> hook);
  static void RemoveResetHook(const std::string& owner);

  // Drops every table but the table rows and the record types that declare
  // kSurvivesResetData, then runs the reset hooks in registration order.
  static void ResetStore();
  // Drops every table, table rows included.
  static void ReleaseStore();

 private:
  [[nodiscard]] static const RecordTable* FindTable(std::type_index type);
  static void AddOrUpdate(std::type_index type, std::shared_ptr<QuillData> record, bool survivesReset);
  static bool RemoveRecord(std::type_index type, const RecordKey& key);
};

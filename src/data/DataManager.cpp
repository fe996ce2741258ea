#include "data/DataManager.h"

#include <exception>
#include <unordered_map>
#include <utility>

#include "app/Debuger.h"
#include "data/CsvCells.h"

namespace {

struct StoredTable {
  RecordTable table;
  bool survivesReset = false;
};

struct ResetHook {
  std::string owner;
  std::function<void()> hook;
};

std::unordered_map<std::type_index, StoredTable>& Tables() {
  static std::unordered_map<std::type_index, StoredTable> tables;
  return tables;
}

std::vector<ResetHook>& ResetHooks() {
  static std::vector<ResetHook> hooks;
  return hooks;
}

// The data lines of a table file start after its four header lines.
constexpr std::size_t kHeaderLines = 4;

}  // namespace

const RecordTable* DataManager::FindTable(std::type_index type) {
  const auto& tables = Tables();
  const auto found = tables.find(type);
  return found == tables.end() ? nullptr : &found->second.table;
}

void DataManager::ForEachTable(const std::function<void(std::type_index type, const RecordTable& table)>& visit) {
  for (const auto& [type, stored] : Tables()) visit(type, stored.table);
}

void DataManager::AddOrUpdate(std::type_index type, std::shared_ptr<QuillData> record, bool survivesReset) {
  if (!record) {
    Debuger::LogError(std::string("存储空记录被拒绝：") + type.name());
    return;
  }
  if (std::type_index(typeid(*record)) != type) {
    Debuger::LogError(std::string("记录类型不符被拒绝：") + typeid(*record).name() + " 不是 " + type.name());
    return;
  }
  std::optional<RecordKey> key;
  try {
    key = record->PrimaryKey();
  } catch (const std::exception& error) {
    Debuger::LogError(std::string("记录没有主键，未存储：") + type.name() + " " + error.what());
    return;
  }
  StoredTable& stored = Tables()[type];
  stored.survivesReset = stored.survivesReset || survivesReset;
  stored.table.Put(*key, std::move(record));
}

bool DataManager::RemoveRecord(std::type_index type, const RecordKey& key) {
  auto& tables = Tables();
  const auto found = tables.find(type);
  return found != tables.end() && found->second.table.Remove(key);
}

bool DataManager::RemoveTable(std::type_index type) { return Tables().erase(type) > 0; }

const CsvDataType* DataManager::TryFindCsvDataType(std::string_view tableName) {
  return CsvTypeRegistry::Global().Find(tableName);
}

RecordTable DataManager::FillCsvData(const CsvDataType& type, const std::vector<std::string>& lines) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  return FillCsvData(type, views);
}

RecordTable DataManager::FillCsvData(const CsvDataType& type, std::span<const std::string_view> lines) {
  RecordTable table;
  if (lines.size() <= kHeaderLines) return table;
  table.Reserve(lines.size() - kHeaderLines);
  // One set of cells for every line: its room is kept from line to line.
  CsvCells cells;
  for (std::size_t index = kHeaderLines; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    if (line.empty()) continue;
    cells.Assign(line);
    const std::string_view firstCell = cells.Raw(0);
    if (firstCell.empty()) continue;
    std::shared_ptr<QLCSVData> row;
    try {
      row = type.build(cells);
    } catch (const std::exception& error) {
      Debuger::LogError(std::string(error.what()) + "   表格 " + type.name + " 异常！定位第" + std::to_string(index) +
                        "行 id= " + std::string(firstCell));
      continue;
    }
    const int32_t id = row->Id;
    if (!table.AddIfAbsent(RecordKey::Int(id), std::move(row))) {
      Debuger::LogError(type.name + "   重复的ID = " + std::to_string(id));
    }
  }
  return table;
}

void DataManager::FillCsvData(std::string_view tableName, const std::vector<std::string>& lines) {
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  FillCsvData(tableName, views);
}

void DataManager::FillCsvData(std::string_view tableName, std::span<const std::string_view> lines) {
  const CsvDataType* type = TryFindCsvDataType(tableName);
  if (!type) return;
  RecordTable parsed = FillCsvData(*type, lines);
  auto& tables = Tables();
  const auto found = tables.find(type->type);
  if (found == tables.end()) {
    tables.emplace(type->type, StoredTable{std::move(parsed), false});
    return;
  }
  RecordTable& stored = found->second.table;
  for (auto& [key, row] : parsed.Drain()) {
    if (!stored.AddIfAbsent(key, std::move(row))) {
      Debuger::Log(std::string(tableName) + " 类型名称 " + type->name + " 重复ID " + key.ToString());
    }
  }
}

void DataManager::AddResetHook(const std::string& owner, std::function<void()> hook) {
  for (ResetHook& known : ResetHooks()) {
    if (known.owner == owner) {
      known.hook = std::move(hook);
      return;
    }
  }
  ResetHooks().push_back(ResetHook{owner, std::move(hook)});
}

void DataManager::RemoveResetHook(const std::string& owner) {
  std::erase_if(ResetHooks(), [&owner](const ResetHook& known) { return known.owner == owner; });
}

void DataManager::ResetStore() {
  const CsvTypeRegistry& registry = CsvTypeRegistry::Global();
  std::erase_if(Tables(), [&registry](const auto& entry) {
    return !registry.IsRowType(entry.first) && !entry.second.survivesReset;
  });
  // A hook may add or remove hooks; run the ones registered when the reset began.
  const std::vector<ResetHook> hooks = ResetHooks();
  for (const ResetHook& known : hooks) {
    if (!known.hook) continue;
    try {
      known.hook();
    } catch (const std::exception& error) {
      Debuger::LogError("重置数据失败 " + known.owner + "：" + error.what());
    }
  }
}

void DataManager::ReleaseStore() { Tables().clear(); }

void DataManager::ResetData() { ResetStore(); }

void DataManager::Release() {
  ReleaseStore();
  Singleton::Release();
}

#include "data/DataManager.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "app/Debuger.h"
#include "app/SingletonDefinition.h"
#include "data/CsvCells.h"

template class Singleton<DataManager>;

namespace {

// The lines of a table file handed to FillCsvData whose rows are not built
// yet: they are built, and merged in the order the files came, the first
// time anyone looks at the row type's table, so loading a table costs
// reading it and building its rows waits for its first use (a run uses a
// part of the tables, and the loading screen does not wait for the rest).
// What is built, merged and logged is what building at once gives; only the
// moment of a bad row's log line moves.
struct PendingFile {
  std::string tableName;
  const CsvDataType* type = nullptr;
  // Whether the table had no entry at all when the file came: its rows then
  // make the table, as the first file's do.
  bool first = false;
  // The bytes the lines look into: the file's own, or the lines copied
  // back to back. A moved vector keeps its buffer, so the views stay valid.
  std::vector<std::uint8_t> bytes;
  std::vector<std::string_view> lines;
};

struct StoredTable {
  RecordTable table;
  bool survivesReset = false;
  std::vector<PendingFile> pending;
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

// Builds the rows of the type's files that wait, in the order they came.
void BuildPending(std::type_index type) {
  auto& tables = Tables();
  auto found = tables.find(type);
  if (found == tables.end() || found->second.pending.empty()) return;
  // Taken out first: a row that looks at its own table meanwhile sees it as
  // it stood before the file, as when rows were built at once.
  std::vector<PendingFile> files = std::move(found->second.pending);
  found->second.pending.clear();
  for (const PendingFile& file : files) {
    RecordTable parsed = DataManager::FillCsvData(*file.type, file.lines);
    found = tables.find(type);
    if (found == tables.end()) return;
    RecordTable& stored = found->second.table;
    if (file.first) {
      stored = std::move(parsed);
      continue;
    }
    for (auto& [key, row] : parsed.Drain()) {
      if (!stored.AddIfAbsent(key, std::move(row))) {
        Debuger::Log(file.tableName + " 类型名称 " + file.type->name + " 重复ID " + key.ToString());
      }
    }
  }
}

void BuildAllPending() {
  std::vector<std::type_index> waiting;
  for (const auto& [type, stored] : Tables()) {
    if (!stored.pending.empty()) waiting.push_back(type);
  }
  for (const std::type_index& type : waiting) BuildPending(type);
}

}  // namespace

const RecordTable* DataManager::FindTable(std::type_index type) {
  BuildPending(type);
  const auto& tables = Tables();
  const auto found = tables.find(type);
  return found == tables.end() ? nullptr : &found->second.table;
}

void DataManager::ForEachTable(const std::function<void(std::type_index type, const RecordTable& table)>& visit) {
  BuildAllPending();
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
  BuildPending(type);
  StoredTable& stored = Tables()[type];
  stored.survivesReset = stored.survivesReset || survivesReset;
  stored.table.Put(*key, std::move(record));
}

bool DataManager::RemoveRecord(std::type_index type, const RecordKey& key) {
  BuildPending(type);
  auto& tables = Tables();
  const auto found = tables.find(type);
  return found != tables.end() && found->second.table.Remove(key);
}

bool DataManager::RemoveTable(std::type_index type) {
  // Built first, so what a bad row logs is logged as it would have been.
  BuildPending(type);
  return Tables().erase(type) > 0;
}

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
  if (!TryFindCsvDataType(tableName)) return;
  std::size_t size = 0;
  for (const std::string_view line : lines) size += line.size();
  std::vector<std::uint8_t> bytes(size);
  std::vector<std::string_view> copied;
  copied.reserve(lines.size());
  auto* at = reinterpret_cast<char*>(bytes.data());
  for (const std::string_view line : lines) {
    std::copy(line.begin(), line.end(), at);
    copied.emplace_back(at, line.size());
    at += line.size();
  }
  FillCsvData(tableName, std::move(bytes), std::move(copied));
}

void DataManager::FillCsvData(std::string_view tableName, std::vector<std::uint8_t> bytes,
                              std::vector<std::string_view> lines) {
  const CsvDataType* type = TryFindCsvDataType(tableName);
  if (!type) return;
  PendingFile file;
  file.tableName = std::string(tableName);
  file.type = type;
  file.bytes = std::move(bytes);
  file.lines = std::move(lines);
  auto& tables = Tables();
  auto found = tables.find(type->type);
  file.first = found == tables.end();
  if (file.first) found = tables.emplace(type->type, StoredTable{}).first;
  found->second.pending.push_back(std::move(file));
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

/*
 * Builds one shared registry on first use and finds row types by table name, several of which may
 * share a type.
 */
#include "data/CsvTypeRegistry.h"

#include "app/Debuger.h"
#include "data/tables/CsvTypeMap.h"

CsvTypeRegistry& CsvTypeRegistry::Global() {
  static CsvTypeRegistry* registry = [] {
    // Never deleted, so pointers from Find stay valid until the process ends.
    auto* created = new CsvTypeRegistry();
    RegisterCsvTypes(*created);
    return created;
  }();
  return *registry;
}

const CsvDataType* CsvTypeRegistry::Find(std::string_view tableName) const {
  const auto found = byName_.find(std::string(tableName));
  return found == byName_.end() ? nullptr : found->second;
}

const CsvDataType& CsvTypeRegistry::AddType(CsvDataType type) {
  // Registering a type again returns the first description and drops the new one.
  for (const auto& known : types_) {
    if (known->type == type.type) return *known;
  }
  rowTypes_.insert(type.type);
  types_.push_back(std::make_unique<CsvDataType>(std::move(type)));
  return *types_.back();
}

void CsvTypeRegistry::AddName(std::string_view tableName, const CsvDataType& type) {
  const auto [it, added] = byName_.emplace(std::string(tableName), &type);
  // Repeating the same pair is harmless; on a conflict the first mapping stays.
  if (!added && it->second != &type) {
    Debuger::LogError("表名 " + std::string(tableName) + " 已属于 " + it->second->name + "，不能再映射到 " + type.name);
  }
}

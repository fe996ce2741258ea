#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/CsvCells.h"
#include "data/QLCSVData.h"

// One row type of the table-name map: its identity in the store, its name as
// the loader's log lines spell it, and how to build one row from its cells.
struct CsvDataType {
  std::type_index type;
  std::string name;
  std::shared_ptr<QLCSVData> (*build)(const CsvCells& cells);
};

// The table-name map: which row type each table file holds, by the file name
// without folder and extension, matched exactly (case counts). Several names
// may share a row type; their files fill one table. The process-wide map is
// filled on first use by RegisterCsvTypes (tables/CsvTypeMap.cpp). Main thread
// only.
class CsvTypeRegistry {
 public:
  [[nodiscard]] static CsvTypeRegistry& Global();

  template <typename Row>
  void Register(std::string typeName, std::initializer_list<std::string_view> tableNames) {
    static_assert(std::is_base_of_v<QLCSVData, Row>, "table rows derive from QLCSVData");
    const CsvDataType& type = AddType(CsvDataType{
        std::type_index(typeid(Row)), std::move(typeName),
        [](const CsvCells& cells) -> std::shared_ptr<QLCSVData> { return std::make_shared<Row>(cells); }});
    for (std::string_view tableName : tableNames) AddName(tableName, type);
  }

  // The row type a table name maps to, or nothing.
  [[nodiscard]] const CsvDataType* Find(std::string_view tableName) const;
  [[nodiscard]] bool IsRowType(std::type_index type) const { return rowTypes_.contains(type); }
  [[nodiscard]] std::size_t NameCount() const { return byName_.size(); }
  [[nodiscard]] std::size_t TypeCount() const { return types_.size(); }

 private:
  const CsvDataType& AddType(CsvDataType type);
  void AddName(std::string_view tableName, const CsvDataType& type);

  // Stable addresses: the name index points into this list.
  std::vector<std::unique_ptr<CsvDataType>> types_;
  std::unordered_map<std::string, const CsvDataType*> byName_;
  std::unordered_set<std::type_index> rowTypes_;
};

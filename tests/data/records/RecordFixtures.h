#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/TaskCsvData.h"

// Table rows the record tests need, stored the way the loader stores them.
namespace record_fixtures {

inline void AddEquipRow(int32_t id, int32_t position, int32_t suitId) {
  const std::string line = std::to_string(id) + ",piece,icon,10,1," + std::to_string(position) + ",3,,,,,,,,0,," +
                           std::to_string(suitId);
  DataManager::AddOrUpdateSvrData(std::make_shared<EquipCsvData>(CsvCells::Split(line)));
}

// items is a reward string, "" for none.
inline void AddTaskRow(int32_t id, int32_t taskType, const std::string& items) {
  const std::string line = std::to_string(id) + "," + std::to_string(taskType) + ",1,1,,1,0," + items + ",d,n,0,a";
  DataManager::AddOrUpdateSvrData(std::make_shared<TaskCsvData>(CsvCells::Split(line)));
}

}  // namespace record_fixtures

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "data/CsvCells.h"
#include "data/DataManager.h"

namespace testsupport {

// Builds a table row of type Row from one line of cells, as the table loader
// would, and puts it into the store; returns the stored row.
template <typename Row>
const Row* AddRow(const std::string& line) {
  auto row = std::make_shared<Row>(CsvCells::Split(line));
  const Row* stored = row.get();
  DataManager::AddOrUpdateSvrData(std::move(row));
  return stored;
}

}  // namespace testsupport

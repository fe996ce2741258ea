#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/DataManager.h"

namespace stagetest {

// Loads tables of the sample world (resources/tables/<name>.csv) into the
// store through the real table loader.
inline void LoadSampleTables(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const std::filesystem::path file = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "tables" /
                                       (std::string(name) + ".csv");
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    DataManager::FillCsvData(name, lines);
  }
}

// A table from CSV lines after its four header lines.
inline void Table(const std::string& name, std::vector<std::string> lines) {
  DataManager::FillCsvData(name, std::move(lines));
}

}  // namespace stagetest

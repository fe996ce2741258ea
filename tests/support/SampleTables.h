#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/DataManager.h"

namespace testsupport {

// Loads one table of the sample world (resources/tables/<name>.csv) into the
// store through the real table loader.
inline void LoadSampleTable(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "tables" / (name + ".csv");
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_FALSE(lines.empty()) << name;
  DataManager::FillCsvData(name, lines);
}

inline void LoadSampleTables(std::initializer_list<const char*> names) {
  for (const char* name : names) LoadSampleTable(name);
}

// Every table of the sample world.
inline void LoadWholeSampleWorld() {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "tables")) {
    if (entry.path().extension() == ".csv") LoadSampleTable(entry.path().stem().string());
  }
}

}  // namespace testsupport

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "support/SampleTables.h"

namespace stagetest {

using testsupport::LoadSampleTables;

// A table from CSV lines after its four header lines.
inline void Table(const std::string& name, std::vector<std::string> lines) {
  DataManager::FillCsvData(name, std::move(lines));
}

}  // namespace stagetest

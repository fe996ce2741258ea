#pragma once

#include <string>

#include "data/QLCSVData.h"

// One UI text in the three languages, keyed by its text id. Localization reads
// these rows; the boot loads them from "textConfig.cb" before anything else.
class SysZhCNCsvData : public QLCSVData {
 public:
  explicit SysZhCNCsvData(const CsvCells& cells);

  std::string ZhCN;
  std::string ZhHant;
  std::string English;
};

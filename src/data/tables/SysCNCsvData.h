/*
 * Row type whose constructor reads an integer id and two strings.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/QLCSVData.h"

// One help text.
class SysCNCsvData : public QLCSVData {
 public:
  explicit SysCNCsvData(const CsvCells& cells);

  std::string Title;
  std::string Content;
};

#pragma once

#include <string>
#include <vector>

#include "data/QLCSVData.h"

// One question of the anti-bot question check and its four answers.
class QuestionCsvData : public QLCSVData {
 public:
  explicit QuestionCsvData(const CsvCells& cells);

  std::string question;
  // Columns 2 to 5 in column order; the first is the right one.
  std::vector<std::string> answer;
};

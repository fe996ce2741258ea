/*
 * Reads a question and gathers the next four cells as answers.
 */
#include "data/tables/QuestionCsvData.h"

QuestionCsvData::QuestionCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  question = cells.Text(1);
  answer = {cells.Text(2), cells.Text(3), cells.Text(4), cells.Text(5)};
}

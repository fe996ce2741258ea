/*
 * Builds an error row; Content is a text id, not the message.
 */
#include "data/tables/ErrorCodeCsvData.h"

ErrorCodeCsvData::ErrorCodeCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Content = cells.Int(1);
  desc = cells.Text(2);
}

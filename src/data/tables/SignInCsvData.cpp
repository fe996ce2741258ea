/*
 * Reads one sign-in day's text and reward from three cells.
 */
#include "data/tables/SignInCsvData.h"

SignInCsvData::SignInCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Desc = cells.Text(1);
  Item = cells.BarList(2);
}

/*
 * Reads one catch event by position: result texts first, then the weights, then the quality rates
 * and drops as group lists.
 */
#include "data/tables/PetEventCsvData.h"

PetEventCsvData::PetEventCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  resulttxt1 = cells.Text(1);
  resulttxt2 = cells.Text(2);
  resulttxt3 = cells.Text(3);
  baseweightl = cells.OptionalInt(4);
  Increaseweight = cells.OptionalInt(5);
  droptype = cells.OptionalInt(6);
  qualityrate = cells.GroupList(7);
  drop1 = cells.GroupList(8);
  drop2 = cells.GroupList(9);
  drop3 = cells.GroupList(10);
}

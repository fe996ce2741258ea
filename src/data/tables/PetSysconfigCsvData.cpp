/*
 * Reads the pet system limits from twelve consecutive cells; for both time and loyalty the maximum
 * comes before the minimum.
 */
#include "data/tables/PetSysconfigCsvData.h"

PetSysconfigCsvData::PetSysconfigCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  sysunlock = cells.Int(1);
  adventureunlock = cells.Int(2);
  maxtime = cells.Int(3);
  mintime = cells.Int(4);
  catchtime = cells.Int(5);
  defaultloyalty = cells.Int(6);
  maxlevel = cells.Int(7);
  maxgrowthvalue = cells.Int(8);
  maxloyalty = cells.Int(9);
  minloyalty = cells.Int(10);
  starmax = cells.Int(11);
}

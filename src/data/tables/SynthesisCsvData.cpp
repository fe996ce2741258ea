/*
 * Fills a recipe from fixed column positions; material takes six columns, so cost resumes at 11,
 * not 6.
 */
#include "data/tables/SynthesisCsvData.h"

#include "data/tables/JoinedCostCells.h"

SynthesisCsvData::SynthesisCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  unlocklv = cells.OptionalInt(1);
  unlockstage = cells.OptionalInt(2);
  Type = cells.Int(3);
  resultId = cells.Int(4);
  material = JoinedCostCells::Read(cells, 5, 10);
  cost = cells.BarList(11);
}

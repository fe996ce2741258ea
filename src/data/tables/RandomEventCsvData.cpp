/*
 * Reads one random event by fixed column position.
 */
#include "data/tables/RandomEventCsvData.h"

RandomEventCsvData::RandomEventCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Type = cells.Int(1);
  Level = cells.OptionalInt(2);
  Cost = cells.BarList(3);
  Name = cells.Text(4);
  Resource = cells.Text(5);
  Icon = cells.Text(6);
  Skill = cells.BarList(7);
  Exp = cells.OptionalInt(8);
  Coin = cells.OptionalInt(9);
  // Columns 10 to 15 are not read; the monster id sits in column 16.
  monsterID = cells.OptionalInt(16);
}

/*
 * Reads one pet template by position, then gathers fields already filled into two lists.
 */
#include "data/tables/PetCsvData.h"

PetCsvData::PetCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  resource = cells.Text(2);
  icon = cells.Text(3);
  quality = cells.OptionalInt(4);
  SetBattleStats(cells.AttributePairs(5));
  skillID = {cells.OptionalInt(6), cells.OptionalInt(7), cells.OptionalInt(8)};
  activeweight = cells.IntList(9);
  explorestrength = cells.OptionalInt(10);
  exploregold = cells.OptionalInt(11);
  exploreitem = cells.OptionalInt(12);
  explorediamond = cells.OptionalInt(13);
  // Must come after SetBattleStats, which supplies these statistics; the list holds copies, so
  // later changes to the fields do not reach it.
  AttriVal = {Hp, Atk, Def, Hit, Doge, Crit, Critdamage, Debuffresist};
  ExploreAtt = {explorestrength, exploregold, exploreitem, explorediamond};
}

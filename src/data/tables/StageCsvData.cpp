/*
 * Reads one stage by fixed column position; every kind of stage goes through this same layout,
 * whatever its Type.
 */
#include "data/tables/StageCsvData.h"

StageCsvData::StageCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  background = cells.Text(1);
  Icon = cells.Text(2);
  Type = cells.OptionalInt(3);
  chapter = cells.Int(4);
  stage = cells.Int(5);
  nextStage = cells.OptionalInt(6);
  chaptername = cells.Text(7);
  monster = cells.IntList(8);
  level = cells.OptionalInt(9);
  gold = cells.Int(10);
  exp = cells.Int(11);
  clearbonus = cells.GroupList(12);
  unchangeddrop = cells.GroupList(13);
  // The six changed drop lists stay apart, one per column from 14 to 19.
  changeddrop1 = cells.GroupList(14);
  changeddrop2 = cells.GroupList(15);
  changeddrop3 = cells.GroupList(16);
  changeddrop4 = cells.GroupList(17);
  changeddrop5 = cells.GroupList(18);
  changeddrop6 = cells.GroupList(19);
  secretmonster = cells.GroupList(20);
  cost = cells.BarList(21);
  droppreview = cells.IntList(22);
  // Columns 23 and 24 are not read, so the unlock stage is taken from 25.
  unlockstage = cells.OptionalInt(25);
  entrylevel = cells.BarList(26);
  resetcost = cells.OptionalInt(27);
}

/*
 * Fills one VIP level from columns 0 to 17, one field per column.
 */
#include "data/tables/VipCsvData.h"

VipCsvData::VipCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Icon = cells.Text(1);
  Desc = cells.Text(2);
  vipExp = cells.Int(3);
  exprate = cells.Int(4);
  droprate = cells.Int(5);
  moneyrate = cells.Int(6);
  ShopTimes = cells.Int(7);
  AdvenConTimes = cells.Int(8);
  DungeonTimes = cells.Int(9);
  PetCatch = cells.Int(10);
  BattleSpeed = cells.Int(11);
  AdvenReborn = cells.Int(12);
  TowerRebron = cells.Int(13);
  signinrate = cells.Int(14);
  // The groups all sit in this one cell, so the next field is simply column 16.
  vipGift = cells.GroupList(15);
  godslainbuytimel = cells.Int(16);
  treasurebag = cells.Int(17);
}

/*
 * Copies an item message into a record and looks its table row up once, leaving ItemCsv null when
 * there is none.
 */
#include "data/records/ItemSvrData.h"

#include "data/DataManager.h"
#include "data/tables/ItemCsvData.h"
#include "proto/client/Item.pb.h"

ItemSvrData ItemSvrData::FromItem(const com::halcyon::protomsg::ItemPB& item) {
  ItemSvrData data;
  data.Id = item.id();
  data.CsvId = item.csvid();
  data.ItemCsv = DataManager::Get<ItemCsvData>(data.CsvId);
  data.Count = static_cast<int32_t>(item.count());
  data.islock = item.lock();
  return data;
}

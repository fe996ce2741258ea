#pragma once

#include <cstdint>

#include "data/QuillData.h"

class ItemCsvData;

namespace com::halcyon::protomsg {
class ItemPB;
}

// One owned item stack, keyed by its unique stack id. Main thread only.
class ItemSvrData : public QuillData {
 public:
  int32_t Id = 0;
  int32_t CsvId = 0;
  // Absent when the item table has no row for CsvId.
  const ItemCsvData* ItemCsv = nullptr;
  int32_t Count = 0;
  bool islock = false;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // The count keeps the low 32 bits of the message's 64-bit count.
  [[nodiscard]] static ItemSvrData FromItem(const com::halcyon::protomsg::ItemPB& item);
};

#pragma once

#include <cstdint>

#include "data/QuillData.h"

class SkinCsvData;

// One owned skin. SkinCsv is the row of this skin at its level, looked up by
// the filling listener. Main thread only.
class SkinSvrData : public QuillData {
 public:
  int32_t Id = 0;
  const SkinCsvData* SkinCsv = nullptr;
  int32_t Level = 0;
  bool isWear = false;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }
};

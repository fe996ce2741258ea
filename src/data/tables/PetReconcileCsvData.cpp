#include "data/tables/PetReconcileCsvData.h"

#include <cmath>

#include "data/DataParseError.h"

PetReconcileCsvData::PetReconcileCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Star = cells.Int(1);
  Exp = cells.Int(2);
  Cost = cells.BarList(3);
  // Single precision on purpose: 0.35f * 100 rounds to exactly 35.0f, so the
  // cut gives 35 where double arithmetic would give 34.
  const float hundredths = cells.Float(4) * 100.0f;
  // Converting a value outside the 32-bit range is undefined; refuse the row.
  if (!std::isfinite(hundredths) || hundredths >= 2147483648.0f || hundredths < -2147483648.0f) {
    throw DataParseError("第4列 比例超出范围");
  }
  Ratio = static_cast<int32_t>(hundredths);
}

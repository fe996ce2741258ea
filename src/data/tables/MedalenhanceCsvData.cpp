/*
 * Loads one medal level and presents its effect slots as a list. The constructor stores four type
 * and value pairs from columns 3 to 10, and effectVal() builds a fresh list from them on each
 * call.
 */
#include "data/tables/MedalenhanceCsvData.h"

#include "data/tables/JoinedCostCells.h"

MedalenhanceCsvData::MedalenhanceCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  equipid = cells.Int(1);
  level = cells.OptionalInt(2);
  effecttype1 = cells.OptionalInt(3);
  effectval1 = cells.OptionalInt(4);
  effecttype2 = cells.OptionalInt(5);
  effectval2 = cells.OptionalInt(6);
  effecttype3 = cells.OptionalInt(7);
  effectval3 = cells.OptionalInt(8);
  effecttype4 = cells.OptionalInt(9);
  effectval4 = cells.OptionalInt(10);
  cost = JoinedCostCells::Read(cells, 11, 15);
}

std::vector<std::pair<int32_t, int32_t>> MedalenhanceCsvData::effectVal() const {
  std::vector<std::pair<int32_t, int32_t>> effects;
  // Slots are walked 1 to 4, so types 5, 0, 7, 0 give two pairs, those of slots 1 and 3.
  for (const auto& [type, value] : {std::pair{effecttype1, effectval1}, std::pair{effecttype2, effectval2},
                                    std::pair{effecttype3, effectval3}, std::pair{effecttype4, effectval4}}) {
    if (type > 0) effects.emplace_back(type, value);
  }
  return effects;
}

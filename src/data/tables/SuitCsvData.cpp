/*
 * Parses a suit row of variable length into piece counts with their attributes and looks them up
 * by count; the constructor uses that same lookup to keep counts unique.
 */
#include "data/tables/SuitCsvData.h"

#include "data/DataParseError.h"

SuitCsvData::SuitCsvData(const CsvCells& cells) {
  Id = cells.Int(0);
  Name = cells.Text(1);
  // Pair k sits in columns 2k and 2k + 1; a trailing odd cell belongs to no pair.
  for (std::size_t k = 1; k < cells.Count() / 2; ++k) {
    // With 7 cells k takes 1 and 2, reading columns 2 to 5; column 6 is left over.
    const std::size_t attributeColumn = 2 * k;
    const std::size_t countColumn = attributeColumn + 1;
    // A half-filled pair is skipped like an empty one, without an error.
    if (cells.Raw(attributeColumn).empty() || cells.Raw(countColumn).empty()) continue;
    const std::vector<int32_t> attribute = cells.BarList(attributeColumn);
    if (attribute.size() < 2) {
      throw DataParseError("第" + std::to_string(attributeColumn) + "列 套装属性缺少数值");
    }
    const int32_t count = cells.Int(countColumn);
    if (FindActiveAttri(count) != nullptr) {
      throw DataParseError("第" + std::to_string(countColumn) + "列 套装件数重复 " + std::to_string(count));
    }
    dicActiveAttri.emplace_back(count, ActiveAttri{attribute[0], attribute[1]});
  }
}

// Scans for an exact match: with counts 2 and 4, asking for 3 gives null. The pointer refers into
// dicActiveAttri, so it must not outlive the row or a change to that list.
const SuitCsvData::ActiveAttri* SuitCsvData::FindActiveAttri(int32_t pieceCount) const {
  for (const auto& [count, attri] : dicActiveAttri) {
    if (count == pieceCount) return &attri;
  }
  return nullptr;
}

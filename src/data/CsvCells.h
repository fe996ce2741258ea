#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The cells of one table line, as a row type's constructor reads them. Every
// accessor names its column (counted from 0) and throws DataParseError when
// the cell is missing or does not read as its kind; the message says which
// column, and ends up in the loader's log line for the dropped row. Views into
// the line: a CsvCells lives only while its row is being built.
class CsvCells {
 public:
  CsvCells() = default;
  explicit CsvCells(std::vector<std::string_view> cells) : cells_(std::move(cells)) {}

  // Splits one line at every ","; no quoting, blanks belong to the cell.
  [[nodiscard]] static CsvCells Split(std::string_view line);
  // The same into these cells, keeping their room (a loader's lines).
  void Assign(std::string_view line);

  [[nodiscard]] std::size_t Count() const { return cells_.size(); }
  // For the columns a row type reads only when the line is long enough.
  [[nodiscard]] bool Has(std::size_t column) const { return column < cells_.size(); }
  [[nodiscard]] std::string_view Raw(std::size_t column) const;

  [[nodiscard]] int32_t Int(std::size_t column) const;
  // Empty gives 0.
  [[nodiscard]] int32_t OptionalInt(std::size_t column) const;
  [[nodiscard]] int64_t Long(std::size_t column) const;
  [[nodiscard]] int64_t OptionalLong(std::size_t column) const;
  [[nodiscard]] float Float(std::size_t column) const;
  [[nodiscard]] float OptionalFloat(std::size_t column) const;
  [[nodiscard]] std::string Text(std::size_t column) const { return std::string(Raw(column)); }

  // ";"-list, bar list and group lists (DataHelper's cell parsers).
  [[nodiscard]] std::vector<int32_t> IntList(std::size_t column) const;
  [[nodiscard]] std::vector<int32_t> BarList(std::size_t column) const;
  [[nodiscard]] std::vector<std::vector<int32_t>> GroupList(std::size_t column) const;
  [[nodiscard]] std::vector<std::vector<int64_t>> LongGroupList(std::size_t column) const;

  // Attribute-pair cell: groups of attribute id and value. Element i holds the
  // value of attribute id i + 1 (Hp, Atk, Def, Hit, Doge, Crit, Critdamage,
  // Debuffresist); other ids are ignored, a repeated id keeps the later value,
  // and a group that is empty or has fewer than two numbers is an error.
  using Attributes = std::array<int32_t, 8>;
  using LongAttributes = std::array<int64_t, 8>;
  [[nodiscard]] Attributes AttributePairs(std::size_t column) const;
  [[nodiscard]] LongAttributes LongAttributePairs(std::size_t column) const;

 private:
  template <typename Result, typename Parse>
  Result ReadColumn(std::size_t column, Parse parse) const;

  std::vector<std::string_view> cells_;
};

#pragma once

#include <cstdint>
#include <string>

#include "features/equipment/AttributeValueRules.h"

class BuffCsvData;
class BuffSvrData;

// The buff window's texts apart from its controls: the attribute line of a
// buff and how long it still runs. Stateless; any thread (the attribute
// names come from the loaded tables).
namespace BuffRules {

// The buff window's own percentages: 9 to 34 (23 among them), 36, 37, 40,
// 41, 43 and 44.
inline constexpr AttributeValueRules::PercentIds kBuffPercent =
    AttributeValueRules::PercentIds::Range(9, 34, {}, {36, 37, 40, 41, 43, 44});

struct Line {
  std::string title;
  std::string value;
};

// The attribute's name and "：" with the bonus; both empty when the buff's
// attribute has no row.
[[nodiscard]] Line AttributeLine(const BuffCsvData& buff);
// Monsters left while the buff counts fights, else its end as a local date
// and time.
[[nodiscard]] Line DurationLine(const BuffSvrData& buff);

}  // namespace BuffRules

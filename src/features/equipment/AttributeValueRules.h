#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

// How an attribute's stored value reads on a panel. Percentages are stored in
// hundredths of a percent; which attribute ids are percentages is a matter of
// each panel (the panels grew their lists apart and players know them so), so
// the one formatting function takes the panel's own set. Stateless; any thread.
namespace AttributeValueRules {

// A set of attribute ids, fixed at compile time. Ids outside 0 to 63 are never
// in a set: no attribute above 45 is a percentage on any panel.
class PercentIds {
 public:
  constexpr PercentIds(std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids) Add(id);
  }
  // first to last, both included, except the listed ids, plus the extra ones.
  static constexpr PercentIds Range(int32_t first, int32_t last, std::initializer_list<int32_t> except,
                                    std::initializer_list<int32_t> extra) {
    PercentIds ids{};
    for (int32_t id = first; id <= last; ++id) ids.Add(id);
    for (const int32_t id : except) ids.Drop(id);
    for (const int32_t id : extra) ids.Add(id);
    return ids;
  }

  [[nodiscard]] constexpr bool Contains(int32_t id) const { return InRange(id) && (mask_ >> id & 1U) != 0; }

 private:
  static constexpr bool InRange(int32_t id) { return id >= 0 && id < 64; }
  constexpr void Add(int32_t id) {
    if (InRange(id)) mask_ |= uint64_t{1} << id;
  }
  constexpr void Drop(int32_t id) {
    if (InRange(id)) mask_ &= ~(uint64_t{1} << id);
  }

  uint64_t mask_ = 0;
};

// The attribute line's own set, used by the equipment detail panel and every
// panel that shows its lines without a list of its own: 9 to 34 but 23, and
// 36, 37, 40, 41, 43, 44.
inline constexpr PercentIds kAttributeLinePercent = PercentIds::Range(9, 34, {23}, {36, 37, 40, 41, 43, 44});
// The medal level-up and artifact panels' set: 9 to 34 with 23, and 36, 37,
// 40, 41.
inline constexpr PercentIds kUpgradePanelPercent = PercentIds::Range(9, 34, {}, {36, 37, 40, 41});

// A percentage reads value / 100 in single precision in its shortest general
// form with "%" ("12.5%", "10%", "0.05%"); any other value its whole digits.
[[nodiscard]] std::string ValueText(int32_t attriId, int32_t value, const PercentIds& percent);

}  // namespace AttributeValueRules

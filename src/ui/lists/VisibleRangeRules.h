#pragma once

#include <vector>

// The arithmetic that finds which items of a virtualised list lie in a
// window (the list's box, or its mask's) without testing every item: the
// items' extents along one axis, in item order, run one way (a column
// downwards, a row to the right, a grid row by row), so the items that
// overlap the window are one run of indexes, found by binary search.
namespace VisibleRangeRules {

// An item's extent along the axis.
struct Span {
  float min = 0;
  float max = 0;
};

// How the extents run with the index: both ends never decreasing, both
// never increasing (equal extents are both), or neither.
enum class Order { Ascending, Descending, Unordered };
[[nodiscard]] Order OrderOf(const std::vector<Span>& spans);

// The items [first, last) whose extent overlaps [low, high]; touching counts
// as overlapping. spans must run in the order given (not Unordered).
struct Range {
  int first = 0;
  int last = 0;
  [[nodiscard]] bool Contains(int index) const { return index >= first && index < last; }
};
[[nodiscard]] Range Overlapping(const std::vector<Span>& spans, Order order, float low, float high);

}  // namespace VisibleRangeRules

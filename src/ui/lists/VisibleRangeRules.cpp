#include "ui/lists/VisibleRangeRules.h"

#include <algorithm>

namespace VisibleRangeRules {

Order OrderOf(const std::vector<Span>& spans) {
  bool ascending = true;
  bool descending = true;
  for (const Span& span : spans) {
    if (!(span.min <= span.max)) return Order::Unordered;  // NaN, or a span turned inside out
  }
  for (size_t i = 1; i < spans.size() && (ascending || descending); ++i) {
    const Span& before = spans[i - 1];
    const Span& after = spans[i];
    if (after.min < before.min || after.max < before.max) ascending = false;
    if (after.min > before.min || after.max > before.max) descending = false;
  }
  if (ascending) return Order::Ascending;
  if (descending) return Order::Descending;
  return Order::Unordered;
}

Range Overlapping(const std::vector<Span>& spans, Order order, float low, float high) {
  // An item overlaps when its max is at least low and its min at most high;
  // running one way, each of the two holds for a prefix or a suffix.
  const auto begin = spans.begin();
  const auto end = spans.end();
  if (order == Order::Ascending) {
    const auto first = std::partition_point(begin, end, [low](const Span& s) { return s.max < low; });
    const auto last = std::partition_point(begin, end, [high](const Span& s) { return s.min <= high; });
    return {static_cast<int>(first - begin), std::max(static_cast<int>(first - begin), static_cast<int>(last - begin))};
  }
  const auto first = std::partition_point(begin, end, [high](const Span& s) { return s.min > high; });
  const auto last = std::partition_point(begin, end, [low](const Span& s) { return s.max >= low; });
  return {static_cast<int>(first - begin), std::max(static_cast<int>(first - begin), static_cast<int>(last - begin))};
}

}  // namespace VisibleRangeRules

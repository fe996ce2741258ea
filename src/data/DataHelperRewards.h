#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace com::halcyon::protomsg {
class ItemView;
}

// Reward rows from the protocol's reward lines (ItemView). A row is a triple:
// for an item (table id up to kLastItemId) the id, the count and 0; for an
// equipment piece the id, the level and the quality. Stateless; any thread.
namespace DataHelper {

inline constexpr int32_t kLastItemId = 200000;

// The count keeps the low 32 bits of the message's 64-bit count.
[[nodiscard]] std::vector<int32_t> TransItemViewToRewardRow(const com::halcyon::protomsg::ItemView& view);
// Any range of ItemView: a repeated message field or a vector.
template <typename Views>
[[nodiscard]] std::vector<std::vector<int32_t>> TransItemViewsToRewardRows(const Views& views) {
  std::vector<std::vector<int32_t>> rows;
  rows.reserve(static_cast<std::size_t>(views.size()));
  for (const auto& view : views) rows.push_back(TransItemViewToRewardRow(view));
  return rows;
}

}  // namespace DataHelper

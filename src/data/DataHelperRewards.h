#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/ServerBounds.h"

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
// At most ServerBounds::kRewardRows rows; a longer list is cut, logged.
template <typename Views>
[[nodiscard]] std::vector<std::vector<int32_t>> TransItemViewsToRewardRows(const Views& views) {
  std::vector<std::vector<int32_t>> rows;
  for (const auto& view : ServerBounds::First(views, ServerBounds::kRewardRows, "奖励", "DataHelper")) {
    rows.push_back(TransItemViewToRewardRow(view));
  }
  return rows;
}

}  // namespace DataHelper

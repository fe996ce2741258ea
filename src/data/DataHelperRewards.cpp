/*
 * Builds one reward triple from one message; id 200000 itself still takes the item form with its
 * count.
 */
#include "data/DataHelperRewards.h"

#include "proto/client/Item.pb.h"

namespace DataHelper {

std::vector<int32_t> TransItemViewToRewardRow(const com::halcyon::protomsg::ItemView& view) {
  if (view.csvid() <= kLastItemId) return {view.csvid(), static_cast<int32_t>(view.count()), 0};
  return {view.csvid(), view.level(), view.quality()};
}

}  // namespace DataHelper

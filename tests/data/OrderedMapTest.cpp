/*
 * Checks that the map iterates in the order keys were first inserted, through duplicates,
 * overwrites and erasures, and that equality compares this order too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/OrderedMap.h"

namespace {

using KeyedEntries = std::vector<std::pair<int, std::string>>;

KeyedEntries EntriesOf(const OrderedMap<int, std::string>& map) { return KeyedEntries(map.begin(), map.end()); }

TEST(OrderedMapTest, EntriesFollowFirstInsertionWhateverTheKeys) {
  // The second entry for 5 is ignored, so "e" stays until insert_or_assign overwrites it; that
  // changes the value and leaves 5 in first place.
  OrderedMap<int, std::string> map{{5, "e"}, {1, "a"}, {5, "dropped"}};
  map[3] = "c";
  map.insert_or_assign(5, "E");
  EXPECT_FALSE(map.emplace(1, "kept").second);
  EXPECT_EQ(EntriesOf(map), (KeyedEntries{{5, "E"}, {1, "a"}, {3, "c"}}));

  // An erased key that comes back goes to the end.
  EXPECT_EQ(map.erase(5), 1u);
  // Erasing a key that is already gone reports 0.
  EXPECT_EQ(map.erase(5), 0u);
  map[5] = "again";
  EXPECT_EQ(EntriesOf(map), (KeyedEntries{{1, "a"}, {3, "c"}, {5, "again"}}));
  EXPECT_EQ(map.at(3), "c");
  EXPECT_THROW(static_cast<void>(map.at(4)), std::out_of_range);
  EXPECT_FALSE(map.contains(4));
  EXPECT_NE(map, (OrderedMap<int, std::string>{{3, "c"}, {1, "a"}, {5, "again"}})) << "order is part of equality";
}

}  // namespace

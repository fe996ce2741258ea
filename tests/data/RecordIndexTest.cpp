#include "data/RecordIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

namespace {

// The index against a plain map through adds, finds of taken keys, removals
// and adds into removed places, at two widths that must stay apart.
TEST(RecordIndexTest, FindsWhatAPlainMapFindsThroughAddsAndRemovals) {
  RecordIndex index;
  std::map<std::pair<int, int64_t>, std::size_t> expected;
  auto key = [](int width, int64_t value) { return width == 0 ? RecordKey::Int(static_cast<int32_t>(value)) : RecordKey::Long(value); };
  auto add = [&](int width, int64_t value, RecordIndex::Position slot) {
    const auto [at, added] = index.TryAdd(key(width, value), slot);
    const bool fresh = expected.emplace(std::pair{width, value}, slot).second;
    EXPECT_EQ(added, fresh) << width << " " << value;
    EXPECT_EQ(*at, expected.at({width, value}));
  };
  for (int64_t i = 0; i < 5000; ++i) {
    add(0, i * 20'000'000 % 2'000'000'011, static_cast<std::size_t>(i));
    add(1, i, static_cast<std::size_t>(i) + 100000);
    add(0, i, static_cast<std::size_t>(i) + 200000);  // the same numbers at 32 bits
  }
  add(0, 17, 1);  // taken: not added, the old slot stays
  for (int64_t i = 0; i < 5000; i += 3) {
    EXPECT_TRUE(index.Remove(key(1, i)));
    expected.erase({1, i});
  }
  EXPECT_FALSE(index.Remove(key(1, 0)));
  for (int64_t i = 0; i < 5000; i += 6) add(1, i, 7);
  EXPECT_EQ(index.Size(), expected.size());
  for (int width : {0, 1}) {
    for (int64_t i = -5; i < 5005; ++i) {
      const RecordIndex::Position* slot = index.Find(key(width, i));
      const auto found = expected.find({width, i});
      ASSERT_EQ(slot != nullptr, found != expected.end()) << width << " " << i;
      if (slot) {
        EXPECT_EQ(*slot, found->second);
      }
    }
  }
  index.Clear();
  EXPECT_TRUE(index.Empty());
  EXPECT_EQ(index.Find(key(0, 1)), nullptr);
}

}  // namespace

#include "app/HookTable.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Three slots of two kinds, so that a repeat of either kind and a repeated
// name of different kinds are all cases.
struct HookTableTestTable {
  std::function<void()> first;
  std::function<void()> second;
  std::function<int()> third;

  static constexpr std::string_view kName = "Table";
  static constexpr auto Slots() {
    return std::tuple{Slot("first", &HookTableTestTable::first), Slot("second", &HookTableTestTable::second),
                      Slot("third", &HookTableTestTable::third)};
  }
};

// The same members under other lists of Slots(), each with as many entries
// as the table has members, so only the repeat check can refuse them.
template <typename List>
struct HookTableTestListed : HookTableTestTable {
  static constexpr auto Slots() { return List::Slots(); }
};
struct HookTableTestFirstTwice {
  static constexpr auto Slots() {
    return std::tuple{Slot("first", &HookTableTestTable::first), Slot("second", &HookTableTestTable::first),
                      Slot("third", &HookTableTestTable::third)};
  }
};
struct HookTableTestNameTwice {
  static constexpr auto Slots() {
    return std::tuple{Slot("first", &HookTableTestTable::first), Slot("second", &HookTableTestTable::second),
                      Slot("second", &HookTableTestTable::third)};
  }
};

static_assert(hook_table_detail::ListsEachSlotOnce<HookTableTestTable>());
static_assert(!hook_table_detail::ListsEachSlotOnce<HookTableTestListed<HookTableTestFirstTwice>>(),
              "a member listed twice, another left out");
static_assert(!hook_table_detail::ListsEachSlotOnce<HookTableTestListed<HookTableTestNameTwice>>(),
              "two members under one name");

TEST(HookTableTest, EmptySlotsAreNamedInTheOrderOfTheList) {
  HookTableTestTable table;
  table.second = [] {};
  EXPECT_EQ(EmptyHooks(table), (std::vector<std::string>{"Table.first", "Table.third"}));
  table.first = [] {};
  table.third = [] { return 0; };
  EXPECT_TRUE(EmptyHooks(table).empty());
}

}  // namespace

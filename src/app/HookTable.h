#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

// A hook table is a struct of callable slots through which a lower layer
// reaches a later one; the client's boot fills every slot and checks that
// none is left empty. Each table names itself (kName) and lists its slots
// once, beside their declarations, as (name, member) pairs in Slots(); the
// boot's check and the tests read that list, and the compiler refuses a
// table whose list leaves out one of its members or names one twice (which
// would leave another out unseen, the count being the same), so a new slot
// is checked as soon as it exists. Main thread.

template <typename Table, typename Member>
struct HookSlot {
  std::string_view name;
  Member Table::*member;
};

template <typename Table, typename Member>
constexpr HookSlot<Table, Member> Slot(std::string_view name, Member Table::*member) {
  return {name, member};
}

namespace hook_table_detail {

// Converts to anything, so that counting how many of it a table can be
// initialised from counts the table's members.
struct AnyValue {
  template <typename T>
  operator T() const;
};

template <typename Table, typename... Values>
consteval std::size_t MemberCount() {
  if constexpr (requires { Table{Values{}..., AnyValue{}}; }) {
    return MemberCount<Table, Values..., AnyValue>();
  } else {
    return sizeof...(Values);
  }
}

template <typename A, typename B>
constexpr bool SameSlot(const A& a, const B& b) {
  if (a.name == b.name) return true;
  if constexpr (std::is_same_v<A, B>) {
    return a.member == b.member;
  } else {
    return false;
  }
}

// True when no two entries of Slots() name the same member or share a name.
template <typename Table>
consteval bool ListsEachSlotOnce() {
  return std::apply(
      [](const auto&... slots) {
        std::size_t matches = 0;
        // Each entry matches itself once; any further match is a repeat.
        const auto count = [&](const auto& slot) { ((matches += SameSlot(slot, slots) ? 1 : 0), ...); };
        (count(slots), ...);
        return matches == sizeof...(slots);
      },
      Table::Slots());
}

}  // namespace hook_table_detail

template <typename Table>
concept HookTable = requires {
  { Table::kName } -> std::convertible_to<std::string_view>;
  Table::Slots();
};

// Calls visit(slot name, slot) for each slot, in the order of Slots().
template <HookTable Table, typename Visit>
void ForEachHook(Table& table, Visit&& visit) {
  static_assert(std::tuple_size_v<decltype(Table::Slots())> == hook_table_detail::MemberCount<Table>(),
                "a hook table lists every one of its members in Slots()");
  static_assert(hook_table_detail::ListsEachSlotOnce<Table>(),
                "a hook table lists each of its members once, under a name of its own, in Slots()");
  std::apply([&](const auto&... slot) { (visit(slot.name, table.*slot.member), ...); }, Table::Slots());
}

// "Table.slot" for each empty slot, in the order of Slots().
template <HookTable Table>
[[nodiscard]] std::vector<std::string> EmptyHooks(const Table& table) {
  std::vector<std::string> empty;
  ForEachHook(table, [&empty](std::string_view name, const auto& slot) {
    if (!slot) empty.push_back(std::string(Table::kName) + "." + std::string(name));
  });
  return empty;
}

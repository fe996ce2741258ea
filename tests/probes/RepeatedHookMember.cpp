// Compiled by CTest and expected to fail: a hook table whose Slots() names
// one member twice and leaves another out has as many entries as members.
#include <functional>

#include "app/HookTable.h"

struct RepeatedHookMember {
  std::function<void()> first;
  std::function<void()> second;

  static constexpr std::string_view kName = "RepeatedHookMember";
  static constexpr auto Slots() {
    return std::tuple{Slot("first", &RepeatedHookMember::first), Slot("second", &RepeatedHookMember::first)};
  }
};

int main() {
  RepeatedHookMember table;
  return static_cast<int>(EmptyHooks(table).size());
}

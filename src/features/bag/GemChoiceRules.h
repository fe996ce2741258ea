#pragma once

#include <cstdint>
#include <vector>

// The gem choice's decisions, kept apart from its cells so they can be
// checked as tables: the order of the gem stacks in the grid and what the
// one action button does for the hole and the selected gem. Pure; any
// thread.
namespace GemChoiceRules {

// One gem stack as the grid sees it: its record id and its item table id.
struct Gem {
  int32_t id = 0;
  int32_t csvId = 0;
  friend bool operator==(const Gem&, const Gem&) = default;
};

// Gems by item table id, higher first.
[[nodiscard]] bool CompareDiamond(const Gem& a, const Gem& b);

// The stacks by item table id, higher first (equal ids keep store order);
// a passed stack that is not among them (the stack the caller made for a
// filled hole) goes to the front.
[[nodiscard]] std::vector<Gem> Order(std::vector<Gem> held, const Gem* passed);

enum class Action {
  Inlay,    // an empty hole: "镶嵌" sends the gem up
  Remove,   // this gem is in the hole: "卸下" takes it down
  Replace,  // another gem is in the hole: "更换" sends this gem up into it
};

// holeGem: the item table id in the hole (0 or below: empty); gemCsvId: the
// selected gem's item table id.
[[nodiscard]] Action ActionFor(int32_t holeGem, int32_t gemCsvId);

}  // namespace GemChoiceRules

/*
 * Sorts gem stacks for the grid and compares the hole's gem with the selected one to choose the
 * action.
 */
#include "features/bag/GemChoiceRules.h"

#include <algorithm>

namespace GemChoiceRules {

bool CompareDiamond(const Gem& a, const Gem& b) { return a.csvId > b.csvId; }

std::vector<Gem> Order(std::vector<Gem> held, const Gem* passed) {
  std::stable_sort(held.begin(), held.end(), CompareDiamond);
  // Compared by record id, so another stack of the same gem does not keep the passed one out.
  if (passed && std::none_of(held.begin(), held.end(), [passed](const Gem& gem) { return gem.id == passed->id; })) {
    held.insert(held.begin(), *passed);
  }
  return held;
}

Action ActionFor(int32_t holeGem, int32_t gemCsvId) {
  if (holeGem <= 0) return Action::Inlay;
  return holeGem == gemCsvId ? Action::Remove : Action::Replace;
}

}  // namespace GemChoiceRules

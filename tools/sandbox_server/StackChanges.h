#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Result.h"

namespace sandbox {

class GameConnection;
struct Role;

// What one request changed of a role's stacks, gathered while the role is
// held and sent afterwards as the client expects it: one item update with
// each changed stack's new count (0 for a stack used up, which the client
// removes), then one property update for the currencies the client keeps as
// properties as well (coin, gold and score). The game server's thread.
class StackChanges {
 public:
  // Adds delta to the role's stack of the table id; a stack that reaches 0
  // is removed from the role.
  void Add(Role& role, int32_t csvId, int64_t delta);
  // Nothing when nothing changed.
  void Send(GameConnection& connection) const;

 private:
  // Table id -> the stack's new count.
  std::map<int32_t, int64_t> counts_;
};

// Checks the role's stacks hold every group (item id, count) of the price,
// then pays it; a price not held changes nothing.
[[nodiscard]] platform::Status Pay(Role& role, const std::vector<std::vector<int32_t>>& price, StackChanges& changes);

}  // namespace sandbox

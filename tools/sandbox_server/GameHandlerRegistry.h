#pragma once

#include <cstdint>
#include <map>

#include "GameHandler.h"

namespace sandbox {

// The game server's handlers by client message id. Each area of the game
// adds its own handlers from a file of its own (see GameHandlerAreas.h), so a
// new feature adds a file and one line to the list of areas instead of a case
// to a shared switch. Filled once before the server starts, then read only by
// the game server's thread.
class GameHandlerRegistry {
 public:
  // Who may send a request: anyone on a connection, or only a user who has
  // entered the game on it.
  enum class Access { Anyone, Entered };

  struct Entry {
    GameHandler handler;
    Access access = Access::Entered;
  };

  // A message id added twice is a slip in the server's own code: throws
  // std::logic_error naming the message, so the server refuses to start.
  void Add(int32_t csId, GameHandler handler, Access access = Access::Entered);
  [[nodiscard]] const Entry* Find(int32_t csId) const;

 private:
  std::map<int32_t, Entry> entries_;
};

}  // namespace sandbox

/*
 * Maps each client message id to its one handler and the access it demands.
 */
#include "GameHandlerRegistry.h"

#include <stdexcept>
#include <string>

#include "proto/MessageRegistry.h"

namespace sandbox {

void GameHandlerRegistry::Add(int32_t csId, GameHandler handler, Access access) {
  // An id already present keeps its first entry; added then turns false and leads to the throw.
  const auto [_, added] = entries_.try_emplace(csId, Entry {std::move(handler), access});
  if (!added) {
    throw std::logic_error("the game server handles " +
                           MessageRegistry::Generated().Describe(MessageDirection::ClientToServer, csId) + " twice");
  }
}

const GameHandlerRegistry::Entry* GameHandlerRegistry::Find(int32_t csId) const {
  const auto found = entries_.find(csId);
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace sandbox

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "proto/client/Pet.pb.h"
#include "proto/client/Skin.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// The random events that offer something for a price, however they were
// drawn (a treasure scroll or an adventure): type 3 sells the first pet of
// the pet table for the event row's price, type 4 raises the worn skin one
// level for its row's cost. The game server's thread.
namespace RandomEventOffers {

inline constexpr int32_t kPetOffer = 3;
inline constexpr int32_t kSkinOffer = 4;

// The refusal of a pet offer whose price is not held.
inline constexpr const char* kNotEnoughGold = "not enough gold";

// What an accepted offer gave; nothing was given or paid when refusal is
// not empty.
struct Purchase {
  std::string refusal;
  com::halcyon::protomsg::SCPetAdd pets;
  std::optional<com::halcyon::protomsg::SCSkinUpdate> skin;
  int32_t skinLevel = 0;
};

// Accepts the offer of the event type; a type that offers nothing gives
// nothing and refuses nothing.
[[nodiscard]] Purchase Accept(const SampleWorld& world, Role& role, int32_t type, StackChanges& changes);

}  // namespace RandomEventOffers
}  // namespace sandbox

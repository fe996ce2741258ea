#pragma once

#include <cstdint>

#include "platform/Result.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Pet.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// The score exchange as a change of the role: an exchange pays the offer's
// price per unit from the player's score and gives its goods: stacks, new
// equipment pieces (one unit at a time) or new pets under the pet cap.
// Checked whole before anything changes, so a refused exchange leaves the
// role as it was. Pure over the role and the sample world; the game
// server's thread (inside RoleBook::Update).

// An exchange's reply and the pieces and pets it gave, sent before it.
struct Exchanged {
  com::halcyon::protomsg::SCItemExchange reply;
  com::halcyon::protomsg::SCEquipUpdate pieces;
  com::halcyon::protomsg::SCPetAdd pets;
};
// More than the client's chooser allows (the score divided by the price).
inline constexpr int32_t kMostExchanged = 9999999;
[[nodiscard]] platform::Result<Exchanged> Exchange(Role& role, const SampleWorld& world, int32_t offerId,
                                                   int32_t count, StackChanges& changes);

}  // namespace sandbox

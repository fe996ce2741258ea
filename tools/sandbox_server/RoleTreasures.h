#pragma once

#include <cstdint>
#include <optional>

#include "platform/Result.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Treasure.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// Treasure scrolls as changes of the role: a hunt scroll starts a fight in
// its treasure stage, whose won report gives the stage's drop; the
// random-event scroll draws the event types in turn (fight, pet, skin,
// fight). A fought event is of the player's level band and its won report
// gives the event's coins and experience; the pet and skin events are the
// offers of RandomEventOffers. Either way the scroll is used up by the
// report; a refused purchase leaves the event drawn. A scroll may also be
// thrown away. Each is checked whole before anything changes, so a refused
// request leaves the role as it was. Pure over the role and the sample
// world; the game server's thread (inside RoleBook::Update).

[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageTreasureBegin> BeginTreasure(Role& role,
                                                                                         const SampleWorld& world,
                                                                                         int32_t scrollId);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageTreasureEnd> EndTreasure(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSStageTreasureEnd& report,
    RewardBatch& rewards);
// A held scroll not in a fight or a drawn event is thrown away.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageTreasureDiscard> DiscardTreasure(Role& role,
                                                                                             int32_t scrollId);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCStageTreasureRandomBegin> BeginRandomEvent(
    Role& role, const SampleWorld& world, int32_t scrollId);

// A reported event's reply and what an accepted offer gave, sent before it.
struct RandomEventEnd {
  com::halcyon::protomsg::SCStageTreasureRandomEnd reply;
  com::halcyon::protomsg::SCPetAdd pets;
  std::optional<com::halcyon::protomsg::SCSkinUpdate> skin;
};
[[nodiscard]] platform::Result<RandomEventEnd> EndRandomEvent(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSStageTreasureRandomEnd& report,
    StackChanges& changes, RewardBatch& rewards);

}  // namespace sandbox

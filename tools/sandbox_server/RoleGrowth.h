#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Result.h"
#include "proto/client/Deify.pb.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"

namespace sandbox {

struct GrowthFacts;
class StackChanges;
struct Role;

// A role's deify track on the local game server: locked until the unlock,
// then a deify level, the unspent points and each attribute's total value.
// Kept in the role; the game server's thread only.
struct RoleDeify {
  // Points a role gets with the unlock, so it can spend some at once.
  static constexpr int32_t kUnlockPoints = 30;
  static constexpr int32_t kPointsPerLevel = 10;

  bool open = false;
  int32_t level = 0;
  int32_t points = 0;
  // Attribute id -> total value, in the order first raised.
  std::vector<std::pair<int32_t, int32_t>> values;

  // Puts the points, the level and the values into the snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleDeify&, const RoleDeify&) = default;
};

// A medal or wing one level up, paid from the role's stacks: refused for
// other pieces, without a row for the next level, for a medal at level 5,
// and when the cost is not held.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipEnhance> EnhanceMedalOrWing(
    Role& role, const GrowthFacts& growth, const com::halcyon::protomsg::CSEquipEnhance& request,
    StackChanges& changes);
// One star more, with a new artifact attribute, on a top-quality common or
// deify piece; refused at the last star.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipUpgradeStar> UpStar(
    Role& role, const GrowthFacts& growth, const com::halcyon::protomsg::CSEquipUpgradeStar& request,
    StackChanges& changes);
// A new attribute for the latest gained star, which the request must name.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipRefineStar> ResetStar(
    Role& role, const GrowthFacts& growth, const com::halcyon::protomsg::CSEquipRefineStar& request,
    StackChanges& changes);

// The unlock takes its materials and starts the track at level 1 with the
// unlock points; refused once unlocked.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCDeifyOpen> OpenDeify(Role& role, const GrowthFacts& growth,
                                                                            StackChanges& changes);
// Levels added per attribute, ten points each, within the unspent points;
// the reply carries the new totals of the attributes named.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCDeifyAttrChange> ChangeDeify(
    Role& role, const GrowthFacts& growth, const com::halcyon::protomsg::CSDeifyAttrChange& request);
// Every allocated level back as points, for the gold price.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCDeifyAttrReset> ResetDeify(Role& role,
                                                                                  const GrowthFacts& growth,
                                                                                  StackChanges& changes);

}  // namespace sandbox

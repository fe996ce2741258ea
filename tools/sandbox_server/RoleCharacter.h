#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/Result.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Skin.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// A role's looks and alchemy on the local game server: the skins it owns
// with their levels and the one it wears, and its alchemy points, level and
// count of points bought. Kept in the role; the game server's thread only.
struct RoleCharacter {
  // Skin id -> its level.
  std::map<int32_t, int32_t> skins;
  // 0: none worn.
  int32_t wornSkin = 0;
  // Attribute id -> points, in the order the attributes were first raised.
  std::vector<std::pair<int32_t, int32_t>> alchemy;
  // The rank the points go to; a new role is at rank 1.
  int32_t alchemyLevel = 1;
  int32_t alchemyCount = 0;

  // Puts the skins, the alchemy points, level and count into the snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleCharacter&, const RoleCharacter&) = default;
};

// A new role's looks: the first skin of the table, worn, and the third in
// the wardrobe to change into, as far as the table has them.
[[nodiscard]] RoleCharacter StartingCharacter(const SampleWorld& world);

// Wearing needs an owned skin that is not worn; the reply names it and the
// skin taken off.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanChangeSkin> WearSkin(RoleCharacter& character,
                                                                                 int32_t skinId);

// Raising an owned skin one level pays the cost of its current level's row
// from the role's stacks; refused at the skin's last level (or level 10,
// the most any skin reaches), for a skin not owned and when the cost is
// not held. The skin as it now is.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SkinPB> RaiseSkin(Role& role, const SampleWorld& world,
                                                                        int32_t skinId, StackChanges& changes);

// One alchemy point step, paid from the role's stacks: refused when the
// role's rank is full or the price is not held. The server picks an
// attribute of the rank with room left, in turn by the count, and a gain of
// 1 to 3 points within that room; the reply carries its new points.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanAlchemy> RaiseAlchemy(Role& role,
                                                                                  const SampleWorld& world,
                                                                                  StackChanges& changes);
// The advance to the next rank, once the rank is full, with the deify
// level its row needs (a role of the local server is never deified) and its
// price.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanAlchemyLevel> AdvanceAlchemy(Role& role,
                                                                                         const SampleWorld& world,
                                                                                         StackChanges& changes);

}  // namespace sandbox

#pragma once

#include <cstdint>

#include "SampleWorld.h"
#include "StackChanges.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"

namespace sandbox {

class GameConnection;
struct Role;

// What a reward gave a role, gathered while the role is changed under the
// role book's lock and sent afterwards: the stacks (with the currencies'
// properties, through StackChanges) and, when experience came, the level and
// experience properties, so the client's top bar follows at once. Experience
// is a property only and raises the level through the level table; a piece
// of equipment joins the role's equipment, one piece a group, and goes out
// as an equipment update. One request's handler; the game server's thread.
class RewardBatch {
 public:
  static constexpr int32_t kCoinItem = 100001;
  static constexpr int32_t kExpItem = 100003;
  // Table ids up to this are stacks; above are equipment, up to the pets.
  static constexpr int32_t kStackIdMax = 200000;
  static constexpr int32_t kFirstPetId = 300000;

  explicit RewardBatch(const SampleWorld& world) : world_(world) {}

  // Gives each group to the role and, when views is given, adds a view of it.
  void Grant(Role& role, const RewardGroups& groups,
             google::protobuf::RepeatedPtrField<com::halcyon::protomsg::ItemView>* views = nullptr);
  // Gives count of one stack, or experience, to the role.
  void Give(Role& role, int32_t csvId, int64_t count);
  // Takes count of one stack from the role; the item update then carries
  // what was taken and what was given in one message.
  void Take(Role& role, int32_t csvId, int64_t count) { stacks_.Add(role, csvId, -count); }
  // Sends the item and property updates gathered.
  void Send(GameConnection& connection) const;

 private:
  void AddExperience(Role& role, int64_t exp);

  const SampleWorld& world_;
  StackChanges stacks_;
  com::halcyon::protomsg::SCEquipUpdate pieces_;
  bool levelMoved_ = false;
  int32_t level_ = 0;
  int64_t exp_ = 0;
};

}  // namespace sandbox

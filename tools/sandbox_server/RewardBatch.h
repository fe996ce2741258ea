#pragma once

#include <cstdint>

#include "SampleWorld.h"
#include "StackChanges.h"
#include "proto/client/Item.pb.h"

namespace sandbox {

class GameConnection;
struct Role;

// What a reward gave a role, gathered while the role is changed under the
// role book's lock and sent afterwards: the stacks (with the currencies'
// properties, through StackChanges) and, when experience came, the level and
// experience properties, so the client's top bar follows at once. Experience
// is a property only and raises the level through the level table; a piece
// of equipment is shown, not kept. One request's handler; the game server's
// thread.
class RewardBatch {
 public:
  static constexpr int32_t kCoinItem = 100001;
  static constexpr int32_t kExpItem = 100003;
  // Table ids up to this are stacks; above are equipment.
  static constexpr int32_t kStackIdMax = 200000;

  explicit RewardBatch(const SampleWorld& world) : world_(world) {}

  // Gives each group to the role and, when views is given, adds a view of it.
  void Grant(Role& role, const RewardGroups& groups,
             google::protobuf::RepeatedPtrField<com::halcyon::protomsg::ItemView>* views = nullptr);
  // Sends the item and property updates gathered.
  void Send(GameConnection& connection) const;

 private:
  void AddExperience(Role& role, int64_t exp);

  const SampleWorld& world_;
  StackChanges stacks_;
  bool levelMoved_ = false;
  int32_t level_ = 0;
  int64_t exp_ = 0;
};

}  // namespace sandbox

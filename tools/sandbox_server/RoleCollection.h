#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "proto/client/Atlas.pb.h"

namespace com::halcyon::protomsg {
class SCHumanDetailInfo;
}

namespace sandbox {

class GameConnection;
class SampleWorld;
struct Role;

// What a role has ever held, for its handbook: the equipment table ids
// (magic pieces apart, as the collection messages tell them), the pet table
// ids and those of the pets held at red quality. Only grows: a piece sold
// or a pet freed stays collected. Kept in the role; the game server's
// thread only.
struct RoleCollection {
  // Pets of this quality count for the red-pet group.
  static constexpr int32_t kRedQuality = 6;

  std::set<int32_t> equip;
  std::set<int32_t> magic;
  std::set<int32_t> pets;
  std::set<int32_t> redPets;

  // Puts the collection into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleCollection&, const RoleCollection&) = default;
};

// Adds every piece and pet the role holds that its collection lacks, and
// returns the collection updates that tell the client, one an id.
std::vector<com::halcyon::protomsg::SCAtlasUpdate> CollectionNews(const SampleWorld& world, Role& role);
void SendCollectionNews(GameConnection& connection, const std::vector<com::halcyon::protomsg::SCAtlasUpdate>& news);

}  // namespace sandbox

/*
 * Builds the pet requests: catching, feeding, upgrading, combining, locking, freeing and placing
 * pets in teams. Arguments are copied without checks, so whether a pet exists or is locked is not
 * examined here. The two team operations read their maps through PetAt, which turns a sparse map
 * into a fixed set of positions.
 */
#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Pet.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {

constexpr int32_t kServerType = NetAPI::kGameServerType;

// The pet placed at a team position, 0 for an empty one.
int32_t PetAt(const std::map<int32_t, int32_t>& team, int32_t position) {
  // A lookup with find leaves the map untouched and tolerates gaps: with {1: 30, 3: 12}, position
  // 1 gives 30 and position 2 gives 0.
  const auto found = team.find(position);
  return found == team.end() ? 0 : found->second;
}

}  // namespace

void NetAPI::CatchPet(int32_t useJinhun) {
  protomsg::CSPetCatch request;
  request.set_isusejinhun(useJinhun);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::FeedPet(int32_t petId, int32_t num) {
  protomsg::CSPetFeed request;
  request.set_ipetid(petId);
  request.set_jinghuncount(num);
  NetAPISend::Send(request, kServerType);
}

// Here costs is a single message, not a list as in SmeltItem, so one call spends one kind of item.
void NetAPI::UpgradePet(int32_t petId, int32_t itemId, int32_t count) {
  protomsg::CSPetUpgrade request;
  request.set_ipetid(petId);
  protomsg::ItemCostPB& cost = *request.mutable_costs();
  cost.set_id(itemId);
  cost.set_count(count);
  NetAPISend::Send(request, kServerType);
}

// The first pet goes into ipetid and the second into ibepetid, as in SwallowPet. Exchanging the
// arguments exchanges the roles of the two pets.
void NetAPI::FusionPet(int32_t petId, int32_t fusionId) {
  protomsg::CSPetFusion request;
  request.set_ipetid(petId);
  request.set_ibepetid(fusionId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::SwallowPet(int32_t petId, int32_t swallowId) {
  protomsg::CSPetSwallow request;
  request.set_ipetid(petId);
  request.set_ibepetid(swallowId);
  NetAPISend::Send(request, kServerType);
}

// The request states all four positions each time, so pass the full team and not just a change:
// {2: 15} goes out as 0, 15, 0, 0. Keys outside 1 to 4, the main position 0 included, are ignored.
void NetAPI::AdventurePetTeam(const std::map<int32_t, int32_t>& dicPetTeam) {
  protomsg::CSPetAdventureTeam request;
  request.set_ipos1id(PetAt(dicPetTeam, 1));
  request.set_ipos2id(PetAt(dicPetTeam, 2));
  request.set_ipos3id(PetAt(dicPetTeam, 3));
  request.set_ipos4id(PetAt(dicPetTeam, 4));
  NetAPISend::Send(request, kServerType);
}

void NetAPI::AdventurePet(int32_t beginEnd) {
  protomsg::CSPetAdventure request;
  request.set_ioperator(beginEnd);
  NetAPISend::Send(request, kServerType);
}

// Five positions are sent in a nested message, again as a full team: {0: 9, 3: 4} gives main 9,
// then 0, 0, 4, 0.
void NetAPI::FightPetTeam(const std::map<int32_t, int32_t>& dicPetTeam) {
  protomsg::CSPetFightTeam request;
  protomsg::PetFightPB& team = *request.mutable_petfightteam();
  team.set_imainpos(PetAt(dicPetTeam, 0));
  team.set_ipos1(PetAt(dicPetTeam, 1));
  team.set_ipos2(PetAt(dicPetTeam, 2));
  team.set_ipos3(PetAt(dicPetTeam, 3));
  team.set_ipos4(PetAt(dicPetTeam, 4));
  NetAPISend::Send(request, kServerType);
}

// The operation comes first and the pet second, the reverse of the other pet calls that take a pet
// id and a number.
void NetAPI::LockPet(int32_t lock, int32_t petId) {
  protomsg::CSPetLock request;
  request.set_ioperator(lock);
  request.set_ipetid(petId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::FreePet(int32_t petId) {
  protomsg::CSPetFree request;
  request.set_ipetid(petId);
  NetAPISend::Send(request, kServerType);
}

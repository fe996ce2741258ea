#include "RolePets.h"

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "RoleBook.h"
#include "SampleWorld.h"
#include "StackChanges.h"
#include "proto/client/Item.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kCaughtPet = 1;
constexpr int32_t kLoyaltyPerSoul = 10;
constexpr int32_t kStartLoyalty = 60;
constexpr int32_t kAdventureStart = 1;
constexpr int32_t kAdventureEnd = 2;
constexpr int32_t kCoin = 100001;
constexpr int64_t kCoinsPerAdventurer = 200;
constexpr int32_t kLock = 1;
constexpr int32_t kUnlock = 2;

std::string Named(int32_t petId) { return "pet " + std::to_string(petId); }

int64_t Held(const Role& role, int32_t csvId) {
  const auto found = role.items.find(csvId);
  return found == role.items.end() ? 0 : found->second;
}

pb::PetInfoPB NewPet(int32_t id, int32_t csvId, int32_t quality) {
  pb::PetInfoPB pet;
  pet.set_id(id);
  pet.set_icsvid(csvId);
  pet.set_ilv(1);
  pet.set_iquality(quality);
  pet.set_ifidelityvalue(kStartLoyalty);
  pet.set_igrowthvalue(1);
  return pet;
}

// The pet a material must be: the role's, another than the kept one, in no
// team and not locked.
Result<const pb::PetInfoPB*> Material(const RolePets& pets, int32_t keptId, int32_t materialId) {
  using Reply = Result<const pb::PetInfoPB*>;
  if (!pets.pets.contains(keptId)) return Reply::Fail("no " + Named(keptId));
  const auto material = pets.pets.find(materialId);
  if (material == pets.pets.end()) return Reply::Fail("no " + Named(materialId));
  if (materialId == keptId) return Reply::Fail(Named(materialId) + " cannot consume itself");
  if (pets.InATeam(materialId)) return Reply::Fail(Named(materialId) + " is in a team");
  if (material->second.islock()) return Reply::Fail(Named(materialId) + " is locked");
  return Reply::Ok(&material->second);
}

// Every pet a team names is the role's and is named once.
template <size_t N>
bool ValidTeam(const RolePets& pets, const std::array<int32_t, N>& team, std::string& why) {
  std::set<int32_t> named;
  for (const int32_t petId : team) {
    if (petId == 0) continue;
    if (!pets.pets.contains(petId)) {
      why = "no " + Named(petId);
      return false;
    }
    if (!named.insert(petId).second) {
      why = Named(petId) + " named twice";
      return false;
    }
  }
  return true;
}

// No pet of a team sits in the other one.
template <size_t N, size_t M>
bool Apart(const std::array<int32_t, N>& team, const std::array<int32_t, M>& other, std::string& why) {
  for (const int32_t petId : team) {
    if (petId != 0 && std::find(other.begin(), other.end(), petId) != other.end()) {
      why = Named(petId) + " is in the other team";
      return false;
    }
  }
  return true;
}

}  // namespace

bool RolePets::InATeam(int32_t petId) const {
  return std::find(fightTeam.begin(), fightTeam.end(), petId) != fightTeam.end() ||
         std::find(adventureTeam.begin(), adventureTeam.end(), petId) != adventureTeam.end();
}

void RolePets::AddTo(pb::SCHumanDetailInfo& info) const {
  pb::PetPB* out = info.mutable_pets();
  out->set_ishengyucatchcount(catchesLeft);
  pb::PetFightPB* fight = out->mutable_petfightteam();
  fight->set_imainpos(fightTeam[0]);
  fight->set_ipos1(fightTeam[1]);
  fight->set_ipos2(fightTeam[2]);
  fight->set_ipos3(fightTeam[3]);
  fight->set_ipos4(fightTeam[4]);
  pb::PetAdventurePB* adventure = out->mutable_petadventureinfo();
  adventure->set_ipos1(adventureTeam[0]);
  adventure->set_ipos2(adventureTeam[1]);
  adventure->set_ipos3(adventureTeam[2]);
  adventure->set_ipos4(adventureTeam[3]);
  adventure->set_iadventurestarttime(adventureStart);
  for (const auto& [id, pet] : pets) *out->add_pets() = pet;
}

RolePets StartingPets(const SampleWorld& world) {
  RolePets pets;
  const auto& rows = world.pets.rows;
  for (size_t i = 0; i < rows.size() && i < 3; ++i) {
    const int32_t id = pets.nextPetId++;
    pets.pets[id] = NewPet(id, rows[i].first, rows[i].second);
  }
  if (pets.pets.contains(StartingPet::kFighter)) pets.fightTeam[0] = StartingPet::kFighter;
  if (pets.pets.contains(StartingPet::kAdventurer)) pets.adventureTeam[0] = StartingPet::kAdventurer;
  return pets;
}

Result<pb::SCPetCatch> Catch(Role& role, const SampleWorld& world, const pb::CSPetCatch& request,
                             StackChanges& changes) {
  using Reply = Result<pb::SCPetCatch>;
  RolePets& pets = role.pets;
  if (pets.catchesLeft <= 0) return Reply::Fail("no catches left today");
  if (pets.pets.size() >= RolePets::kMostPets) return Reply::Fail("the pet bag is full");
  const auto& rows = world.pets.rows;
  if (rows.empty()) return Reply::Fail("the pet table has no rows");
  if (request.isusejinhun() == 1 && Held(role, kSoulItem) > 0) changes.Add(role, kSoulItem, -1);
  const auto& [csvId, quality] = rows[static_cast<size_t>(pets.caught) % rows.size()];
  const int32_t id = pets.nextPetId++;
  pets.pets[id] = NewPet(id, csvId, quality);
  --pets.catchesLeft;
  pb::SCPetCatch reply;
  const auto& events = world.pets.catchEvents;
  reply.set_ieventid(events.empty() ? 0 : events[static_cast<size_t>(pets.caught) % events.size()]);
  ++pets.caught;
  reply.set_iisdrop(kCaughtPet);
  *reply.mutable_newpet() = pets.pets[id];
  reply.set_ishengyucount(pets.catchesLeft);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetFeed> Tame(Role& role, const SampleWorld& world, const pb::CSPetFeed& request, StackChanges& changes) {
  using Reply = Result<pb::SCPetFeed>;
  const auto found = role.pets.pets.find(request.ipetid());
  if (found == role.pets.pets.end()) return Reply::Fail("no " + Named(request.ipetid()));
  const int32_t souls = request.jinghuncount();
  if (souls < 1 || Held(role, kSoulItem) < souls) return Reply::Fail("not enough soul items");
  pb::PetInfoPB& pet = found->second;
  if (pet.ifidelityvalue() >= world.pets.maxLoyalty) return Reply::Fail(Named(pet.id()) + " is as loyal as it gets");
  changes.Add(role, kSoulItem, -souls);
  pet.set_ifidelityvalue(std::min(world.pets.maxLoyalty, pet.ifidelityvalue() + souls * kLoyaltyPerSoul));
  pb::SCPetFeed reply;
  reply.set_ipetid(pet.id());
  reply.set_iresult(1);
  reply.set_ifidelityvalue(pet.ifidelityvalue());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetFusion> Fuse(RolePets& pets, const SampleWorld& world, const pb::CSPetFusion& request) {
  using Reply = Result<pb::SCPetFusion>;
  const auto material = Material(pets, request.ipetid(), request.ibepetid());
  if (!material) return Reply::Fail(material.Error());
  pb::PetInfoPB& pet = pets.pets.at(request.ipetid());
  if (pet.istar() >= world.pets.maxStar) return Reply::Fail(Named(pet.id()) + " has every star");
  pet.set_istar(pet.istar() + 1);
  pet.set_istarexp(0);
  pets.pets.erase(request.ibepetid());
  pb::SCPetFusion reply;
  reply.set_iresult(1);
  reply.set_ipetid(pet.id());
  reply.set_istart(pet.istar());
  reply.set_istarexp(pet.istarexp());
  reply.set_ibepetid(request.ibepetid());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetSwallow> Swallow(RolePets& pets, const SampleWorld& world, const pb::CSPetSwallow& request) {
  using Reply = Result<pb::SCPetSwallow>;
  const auto material = Material(pets, request.ipetid(), request.ibepetid());
  if (!material) return Reply::Fail(material.Error());
  pb::PetInfoPB& pet = pets.pets.at(request.ipetid());
  if (pet.igrowthvalue() >= world.pets.maxGrowth) return Reply::Fail(Named(pet.id()) + " has grown all it can");
  const auto growth = world.pets.swallowGrowth.find(material.Value()->iquality());
  const int32_t gained = growth == world.pets.swallowGrowth.end() ? 0 : growth->second;
  pet.set_igrowthvalue(std::min(world.pets.maxGrowth, pet.igrowthvalue() + gained));
  pets.pets.erase(request.ibepetid());
  pb::SCPetSwallow reply;
  reply.set_iresult(1);
  reply.set_ipetid(pet.id());
  reply.set_iquality(pet.iquality());
  reply.set_igrowthvaule(pet.igrowthvalue());
  reply.set_ievolution(0);
  reply.set_ibepetid(request.ibepetid());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetAdventure> Adventure(Role& role, int64_t now, const pb::CSPetAdventure& request,
                                     StackChanges& changes) {
  using Reply = Result<pb::SCPetAdventure>;
  RolePets& pets = role.pets;
  const auto adventurers = std::count_if(pets.adventureTeam.begin(), pets.adventureTeam.end(),
                                         [](int32_t petId) { return petId != 0; });
  pb::SCPetAdventure reply;
  reply.set_ioperator(request.ioperator());
  if (request.ioperator() == kAdventureStart) {
    if (pets.adventureStart != 0) return Reply::Fail("an adventure runs already");
    if (adventurers == 0) return Reply::Fail("nobody in the adventure team");
    pets.adventureStart = now;
    reply.set_operatortime(now);
    return Reply::Ok(std::move(reply));
  }
  if (request.ioperator() != kAdventureEnd) return Reply::Fail("unknown adventure operator");
  if (pets.adventureStart == 0) return Reply::Fail("no adventure runs");
  pets.adventureStart = 0;
  const int64_t coins = kCoinsPerAdventurer * adventurers;
  changes.Add(role, kCoin, coins);
  pb::ItemView* view = reply.add_items();
  view->set_csvid(kCoin);
  view->set_count(coins);
  reply.set_operatortime(now);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetFree> Free(Role& role, const SampleWorld& world, const pb::CSPetFree& request, StackChanges& changes) {
  using Reply = Result<pb::SCPetFree>;
  RolePets& pets = role.pets;
  const auto found = pets.pets.find(request.ipetid());
  if (found == pets.pets.end()) return Reply::Fail("no " + Named(request.ipetid()));
  if (pets.InATeam(request.ipetid())) return Reply::Fail(Named(request.ipetid()) + " is in a team");
  if (found->second.islock()) return Reply::Fail(Named(request.ipetid()) + " is locked");
  pb::SCPetFree reply;
  reply.set_ipetid(request.ipetid());
  reply.set_iresult(1);
  if (const auto gift = world.pets.freeGet.find(found->second.iquality()); gift != world.pets.freeGet.end()) {
    changes.Add(role, gift->second.first, gift->second.second);
    pb::ItemView* view = reply.add_items();
    view->set_csvid(gift->second.first);
    view->set_count(gift->second.second);
  }
  pets.pets.erase(found);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetLock> Lock(RolePets& pets, const pb::CSPetLock& request) {
  using Reply = Result<pb::SCPetLock>;
  const auto found = pets.pets.find(request.ipetid());
  if (found == pets.pets.end()) return Reply::Fail("no " + Named(request.ipetid()));
  if (request.ioperator() != kLock && request.ioperator() != kUnlock) return Reply::Fail("unknown lock operator");
  found->second.set_islock(request.ioperator() == kLock);
  pb::SCPetLock reply;
  reply.set_ipetid(request.ipetid());
  reply.set_istate(request.ioperator() == kLock ? 1 : 0);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetAdventureTeam> SetAdventureTeam(RolePets& pets, const pb::CSPetAdventureTeam& request) {
  using Reply = Result<pb::SCPetAdventureTeam>;
  if (pets.adventureStart != 0) return Reply::Fail("the adventure team is away");
  const std::array<int32_t, 4> team{request.ipos1id(), request.ipos2id(), request.ipos3id(), request.ipos4id()};
  std::string why;
  if (!ValidTeam(pets, team, why) || !Apart(team, pets.fightTeam, why)) return Reply::Fail(why);
  pets.adventureTeam = team;
  pb::SCPetAdventureTeam reply;
  reply.set_ipos1id(team[0]);
  reply.set_ipos2id(team[1]);
  reply.set_ipos3id(team[2]);
  reply.set_ipos4id(team[3]);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetFightTeam> SetFightTeam(RolePets& pets, const pb::CSPetFightTeam& request) {
  using Reply = Result<pb::SCPetFightTeam>;
  const pb::PetFightPB& asked = request.petfightteam();
  const std::array<int32_t, 5> team{asked.imainpos(), asked.ipos1(), asked.ipos2(), asked.ipos3(), asked.ipos4()};
  std::string why;
  if (!ValidTeam(pets, team, why) || !Apart(team, pets.adventureTeam, why)) return Reply::Fail(why);
  pets.fightTeam = team;
  pb::SCPetFightTeam reply;
  *reply.mutable_petfightteam() = asked;
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetUpgrade> Upgrade(Role& role, const SampleWorld& world, const pb::CSPetUpgrade& request,
                                 StackChanges& changes) {
  using Reply = Result<pb::SCPetUpgrade>;
  const auto found = role.pets.pets.find(request.ipetid());
  if (found == role.pets.pets.end()) return Reply::Fail("no " + Named(request.ipetid()));
  // One stack per table id, so the stack id is the table id.
  const int32_t food = request.costs().id();
  const int64_t count = request.costs().count();
  const ItemFacts* item = world.Item(food);
  if (!item || item->petExp <= 0) return Reply::Fail("item " + std::to_string(food) + " is no pet food");
  if (count < 1 || Held(role, food) < count) return Reply::Fail("not enough of item " + std::to_string(food));
  pb::PetInfoPB& pet = found->second;
  if (pet.ilv() >= world.pets.maxLevel) return Reply::Fail(Named(pet.id()) + " is at the most level");
  changes.Add(role, food, -count);
  int64_t exp = pet.iexp() + item->petExp * count;
  int32_t level = pet.ilv();
  while (level < world.pets.maxLevel) {
    const auto need = world.pets.levelExp.find(level);
    if (need == world.pets.levelExp.end() || exp < need->second) break;
    exp -= need->second;
    ++level;
  }
  pet.set_ilv(level);
  pet.set_iexp(static_cast<int32_t>(std::min<int64_t>(exp, std::numeric_limits<int32_t>::max())));
  pb::SCPetUpgrade reply;
  reply.set_ipetid(pet.id());
  reply.set_ilv(pet.ilv());
  reply.set_iexp(pet.iexp());
  return Reply::Ok(std::move(reply));
}

pb::PetInfoPB GivePet(RolePets& pets, int32_t csvId, int32_t quality) {
  const int32_t id = pets.nextPetId++;
  pets.pets[id] = NewPet(id, csvId, quality);
  return pets.pets[id];
}

}  // namespace sandbox

/*
 * Handles the pets of a role: catching, feeding, fusing, swallowing, adventures, teams, locking
 * and freeing. Each request runs its refusals first, then pays through StackChanges, changes
 * role.pets and fills the reply from the result. Material guards the pets that Fuse and Swallow
 * consume, ValidTeam and Apart guard the two teams, and GivePet adds a pet to a running role. A
 * pet in a team cannot be consumed or freed, so the teams do not end up naming a pet these
 * requests removed.
 */
#include "RolePets.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "GameHandler.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"
#include "proto/client/Item.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// One soul item adds this much loyalty in Tame, up to the limit the tables set.
constexpr int32_t kLoyaltyPerSoul = 10;
constexpr int32_t kStartLoyalty = 60;
// The two operators of the adventure request; Adventure refuses other values.
constexpr int32_t kAdventureStart = 1;
constexpr int32_t kAdventureEnd = 2;
constexpr int32_t kCoin = 100001;
constexpr int32_t kGold = 100002;
// Texts of refusals the player meets: the window checks neither costs nor
// the growth at its top.
constexpr int32_t kNoSoulStone = 10089;
constexpr int32_t kNoGold = 10029;
constexpr int32_t kGrowthFull = 10087;
constexpr int32_t kTopStar = 10092;
constexpr int32_t kNoCatchesLeft = 10097;
// Paid for each filled place of the adventure team when the adventure ends.
constexpr int64_t kCoinsPerAdventurer = 200;
constexpr int32_t kLock = 1;
constexpr int32_t kUnlock = 2;

std::string Named(int32_t petId) { return "pet " + std::to_string(petId); }

// Level and growth start at 1. Stars, experience and the lock are not set here and keep the
// message's defaults of 0 and false.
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

// Pays a cost of item id and count; a soul stone or gold short is the text
// the player reads.
platform::Status PayCost(Role& role, const std::vector<int32_t>& cost, StackChanges& changes) {
  // A cost without both an id and a count above 0 is free, so a table row without a price passes
  // as paid.
  if (cost.size() < 2 || cost[1] <= 0) return platform::Status::Ok();
  if (Held(role, cost[0]) < cost[1]) {
    // Only soul items and gold have a text of their own; for other items text stays 0 and the
    // plain reason goes out.
    const int32_t text = cost[0] == kSoulItem ? kNoSoulStone : cost[0] == kGold ? kNoGold : 0;
    const std::string why = "not enough of item " + std::to_string(cost[0]);
    return platform::Status::Fail(text != 0 ? RefusedWith(text, why) : why);
  }
  changes.Add(role, cost[0], -cost[1]);
  return platform::Status::Ok();
}

// The pet a catch of the event brings: a quality drawn by the event's
// weights, then a pet row of that quality (of the best quality below it
// when none has it, else the first row).
std::pair<int32_t, int32_t> CaughtPet(const PetFacts& facts, const CatchEvent& event, RoleDice& dice) {
  std::vector<int32_t> weights;
  // A group holds a quality and its weight. One without a weight still takes a place with weight
  // 0, so the drawn index fits both lists.
  for (const std::vector<int32_t>& group : event.qualityWeights) weights.push_back(group.size() >= 2 ? group[1] : 0);
  const std::size_t drawn = dice.Pick(weights);
  // An index past the end means that nothing was drawn; the quality then falls back to 0.
  const int32_t quality = drawn < event.qualityWeights.size() ? event.qualityWeights[drawn][0] : 0;
  int32_t best = 0;
  for (const auto& [id, rowQuality] : facts.rows) {
    // Finds the highest quality a row has without passing the drawn one: with rows of 1, 2 and 3,
    // a draw of 4 gives 3, and a draw of 2 stays 2.
    if (rowQuality <= quality) best = std::max(best, rowQuality);
  }
  std::vector<std::pair<int32_t, int32_t>> candidates;
  for (const auto& row : facts.rows) {
    if (row.second == best) candidates.push_back(row);
  }
  // Reached when the rows all lie above the drawn quality. front() needs at least one row, which
  // Catch checks before it draws.
  if (candidates.empty()) return facts.rows.front();
  return candidates[static_cast<std::size_t>(dice.Below(static_cast<int32_t>(candidates.size())))];
}

// The pet a material must be: the role's, another than the kept one, in no
// team and not locked.
Result<const pb::PetInfoPB*> Material(const RolePets& pets, int32_t keptId, int32_t materialId) {
  using Reply = Result<const pb::PetInfoPB*>;
  // Checking the kept pet here as well lets Fuse and Swallow fetch it with at() afterwards without
  // a throw. The kept pet itself may be locked or in a team.
  if (!pets.pets.contains(keptId)) return Reply::Fail("no " + Named(keptId));
  const auto material = pets.pets.find(materialId);
  if (material == pets.pets.end()) return Reply::Fail("no " + Named(materialId));
  if (materialId == keptId) return Reply::Fail(Named(materialId) + " cannot consume itself");
  if (pets.InATeam(materialId)) return Reply::Fail(Named(materialId) + " is in a team");
  if (material->second.islock()) return Reply::Fail(Named(materialId) + " is locked");
  // The pointer leads into the role's own pets and ends with the material's entry, so callers must
  // read from it before they erase the material.
  return Reply::Ok(&material->second);
}

// Every pet a team names is the role's and is named once.
template <size_t N>
bool ValidTeam(const RolePets& pets, const std::array<int32_t, N>& team, std::string& why) {
  std::set<int32_t> named;
  for (const int32_t petId : team) {
    // 0 marks an empty place and may occur several times.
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
    // Empty places are skipped, since two teams with a free place each would otherwise seem to
    // share pet 0.
    if (petId != 0 && std::find(other.begin(), other.end(), petId) != other.end()) {
      why = Named(petId) + " is in the other team";
      return false;
    }
  }
  return true;
}

}  // namespace

// Expects the id of an owned pet: 0 matches any empty place and would count as being in a team.
// Material and Free look the pet up before they ask.
bool RolePets::InATeam(int32_t petId) const {
  return std::find(fightTeam.begin(), fightTeam.end(), petId) != fightTeam.end() ||
         std::find(adventureTeam.begin(), adventureTeam.end(), petId) != adventureTeam.end();
}

void RolePets::AddTo(pb::SCHumanDetailInfo& info) const {
  pb::PetPB* out = info.mutable_pets();
  out->set_ishengyucatchcount(catchesLeft);
  pb::PetFightPB* fight = out->mutable_petfightteam();
  // The first place of the fight team is the main position; SetFightTeam reads the message in the
  // same order, so the two must change together.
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
  pets.catchesLeft = world.pets.dailyCatches;
  const auto& rows = world.pets.rows;
  // The first three rows become pets, or fewer when the table is shorter.
  for (size_t i = 0; i < rows.size() && i < 3; ++i) {
    const int32_t id = pets.nextPetId++;
    pets.pets[id] = NewPet(id, rows[i].first, rows[i].second);
  }
  // A place is filled only if the pet with that id was really created, so a short table leaves it
  // empty rather than naming a pet the role lacks.
  if (pets.pets.contains(StartingPet::kFighter)) pets.fightTeam[0] = StartingPet::kFighter;
  if (pets.pets.contains(StartingPet::kAdventurer)) pets.adventureTeam[0] = StartingPet::kAdventurer;
  return pets;
}

Result<pb::SCPetCatch> Catch(Role& role, const SampleWorld& world, const pb::CSPetCatch& request,
                             StackChanges& changes) {
  using Reply = Result<pb::SCPetCatch>;
  RolePets& pets = role.pets;
  if (pets.catchesLeft <= 0) return Reply::Fail(RefusedWith(kNoCatchesLeft, "no catches left today"));
  if (pets.pets.size() >= RolePets::kMostPets) return Reply::Fail("the pet bag is full");
  const std::vector<CatchEvent>& events = world.pets.catchEvents;
  if (events.empty() || world.pets.rows.empty()) return Reply::Fail("the pet tables have no catch or no pet");
  // Asking for a soul item without holding one is not refused; the catch goes on as a plain one,
  // with no item taken and no extra weight.
  const bool soul = request.isusejinhun() == 1 && Held(role, kSoulItem) > 0;
  if (soul) changes.Add(role, kSoulItem, -1);
  std::vector<int32_t> weights;
  // The soul item shifts the odds by adding each event's own bonus. Weights of 70 and 30 with
  // bonuses of 0 and 20 become 70 and 50, so the second event rises from 30 in 100 to 50 in 120.
  for (const CatchEvent& event : events) weights.push_back(event.weight + (soul ? event.soulWeight : 0));
  const std::size_t drawn = role.dice.Pick(weights);
  // Events without any weight: the first one, so a catch still ends.
  const CatchEvent& event = events[drawn < events.size() ? drawn : 0];
  // Both counters move on each catch, whether the event brings a pet, items or nothing.
  --pets.catchesLeft;
  ++pets.caught;
  pb::SCPetCatch reply;
  reply.set_ieventid(event.id);
  reply.set_ishengyucount(pets.catchesLeft);
  if (event.drop == CatchEvent::kPet) {
    // The draw only picks a row and its quality. The pet gets its id and joins the role's pets in
    // GivePet, whose copy goes into the reply.
    const auto [csvId, quality] = CaughtPet(world.pets, event, role.dice);
    *reply.mutable_newpet() = GivePet(pets, csvId, quality);
    reply.set_iisdrop(CatchEvent::kPet);
  } else if (event.drop == CatchEvent::kItems && !event.items.empty()) {
    for (const std::vector<int32_t>& group : event.items) {
      // Groups without an id and a count above 0 are passed over, in the stacks and in the reply
      // alike.
      if (group.size() < 2 || group[0] <= 0 || group[1] <= 0) continue;
      changes.Add(role, group[0], group[1]);
      pb::ItemView* view = reply.add_items();
      view->set_csvid(group[0]);
      view->set_count(group[1]);
    }
    reply.set_iisdrop(CatchEvent::kItems);
  }
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetFeed> Tame(Role& role, const SampleWorld& world, const pb::CSPetFeed& request, StackChanges& changes) {
  using Reply = Result<pb::SCPetFeed>;
  const auto found = role.pets.pets.find(request.ipetid());
  if (found == role.pets.pets.end()) return Reply::Fail("no " + Named(request.ipetid()));
  const int32_t souls = request.jinghuncount();
  // The lower bound matters as much as the stock: a count below 1 would otherwise turn the payment
  // below into a gain.
  if (souls < 1 || Held(role, kSoulItem) < souls) return Reply::Fail("not enough soul items");
  pb::PetInfoPB& pet = found->second;
  // Checked before paying, so a pet already at the limit costs no items.
  if (pet.ifidelityvalue() >= world.pets.maxLoyalty) return Reply::Fail(Named(pet.id()) + " is as loyal as it gets");
  changes.Add(role, kSoulItem, -souls);
  // Ten loyalty a soul item, cut at the limit. With a limit of 100, a pet at 85 fed two items
  // reaches 100, not 105, and both items are spent.
  pet.set_ifidelityvalue(std::min(world.pets.maxLoyalty, pet.ifidelityvalue() + souls * kLoyaltyPerSoul));
  pb::SCPetFeed reply;
  reply.set_ipetid(pet.id());
  reply.set_iresult(1);
  reply.set_ifidelityvalue(pet.ifidelityvalue());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetFusion> Fuse(Role& role, const SampleWorld& world, const pb::CSPetFusion& request,
                             StackChanges& changes) {
  using Reply = Result<pb::SCPetFusion>;
  RolePets& pets = role.pets;
  const auto material = Material(pets, request.ipetid(), request.ibepetid());
  if (!material) return Reply::Fail(material.Error());
  pb::PetInfoPB& pet = pets.pets.at(request.ipetid());
  // Fusing needs two pets of the same table row; their quality, level and growth are not compared.
  if (material.Value()->icsvid() != pet.icsvid()) return Reply::Fail(Named(request.ibepetid()) + " is of another kind");
  if (pet.istar() >= world.pets.maxStar) return Reply::Fail(RefusedWith(kTopStar, Named(pet.id()) + " has every star"));
  // The star table is keyed by the star to be reached, so a pet with 2 stars pays and counts by
  // row 3.
  const auto step = world.pets.stars.find(pet.istar() + 1);
  if (step == world.pets.stars.end()) return Reply::Fail("no star row " + std::to_string(pet.istar() + 1));
  // Payment is the last step that can refuse. Nothing of either pet has changed yet, so a lack of
  // items leaves both as they were.
  if (const platform::Status paid = PayCost(role, step->second.cost, changes); !paid) return Reply::Fail(paid.Error());
  // One fusion is one point of star experience; the row says how many the
  // star needs.
  pet.set_istarexp(pet.istarexp() + 1);
  // With a row asking for 3, the first two fusions leave experience at 1 and 2, and the third
  // raises the star and starts again at 0.
  if (pet.istarexp() >= step->second.exp) {
    pet.set_istar(pet.istar() + 1);
    pet.set_istarexp(0);
  }
  pets.pets.erase(request.ibepetid());
  pb::SCPetFusion reply;
  reply.set_iresult(1);
  reply.set_ipetid(pet.id());
  reply.set_istart(pet.istar());
  reply.set_istarexp(pet.istarexp());
  reply.set_ibepetid(request.ibepetid());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetSwallow> Swallow(Role& role, const SampleWorld& world, const pb::CSPetSwallow& request,
                                 StackChanges& changes) {
  using Reply = Result<pb::SCPetSwallow>;
  RolePets& pets = role.pets;
  const auto material = Material(pets, request.ipetid(), request.ibepetid());
  if (!material) return Reply::Fail(material.Error());
  pb::PetInfoPB& pet = pets.pets.at(request.ipetid());
  const int32_t most = world.pets.maxGrowth;
  // Both conditions are needed: below the top quality a full growth can still turn into a quality
  // step, so such a pet may go on swallowing.
  if (pet.iquality() >= RolePets::kTopQuality && pet.igrowthvalue() >= most) {
    return Reply::Fail(RefusedWith(kGrowthFull, Named(pet.id()) + " has grown all it can"));
  }
  // Gain and price by the material's kind, as the window shows them.
  const int32_t kind = world.pets.QualityOf(material.Value()->icsvid());
  const auto growth = world.pets.swallowGrowth.find(kind);
  // A kind without a growth row adds 0, and one without a cost row is free.
  const int32_t gained = growth == world.pets.swallowGrowth.end() ? 0 : growth->second;
  if (const auto cost = world.pets.swallowCost.find(kind); cost != world.pets.swallowCost.end()) {
    if (const platform::Status paid = PayCost(role, cost->second, changes); !paid) return Reply::Fail(paid.Error());
  }
  const SwallowOutcome outcome = Grow(pet.iquality(), pet.igrowthvalue(), gained, most);
  pet.set_iquality(outcome.quality);
  pet.set_igrowthvalue(outcome.growth);
  // Erased last, once its kind has been read and the cost paid.
  pets.pets.erase(request.ibepetid());
  pb::SCPetSwallow reply;
  reply.set_iresult(1);
  reply.set_ipetid(pet.id());
  reply.set_iquality(pet.iquality());
  reply.set_igrowthvaule(pet.igrowthvalue());
  reply.set_ievolution(outcome.evolution);
  reply.set_ibepetid(request.ibepetid());
  return Reply::Ok(std::move(reply));
}

// Growth past the limit becomes a quality step and the rest is carried over. With a limit of 100,
// growth 90 and a gain of 30, the pet reaches 120: below the top quality that gives the next
// quality with growth 20, at the top it stays at 100. One call makes one quality step at most, and
// a negative gain counts as 0.
SwallowOutcome Grow(int32_t quality, int32_t growth, int32_t gained, int32_t most) {
  const int32_t reached = growth + std::max(0, gained);
  if (reached < most) return {quality, reached, SwallowOutcome::kGrown};
  if (quality < RolePets::kTopQuality) return {quality + 1, reached - most, SwallowOutcome::kEvolved};
  return {quality, most, SwallowOutcome::kFull};
}

Result<pb::SCPetAdventure> Adventure(Role& role, int64_t now, const pb::CSPetAdventure& request,
                                     StackChanges& changes) {
  using Reply = Result<pb::SCPetAdventure>;
  RolePets& pets = role.pets;
  // Counted from the present team for both operators. SetAdventureTeam refuses changes while an
  // adventure runs, so the end pays for the team that set out.
  const auto adventurers = std::count_if(pets.adventureTeam.begin(), pets.adventureTeam.end(),
                                         [](int32_t petId) { return petId != 0; });
  pb::SCPetAdventure reply;
  reply.set_ioperator(request.ioperator());
  if (request.ioperator() == kAdventureStart) {
    // adventureStart is the state as well as the time: 0 means that none runs, any other value is
    // when the running one began.
    if (pets.adventureStart != 0) return Reply::Fail("an adventure runs already");
    if (adventurers == 0) return Reply::Fail("nobody in the adventure team");
    pets.adventureStart = now;
    reply.set_operatortime(now);
    return Reply::Ok(std::move(reply));
  }
  if (request.ioperator() != kAdventureEnd) return Reply::Fail("unknown adventure operator");
  if (pets.adventureStart == 0) return Reply::Fail("no adventure runs");
  // Reset before paying, so a second end request finds no adventure and is refused.
  pets.adventureStart = 0;
  // Three pets bring 600 coins; the time spent away does not enter.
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
  // Read while the pet still exists; the erase below ends both the entry and the iterator. A kind
  // without a gift row is freed with no items.
  const int32_t kind = world.pets.QualityOf(found->second.icsvid());
  if (const auto gift = world.pets.freeGet.find(kind); gift != world.pets.freeGet.end()) {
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
  // Repeating the present state is accepted and changes nothing. The lock keeps a pet from being
  // freed or used as a material; feeding, levelling and the teams do not look at it.
  found->second.set_islock(request.ioperator() == kLock);
  pb::SCPetLock reply;
  reply.set_ipetid(request.ipetid());
  reply.set_istate(request.ioperator() == kLock ? 1 : 0);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCPetAdventureTeam> SetAdventureTeam(RolePets& pets, const pb::CSPetAdventureTeam& request) {
  using Reply = Result<pb::SCPetAdventureTeam>;
  // The team stays fixed during an adventure, because Adventure counts its pets at the end to set
  // the pay.
  if (pets.adventureStart != 0) return Reply::Fail("the adventure team is away");
  const std::array<int32_t, 4> team{request.ipos1id(), request.ipos2id(), request.ipos3id(), request.ipos4id()};
  std::string why;
  // The whole team is checked before it replaces the old one. A pet moving over from the fight
  // team must leave that team in an earlier request.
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
  // The same rules as for the adventure team, compared the other way round. A running adventure
  // does not block this, since its pets are refused here anyway.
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
  // An item is pet food when its row gives pet experience; others are refused, whatever their
  // type.
  if (!item || item->petExp <= 0) return Reply::Fail("item " + std::to_string(food) + " is no pet food");
  if (count < 1 || Held(role, food) < count) return Reply::Fail("not enough of item " + std::to_string(food));
  pb::PetInfoPB& pet = found->second;
  // Checked before the food is taken, so a pet at the top level costs nothing.
  if (pet.ilv() >= world.pets.maxLevel) return Reply::Fail(Named(pet.id()) + " is at the most level");
  changes.Add(role, food, -count);
  // Kept in 64 bits, because a large stack of food can bring more than the pet's 32-bit field
  // holds.
  int64_t exp = pet.iexp() + item->petExp * count;
  int32_t level = pet.ilv();
  while (level < world.pets.maxLevel) {
    const auto need = world.pets.levelExp.find(level);
    // The row of the present level says what the next one costs, and a missing row ends the climb.
    // If levels 1 and 2 ask for 100 and 120, a new pet given 250 goes to 150 at level 2, then to
    // 30 at level 3.
    if (need == world.pets.levelExp.end() || exp < need->second) break;
    exp -= need->second;
    ++level;
  }
  pet.set_ilv(level);
  // What is left is stored as progress, also at the top level, and cut to the field's range rather
  // than wrapping.
  pet.set_iexp(static_cast<int32_t>(std::min<int64_t>(exp, std::numeric_limits<int32_t>::max())));
  pb::SCPetUpgrade reply;
  reply.set_ipetid(pet.id());
  reply.set_ilv(pet.ilv());
  reply.set_iexp(pet.iexp());
  return Reply::Ok(std::move(reply));
}

// Ids only count up, so a new pet does not take over the id of one that was freed or consumed. The
// size of the bag is not checked here; Catch does that before it draws. The result is a copy, and
// changing it does not change the role's pet.
pb::PetInfoPB GivePet(RolePets& pets, int32_t csvId, int32_t quality) {
  const int32_t id = pets.nextPetId++;
  pets.pets[id] = NewPet(id, csvId, quality);
  return pets.pets[id];
}

}  // namespace sandbox

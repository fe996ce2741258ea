/*
 * Changes a role's skins and its alchemy, and writes both into the details sent to the client.
 * Alchemy runs in a cycle: RaiseAlchemy adds points to attributes until each reaches the cap Caps
 * works out for the current rank, then AdvanceAlchemy opens the next rank, whose larger caps make
 * room again. Nothing is random: alchemyCount, the number of raises made, picks the price, the
 * attribute and the gain. The paid methods make their checks first, then call Pay, and change the
 * character after it succeeds.
 */
#include "RoleCharacter.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "RoleBook.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// Points past this many steps all cost the last row's price.
constexpr int32_t kLastPricedCount = 500;
// Meets the formula in RaiseAlchemy without a jump: step 500 gives 500 / 10 + 1 = 51 as well.
constexpr int32_t kLastCostRow = 51;
constexpr int32_t kMostGain = 3;
// The role of the local server is never deified.
constexpr int32_t kDeifyLevel = 0;
// Bounds skins in RaiseSkin even where the world's own table would allow a higher level.
constexpr int32_t kTopSkinLevel = 10;

// An attribute that was never raised has no entry and counts as 0, so its whole cap is still open.
int32_t PointsOf(const RoleCharacter& character, int32_t attributeId) {
  for (const auto& [id, points] : character.alchemy) {
    if (id == attributeId) return points;
  }
  return 0;
}

int32_t TotalPoints(const RoleCharacter& character) {
  int32_t total = 0;
  for (const auto& [id, points] : character.alchemy) total += points;
  return total;
}

// The points each attribute may reach at the rank: its allowances of that
// rank and every rank below, in the order the attributes first appear.
std::vector<std::pair<int32_t, int32_t>> Caps(const SampleWorld& world, int32_t rank) {
  std::vector<std::pair<int32_t, int32_t>> caps;
  for (const auto& [row, attributes] : world.alchemy.ranks) {
    // Relies on the ranks running in ascending order: the first one above the role's ends the sum.
    if (row > rank) break;
    for (const AlchemyFacts::Cap& cap : attributes) {
      const auto found = std::find_if(caps.begin(), caps.end(), [&](const auto& entry) { return entry.first == cap.attributeId; });
      if (found == caps.end()) {
        caps.emplace_back(cap.attributeId, cap.points);
      } else {
        // Caps add up over ranks: 10 points at rank 1 and 20 at rank 2 for the same attribute give
        // a cap of 30 at rank 2.
        found->second += cap.points;
      }
    }
  }
  return caps;
}

void AddSkin(pb::SkinPB& skin, int32_t id, int32_t level, bool worn) {
  skin.set_id(id);
  skin.set_level(level);
  skin.set_isup(worn);
}

}  // namespace

// The worn mark is derived by comparing ids with wornSkin, so at most one skin carries it.
void RoleCharacter::AddTo(pb::SCHumanDetailInfo& info) const {
  for (const auto& [id, level] : skins) AddSkin(*info.add_skins(), id, level, id == wornSkin);
  for (const auto& [id, points] : alchemy) {
    pb::Alchemy* entry = info.add_alchemys();
    entry->set_attrid(id);
    entry->set_value(points);
  }
  info.mutable_human()->set_alchemylevel(alchemyLevel);
  pb::HumanPropLongPB* count = info.add_longprops();
  count->set_type(pb::ALCHEMY_NUM);
  count->set_value(alchemyCount);
}

// The first skin of the world is owned and worn and the third is owned as a spare, both at level
// 1. A world with fewer than three skins gives no spare, and one with none leaves wornSkin at its
// default.
RoleCharacter StartingCharacter(const SampleWorld& world) {
  RoleCharacter character;
  constexpr std::size_t kSpareSkin = 2;
  if (!world.skinIds.empty()) {
    character.wornSkin = world.skinIds.front();
    character.skins[character.wornSkin] = 1;
  }
  if (world.skinIds.size() > kSpareSkin) character.skins[world.skinIds[kSpareSkin]] = 1;
  return character;
}

Result<pb::SCHumanChangeSkin> WearSkin(RoleCharacter& character, int32_t skinId) {
  using Reply = Result<pb::SCHumanChangeSkin>;
  const auto owned = character.skins.find(skinId);
  if (owned == character.skins.end()) return Reply::Fail("skin " + std::to_string(skinId) + " is not owned");
  if (character.wornSkin == skinId) return Reply::Fail("skin " + std::to_string(skinId) + " is worn already");
  pb::SCHumanChangeSkin reply;
  AddSkin(*reply.mutable_skin1(), skinId, owned->second, true);
  // The old skin is looked up before wornSkin moves on. When it isn't among the owned ones, skin2
  // stays unset in the reply.
  if (const auto previous = character.skins.find(character.wornSkin); previous != character.skins.end()) {
    AddSkin(*reply.mutable_skin2(), previous->first, previous->second, false);
  }
  character.wornSkin = skinId;
  return Reply::Ok(std::move(reply));
}

Result<pb::SCHumanAlchemy> RaiseAlchemy(Role& role, const SampleWorld& world, StackChanges& changes) {
  using Reply = Result<pb::SCHumanAlchemy>;
  RoleCharacter& character = role.character;
  std::vector<std::pair<int32_t, int32_t>> room;
  // Collects the attributes below their caps with the points they still lack; full ones drop out,
  // so the choice below can't land on them.
  for (const auto& [id, cap] : Caps(world, character.alchemyLevel)) {
    const int32_t left = cap - PointsOf(character, id);
    if (left > 0) room.emplace_back(id, left);
  }
  if (room.empty()) return Reply::Fail("the alchemy rank " + std::to_string(character.alchemyLevel) + " is full");
  const int32_t step = character.alchemyCount;
  // Each row prices ten raises: steps 0 to 9 use row 1, and step 25 uses row 3.
  const int32_t row = step > kLastPricedCount ? kLastCostRow : step / 10 + 1;
  const auto price = world.alchemy.costs.find(row);
  if (price == world.alchemy.costs.end()) return Reply::Fail("no alchemy cost row " + std::to_string(row));
  if (const platform::Status paid = Pay(role, price->second, changes); !paid) return Reply::Fail(paid.Error());

  // Takes the open attributes in turn. At step 7 with three of them open, the index is 7 % 3 = 1,
  // the second one.
  const auto& [attributeId, left] = room[static_cast<std::size_t>(step) % room.size()];
  // The gain cycles through 1, 2 and 3 with the step and is cut to the room left: step 7 offers 1
  // + 7 % 3 = 2, but gives 1 if a single point is missing.
  const int32_t gain = std::min(left, 1 + step % kMostGain);
  const int32_t id = attributeId;
  auto entry = std::find_if(character.alchemy.begin(), character.alchemy.end(),
                            [id](const auto& points) { return points.first == id; });
  if (entry == character.alchemy.end()) {
    character.alchemy.emplace_back(id, 0);
    // The search ended at the old end, so entry is pointed at the pair just added before it is
    // raised.
    entry = std::prev(character.alchemy.end());
  }
  entry->second += gain;
  ++character.alchemyCount;
  pb::SCHumanAlchemy reply;
  reply.mutable_alchemy()->set_attrid(id);
  // The attribute's new total, not the gain.
  reply.mutable_alchemy()->set_value(entry->second);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCHumanAlchemyLevel> AdvanceAlchemy(Role& role, const SampleWorld& world, StackChanges& changes) {
  using Reply = Result<pb::SCHumanAlchemyLevel>;
  RoleCharacter& character = role.character;
  const int32_t level = character.alchemyLevel;
  // The emptiness check must come first, since rbegin() of an empty table can't be read. The
  // highest rank has nothing to advance to.
  if (world.alchemy.ranks.empty() || level >= world.alchemy.ranks.rbegin()->first) {
    return Reply::Fail("alchemy is complete");
  }
  int32_t full = 0;
  for (const auto& [id, cap] : Caps(world, level)) full += cap;
  // Comparing sums is enough because RaiseAlchemy keeps each attribute within its cap: with caps
  // of 30 and 20, a total of 50 means that both are full.
  if (TotalPoints(character) != full) return Reply::Fail("the alchemy rank " + std::to_string(level) + " is not full");
  const auto advance = world.alchemy.advances.find(level);
  if (advance == world.alchemy.advances.end()) return Reply::Fail("no alchemy advance row " + std::to_string(level));
  if (kDeifyLevel < advance->second.deifyLevel) return Reply::Fail("the deify level is too low to advance");
  if (const platform::Status paid = Pay(role, advance->second.cost, changes); !paid) return Reply::Fail(paid.Error());
  // The points are kept, since the next rank's caps include those of the ranks below.
  character.alchemyLevel = level + 1;
  pb::SCHumanAlchemyLevel reply;
  reply.set_alchemylevel(character.alchemyLevel);
  return Reply::Ok(std::move(reply));
}

Result<pb::SkinPB> RaiseSkin(Role& role, const SampleWorld& world, int32_t skinId, StackChanges& changes) {
  using Reply = Result<pb::SkinPB>;
  const auto level = role.character.skins.find(skinId);
  if (level == role.character.skins.end()) return Reply::Fail("skin " + std::to_string(skinId) + " is not owned");
  // The price is keyed by skin and current level: going from level 3 to 4 pays the row of level 3.
  const auto cost = world.skinCosts.find({skinId, level->second});
  const auto highest = world.skinLevels.find(skinId);
  // A missing price or a missing top level is answered like a skin that has reached its limit, and
  // nothing is paid.
  if (cost == world.skinCosts.end() || highest == world.skinLevels.end() || level->second >= highest->second ||
      level->second >= kTopSkinLevel) {
    return Reply::Fail("skin " + std::to_string(skinId) + " is at its last level");
  }
  if (const platform::Status paid = Pay(role, cost->second, changes); !paid) return Reply::Fail(paid.Error());
  ++level->second;
  pb::SkinPB skin;
  skin.set_id(skinId);
  skin.set_level(level->second);
  skin.set_isup(true);
  return Reply::Ok(std::move(skin));
}

}  // namespace sandbox

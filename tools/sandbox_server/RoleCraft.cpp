/*
 * Makes items and pieces out of a role's stacks, and smelts stacks or pieces for a product that
 * may fail to come. The refusal helpers only read the role and return an empty string when the
 * request may go on; the caller then books the costs and gives the product. Stacks change through
 * the change list, pieces directly in the role's equipment. A smelt's outcome depends on a counter
 * kept in the role, so the same sequence of requests gives the same results.
 */
#include "RoleCraft.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

constexpr int32_t kCoin = 100001;
constexpr int32_t kLastEquipRecipe = 3;
constexpr int32_t kSmeltEquipment = 0;
constexpr int32_t kSmeltMaterials = 2;
constexpr int64_t kCoinPerUnit = 3000;
constexpr int64_t kMaterialBaseCost = 50000;
constexpr int64_t kCoinPerLevel = 10000;
constexpr int64_t kEquipBaseCost = 800000;
constexpr int32_t kMostPieces = 5;
constexpr int32_t kRatePerPiece = 20;
constexpr int32_t kLevelsBelow = 10;
constexpr int32_t kTopQuality = 6;
constexpr int32_t kProductPiece = 220002;
// The rolled outcomes, 0 to 99, taken in turn; a smelt succeeds when its
// roll is below its rate.
constexpr int32_t kRolls[] = {50, 10, 90, 30, 70};

// Takes the next roll by the role's smelt count, which moves on after a failure too and wraps
// after five. At a rate of 60, count 0 draws 50 and succeeds, count 1 draws 10 and succeeds, and
// count 2 draws 90 and fails. The highest roll is 90, so a rate of 100 cannot fail; a rate of 0
// cannot succeed.
bool Succeeds(Role& role, int64_t rate) {
  const int32_t roll = kRolls[static_cast<size_t>(role.smelts) % std::size(kRolls)];
  ++role.smelts;
  return roll < rate;
}

bool MakesEquipment(const Recipe& recipe) { return recipe.type >= 1 && recipe.type <= kLastEquipRecipe; }

std::string RecipeRefusal(const Role& role, const Recipe& recipe, int32_t count) {
  if (count < 1 || count > kMostSynthesised) return "count out of range";
  if (MakesEquipment(recipe) && count != 1) return "equipment is made one at a time";
  for (const std::vector<int32_t>& group : recipe.materials) {
    // A group is an item id and the amount per unit; a shorter one asks for nothing, and
    // Synthesise skips it by the same test.
    if (group.size() < 2) continue;
    // Widened before multiplying: 1000 a unit for 9999999 units is about 10 billion, beyond 32
    // bits.
    if (Held(role, group[0]) < static_cast<int64_t>(group[1]) * count) {
      return "not enough of item " + std::to_string(group[0]);
    }
  }
  if (Held(role, recipe.costItem) < recipe.cost * count) return "not enough of item " + std::to_string(recipe.costItem);
  return {};
}

// The staked stacks (stack id is the item id here) by item id, or the refusal.
std::string MaterialRefusal(const Role& role, const SampleWorld& world, const pb::CSItemSmelt& request,
                            std::map<int32_t, int64_t>& staked) {
  for (const pb::ItemCostPB& cost : request.costs()) {
    if (!world.smelting.contains(cost.id())) return "item " + std::to_string(cost.id()) + " is not smelted";
    // The map keeps one amount per item, so a repeated id would replace the earlier stake instead
    // of adding to it.
    if (cost.count() <= 0 || staked.contains(cost.id())) return "a stake counted twice or empty";
    if (Held(role, cost.id()) < cost.count()) return "not enough of item " + std::to_string(cost.id());
    staked[cost.id()] = cost.count();
  }
  if (staked.empty()) return "nothing staked";
  return {};
}

std::string PieceRefusal(const Role& role, const SampleWorld& world, const pb::CSItemSmelt& request,
                         std::set<int32_t>& pieceIds) {
  if (request.costs_size() < 1 || request.costs_size() > kMostPieces) return "one to five pieces are smelted";
  for (const pb::ItemCostPB& cost : request.costs()) {
    // For equipment the id in a cost is the piece's own id, not its table id, and the count is not
    // read.
    const auto piece = role.equipment.pieces.find(cost.id());
    if (piece == role.equipment.pieces.end()) return "no piece " + std::to_string(cost.id());
    const EquipFacts* facts = world.Equip(piece->second.csvid());
    const bool kind = facts && (facts->equiptype == 1 || facts->equiptype == 5);
    // The insert comes last, so the set holds only ids that passed the other tests, and a piece
    // named twice fails at its second turn. For a role of level 60, a piece of level 50 passes and
    // one of 49 does not.
    if (!kind || piece->second.lock() || piece->second.quality() < kTopQuality ||
        piece->second.level() < role.level - kLevelsBelow || role.equipment.InAnyLoadout(cost.id()) ||
        !pieceIds.insert(cost.id()).second) {
      return "piece " + std::to_string(cost.id()) + " cannot be smelted";
    }
  }
  return {};
}

void AddView(pb::SCItemSmelt& reply, int32_t csvId) {
  pb::ItemView* view = reply.add_items();
  view->set_csvid(csvId);
  view->set_count(1);
}

}  // namespace

Result<Synthesis> Synthesise(Role& role, const SampleWorld& world, const pb::CSItemSynthesis& request,
                             StackChanges& changes) {
  using Reply = Result<Synthesis>;
  const auto found = world.recipes.find(request.id());
  if (found == world.recipes.end()) return Reply::Fail("no recipe " + std::to_string(request.id()));
  const Recipe& recipe = found->second;
  const int32_t count = request.count();
  const std::string refusal = RecipeRefusal(role, recipe, count);
  if (!refusal.empty()) return Reply::Fail(refusal);
  // Past this point nothing returns a failure, so the costs can be booked.
  for (const std::vector<int32_t>& group : recipe.materials) {
    if (group.size() >= 2) changes.Add(role, group[0], -static_cast<int64_t>(group[1]) * count);
  }
  changes.Add(role, recipe.costItem, -recipe.cost * count);
  Synthesis made;
  pb::ItemView* view = made.reply.add_items();
  view->set_csvid(recipe.resultId);
  view->set_count(count);
  if (MakesEquipment(recipe)) {
    if (auto piece = GivePiece(role.equipment, world, recipe.resultId)) *made.pieces.add_equip() = *piece;
  } else {
    changes.Add(role, recipe.resultId, count);
  }
  return Reply::Ok(std::move(made));
}

Result<Smelting> Smelt(Role& role, const SampleWorld& world, const pb::CSItemSmelt& request, StackChanges& changes) {
  using Reply = Result<Smelting>;
  if (request.type() != kSmeltMaterials && request.type() != kSmeltEquipment) return Reply::Fail("unknown smelt type");
  int64_t rate = 0;
  int64_t coin = 0;
  std::map<int32_t, int64_t> staked;
  std::set<int32_t> pieceIds;
  std::string refusal;
  if (request.type() == kSmeltMaterials) {
    refusal = MaterialRefusal(role, world, request, staked);
    int64_t units = 0;
    // This runs after a refusal too, when the map may be partly filled. Each id in it has already
    // been found in the smelting table, so at() cannot throw, and the refusal is returned before
    // anything is changed.
    for (const auto& [csvId, count] : staked) {
      const SmeltFacts& facts = world.smelting.at(csvId);
      // Each material's share is rounded down on its own: prob 5, count 3 and scale 2 add 7. The
      // scale test avoids a division by zero.
      if (facts.scale > 0) rate += static_cast<int64_t>(facts.prob) * count / facts.scale;
      units += count;
    }
    // Ten units cost 10 * 3000 + 50000 = 80000 coin.
    coin = units * kCoinPerUnit + kMaterialBaseCost;
  } else {
    refusal = PieceRefusal(role, world, request, pieceIds);
    // Three pieces give a rate of 60, and the most allowed, five, give 100.
    rate = kRatePerPiece * static_cast<int64_t>(pieceIds.size());
    // The price follows the role's level, not the number of pieces: at level 50 it is 500000 +
    // 800000 = 1300000 coin.
    coin = static_cast<int64_t>(role.level) * kCoinPerLevel + kEquipBaseCost;
  }
  // Coin is checked only when nothing else was refused, so the earlier reason is the one reported.
  if (refusal.empty() && Held(role, kCoin) < coin) refusal = "not enough coin";
  if (!refusal.empty()) return Reply::Fail(refusal);
  // The coin and the stakes go before the roll, so a failure costs as much as a success.
  changes.Add(role, kCoin, -coin);
  for (const auto& [csvId, count] : staked) changes.Add(role, csvId, -count);
  Smelting smelted;
  for (const int32_t id : pieceIds) {
    role.equipment.pieces.erase(id);
    smelted.removed.add_id(id);
  }
  smelted.reply.set_result(Succeeds(role, std::min<int64_t>(rate, 100)));
  // A failed smelt is still an Ok result, because the client has to learn of the outcome and of
  // the pieces taken.
  if (!smelted.reply.result()) return Reply::Ok(std::move(smelted));
  if (!staked.empty()) {
    // The map is ordered by item id, so the staked material with the lowest id decides the
    // product, whatever order the request used.
    const SmeltFacts& first = world.smelting.at(staked.begin()->first);
    for (const int32_t id : {first.result, first.products}) {
      // An id without an item row gives nothing and is not shown in the reply.
      if (!world.Item(id)) continue;
      changes.Add(role, id, 1);
      AddView(smelted.reply, id);
    }
  } else if (auto piece = GivePiece(role.equipment, world, kProductPiece)) {
    *smelted.given.add_equip() = *piece;
    AddView(smelted.reply, kProductPiece);
    // AddView has just appended this entry, so it is the last one; a piece also shows its quality
    // and level.
    pb::ItemView* view = smelted.reply.mutable_items(smelted.reply.items_size() - 1);
    view->set_quality(piece->quality());
    view->set_level(piece->level());
  }
  return Reply::Ok(std::move(smelted));
}

}  // namespace sandbox

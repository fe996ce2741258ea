// Synthesis and smelting. A synthesis pays a recipe's materials and price per
// unit and gives its product (equipment one unit at a time). A smelt takes
// the staked material stacks, or one to five unlocked top-quality pieces in
// no loadout, and their coin; the rate is the client's (the materials'
// shares, at most 100, or 20 a piece) and the role's smelts take the rolled
// outcomes in turn. A success gives the first staked material's two items,
// or a new product piece.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kCoin = 100001;
constexpr int32_t kLastEquipRecipe = 3;
constexpr int32_t kMaxUnits = 9999999;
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

bool Succeeds(Role& role, int64_t rate) {
  const int32_t roll = kRolls[static_cast<size_t>(role.smelts) % std::size(kRolls)];
  ++role.smelts;
  return roll < rate;
}

std::string RecipeRefusal(const Role& role, const Recipe& recipe, int32_t count) {
  if (count < 1 || count > kMaxUnits) return "count out of range";
  if (recipe.type >= 1 && recipe.type <= kLastEquipRecipe && count != 1) return "equipment is made one at a time";
  for (const std::vector<int32_t>& group : recipe.materials) {
    if (group.size() < 2) continue;
    if (Held(role, group[0]) < static_cast<int64_t>(group[1]) * count) {
      return "not enough of item " + std::to_string(group[0]);
    }
  }
  if (Held(role, recipe.costItem) < recipe.cost * count) return "not enough of item " + std::to_string(recipe.costItem);
  return {};
}

Status Synthesise(GameState& state, const GameRequest& request) {
  pb::CSItemSynthesis body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  const auto found = state.world.recipes.find(body.id());
  if (found == state.world.recipes.end()) return Status::Fail("no recipe " + std::to_string(body.id()));
  const Recipe& recipe = found->second;
  const int32_t count = body.count();
  pb::SCItemSynthesis reply;
  pb::SCEquipUpdate pieces;
  StackChanges changes;
  std::string refusal = "no role";
  state.roles.Update(request.connection.userId, [&](Role& role) {
    refusal = RecipeRefusal(role, recipe, count);
    if (!refusal.empty()) return;
    for (const std::vector<int32_t>& group : recipe.materials) {
      if (group.size() >= 2) changes.Add(role, group[0], -static_cast<int64_t>(group[1]) * count);
    }
    changes.Add(role, recipe.costItem, -recipe.cost * count);
    pb::ItemView* view = reply.add_items();
    view->set_csvid(recipe.resultId);
    view->set_count(count);
    if (recipe.type >= 1 && recipe.type <= kLastEquipRecipe) {
      if (auto piece = GivePiece(role.equipment, state.world, recipe.resultId)) *pieces.add_equip() = *piece;
    } else {
      changes.Add(role, recipe.resultId, count);
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  if (pieces.equip_size() > 0) request.connection.Send(pb::SC_EQUIP_UPDATE, pieces);
  request.connection.Send(pb::SC_ITEM_SYNTHESIS, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " synthesised " +
                                std::to_string(count) + " of recipe " + std::to_string(recipe.id));
  return Status::Ok();
}

// The staked stacks (stack id is the item id here) by item id, or the refusal.
std::string MaterialRefusal(const Role& role, const SampleWorld& world, const pb::CSItemSmelt& body,
                            std::map<int32_t, int64_t>& staked) {
  for (const pb::ItemCostPB& cost : body.costs()) {
    if (!world.smelting.contains(cost.id())) return "item " + std::to_string(cost.id()) + " is not smelted";
    if (cost.count() <= 0 || staked.contains(cost.id())) return "a stake counted twice or empty";
    if (Held(role, cost.id()) < cost.count()) return "not enough of item " + std::to_string(cost.id());
    staked[cost.id()] = cost.count();
  }
  if (staked.empty()) return "nothing staked";
  return {};
}

std::string PieceRefusal(const Role& role, const SampleWorld& world, const pb::CSItemSmelt& body,
                         std::set<int32_t>& pieceIds) {
  if (body.costs_size() < 1 || body.costs_size() > kMostPieces) return "one to five pieces are smelted";
  for (const pb::ItemCostPB& cost : body.costs()) {
    const auto piece = role.equipment.pieces.find(cost.id());
    if (piece == role.equipment.pieces.end()) return "no piece " + std::to_string(cost.id());
    const EquipFacts* facts = world.Equip(piece->second.csvid());
    const bool kind = facts && (facts->equiptype == 1 || facts->equiptype == 5);
    if (!kind || piece->second.lock() || piece->second.quality() < kTopQuality ||
        piece->second.level() < role.level - kLevelsBelow || role.equipment.InAnyLoadout(cost.id()) ||
        !pieceIds.insert(cost.id()).second) {
      return "piece " + std::to_string(cost.id()) + " cannot be smelted";
    }
  }
  return {};
}

Status Smelt(GameState& state, const GameRequest& request) {
  pb::CSItemSmelt body;
  if (!request.Parse(body)) return Status::Fail("body does not parse");
  if (body.type() != kSmeltMaterials && body.type() != kSmeltEquipment) return Status::Fail("unknown smelt type");
  pb::SCItemSmelt reply;
  pb::SCEquipRemove removed;
  pb::SCEquipUpdate given;
  StackChanges changes;
  std::string refusal = "no role";
  state.roles.Update(request.connection.userId, [&](Role& role) {
    int64_t rate = 0;
    int64_t coin = 0;
    std::map<int32_t, int64_t> staked;
    std::set<int32_t> pieceIds;
    if (body.type() == kSmeltMaterials) {
      refusal = MaterialRefusal(role, state.world, body, staked);
      int64_t units = 0;
      for (const auto& [csvId, count] : staked) {
        const SmeltFacts& facts = state.world.smelting.at(csvId);
        if (facts.scale > 0) rate += static_cast<int64_t>(facts.prob) * count / facts.scale;
        units += count;
      }
      coin = units * kCoinPerUnit + kMaterialBaseCost;
    } else {
      refusal = PieceRefusal(role, state.world, body, pieceIds);
      rate = kRatePerPiece * static_cast<int64_t>(pieceIds.size());
      coin = static_cast<int64_t>(role.level) * kCoinPerLevel + kEquipBaseCost;
    }
    if (refusal.empty() && Held(role, kCoin) < coin) refusal = "not enough coin";
    if (!refusal.empty()) return;
    changes.Add(role, kCoin, -coin);
    for (const auto& [csvId, count] : staked) changes.Add(role, csvId, -count);
    for (const int32_t id : pieceIds) {
      role.equipment.pieces.erase(id);
      removed.add_id(id);
    }
    reply.set_result(Succeeds(role, std::min<int64_t>(rate, 100)));
    if (!reply.result()) return;
    if (!staked.empty()) {
      const SmeltFacts& first = state.world.smelting.at(staked.begin()->first);
      for (const int32_t id : {first.result, first.products}) {
        if (!state.world.Item(id)) continue;
        changes.Add(role, id, 1);
        pb::ItemView* view = reply.add_items();
        view->set_csvid(id);
        view->set_count(1);
      }
    } else if (auto piece = GivePiece(role.equipment, state.world, kProductPiece)) {
      *given.add_equip() = *piece;
      pb::ItemView* view = reply.add_items();
      view->set_csvid(kProductPiece);
      view->set_count(1);
      view->set_quality(piece->quality());
      view->set_level(piece->level());
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  if (removed.id_size() > 0) request.connection.Send(pb::SC_EQUIP_REMOVE, removed);
  if (given.equip_size() > 0) request.connection.Send(pb::SC_EQUIP_UPDATE, given);
  request.connection.Send(pb::SC_ITEM_SMELT, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " smelted type " +
                                std::to_string(body.type()) + (reply.result() ? ": success" : ": failure"));
  return Status::Ok();
}

}  // namespace

void AddCraftHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_ITEM_SYNTHESIS, Synthesise);
  registry.Add(pb::CS_ITEM_SMELT, Smelt);
}

}  // namespace sandbox

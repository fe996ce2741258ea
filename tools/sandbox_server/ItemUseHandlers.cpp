// Using and selling items from the bag: a consumable stack gives what its
// row says one use gives, an equipment chest shows a piece (not kept, as
// fight rewards are), and a buff item starts or lengthens its buff; any
// other stack whose row names a price sells for it, unit by unit.

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "SandboxOptions.h"
#include "StackChanges.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kConsumable = 2;
// Table ids up to this are stacks; above are equipment, pets and skins.
constexpr int32_t kStackIdMax = 200000;
constexpr int32_t kFirstTimedBuff = 9;
constexpr int32_t kLastTimedBuff = 14;
// Fights one timed buff item lasts, and seconds one buff item of the other
// kinds lasts.
constexpr int32_t kTimedBuffUses = 10;
constexpr int64_t kBuffSeconds = 1800;

int32_t Number(const std::string& text) {
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void AddView(pb::SCItemUse& reply, int32_t csvId, int64_t count) {
  pb::ItemView* view = reply.add_items();
  view->set_csvid(csvId);
  view->set_count(count);
}

// The buff an item grants, as the client will then hold it.
pb::BuffPB StartBuff(Role& role, int32_t buffId, int32_t uses, int64_t now) {
  RoleBuff& buff = role.buffs[buffId];
  if (buffId >= kFirstTimedBuff && buffId <= kLastTimedBuff) {
    buff.times += kTimedBuffUses * uses;
  } else {
    buff.expire = std::max(buff.expire, now) + kBuffSeconds * uses;
  }
  pb::BuffPB granted;
  granted.set_id(buffId);
  granted.set_times(buff.times);
  granted.set_expire(buff.expire);
  return granted;
}

Status UseItem(GameState& state, const GameRequest& request) {
  pb::CSItemUse use;
  if (!request.Parse(use)) return Status::Fail("body does not parse");
  // One stack per table id, so the stack id is the table id.
  const ItemFacts* item = state.world.Item(use.id());
  if (!item) return Status::Fail("no item " + std::to_string(use.id()));
  if (item->type != kConsumable) return Status::Fail("item " + std::to_string(item->id) + " cannot be used");
  if (use.count() < 1) return Status::Fail("count out of range");
  const int64_t now = state.options.Now();
  pb::SCItemUse reply;
  std::vector<pb::BuffPB> buffs;
  StackChanges changes;
  RewardBatch rewards(state.world);
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    if (Held(role, item->id) < use.count()) {
      refusal = "holds fewer than " + std::to_string(use.count()) + " of item " + std::to_string(item->id);
      return;
    }
    if (item->arg1 == "3" && role.level < Number(item->arg2)) {
      refusal = "item " + std::to_string(item->id) + " needs level " + item->arg2;
      return;
    }
    changes.Add(role, item->id, -use.count());
    for (size_t at = 0; at + 1 < item->gives.size(); at += 2) {
      const int32_t csvId = item->gives[at];
      const int64_t count = static_cast<int64_t>(item->gives[at + 1]) * use.count();
      if (csvId <= 0 || csvId > kStackIdMax) continue;
      // Experience is the role's level, not a stack of the bag.
      if (csvId == RewardBatch::kExpItem) {
        rewards.Grant(role, {{csvId, static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX))}}, reply.mutable_items());
        continue;
      }
      changes.Add(role, csvId, count);
      AddView(reply, csvId, count);
    }
    const bool chest = item->subType == 1 || item->subType == 3;
    if (chest && item->gives.empty() && state.world.equipCsvId != 0) {
      for (int32_t i = 0; i < use.count(); ++i) {
        pb::ItemView* view = reply.add_items();
        view->set_csvid(state.world.equipCsvId);
        view->set_level(1);
        view->set_quality(state.world.equipQuality);
      }
    }
    if (item->arg1 == "2" || item->arg1 == "4") buffs.push_back(StartBuff(role, Number(item->arg2), use.count(), now));
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  // The stacks first, so that the use reply finds them changed.
  changes.Send(request.connection);
  rewards.Send(request.connection);
  for (const pb::BuffPB& buff : buffs) {
    pb::SCBuffUpdate update;
    *update.mutable_buff() = buff;
    request.connection.Send(pb::SC_HUMAN_BUFF_UPDATE, update);
  }
  request.connection.Send(pb::SC_ITEM_USE, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " used " +
                                std::to_string(use.count()) + " of item " + std::to_string(item->id));
  return Status::Ok();
}

// The whole sale is checked before anything is sold: each stack named once,
// held in the count named, and sellable.
Status SellItems(GameState& state, const GameRequest& request) {
  pb::CSItemSell sale;
  if (!request.Parse(sale)) return Status::Fail("body does not parse");
  if (sale.sells_size() == 0) return Status::Fail("nothing to sell");
  pb::SCItemSell reply;
  StackChanges changes;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    std::set<int32_t> named;
    std::map<int32_t, int64_t> earned;
    for (const pb::ItemCostPB& sold : sale.sells()) {
      // One stack per table id, so the stack id is the table id.
      const ItemFacts* item = state.world.Item(sold.id());
      if (!named.insert(sold.id()).second) {
        refusal = "item " + std::to_string(sold.id()) + " named twice";
      } else if (!item || item->type == kConsumable || item->gives.size() < 2) {
        refusal = "item " + std::to_string(sold.id()) + " cannot be sold";
      } else if (sold.count() < 1 || Held(role, sold.id()) < sold.count()) {
        refusal = "holds fewer than " + std::to_string(sold.count()) + " of item " + std::to_string(sold.id());
      }
      if (!refusal.empty()) return;
      for (size_t at = 0; at + 1 < item->gives.size(); at += 2) {
        if (item->gives[at] > 0 && item->gives[at] <= kStackIdMax && item->gives[at + 1] > 0) {
          earned[item->gives[at]] += int64_t {item->gives[at + 1]} * sold.count();
        }
      }
    }
    for (const pb::ItemCostPB& sold : sale.sells()) changes.Add(role, sold.id(), -sold.count());
    for (const auto& [csvId, count] : earned) {
      changes.Add(role, csvId, count);
      pb::ItemView* view = reply.add_items();
      view->set_csvid(csvId);
      view->set_count(count);
    }
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  changes.Send(request.connection);
  request.connection.Send(pb::SC_ITEM_SELL, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " sold " +
                                std::to_string(sale.sells_size()) + " stacks");
  return Status::Ok();
}

}  // namespace

void AddItemUseHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_ITEM_USE, UseItem);
  registry.Add(pb::CS_ITEM_SELL, SellItems);
}

}  // namespace sandbox

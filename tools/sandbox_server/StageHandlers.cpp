// The adventure stages of the game server: a fight's begin hands out a token
// that must come back with its end report, and now and then the offer of a
// random event (a pet or a skin level for a price), which the player may
// take until the next begin; every won run of a fight pays the stage row's
// coin and experience, raised by the role's coin and experience rates (the
// run that first clears it its clear reward in their place), and what the
// role's dice draw in its random drop groups, with the property updates,
// and counts towards the tasks of adventure fights and of its monsters.

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RandomEventOffers.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "RoleItems.h"
#include "RoleQuests.h"
#include "RoleRates.h"
#include "SandboxOptions.h"
#include "SampleWorld.h"
#include "SandboxLog.h"
#include "StackChanges.h"
#include "StageDrops.h"
#include "platform/SecureRandom.h"
#include "proto/client/Buff.pb.h"
#include "proto/client/Common.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

constexpr int32_t kAdventureKind = 1;
// A run of repeated fights longer than any VIP level grants.
constexpr int32_t kMaxAdventureTimes = 1000;
// One begin in ten comes with an offer, of either kind alike.
constexpr int32_t kOfferRate = 1000;
constexpr int32_t kOfferTypes[] = {RandomEventOffers::kPetOffer, RandomEventOffers::kSkinOffer};
constexpr int32_t kNoGold = 10029;

// The offer a begin comes with, if the role's dice give one the world has.
std::optional<int32_t> RollOffer(const SampleWorld& world, Role& role) {
  if (!role.dice.Chance(kOfferRate)) return std::nullopt;
  const int32_t type = kOfferTypes[role.dice.Below(static_cast<int32_t>(std::size(kOfferTypes)))];
  if (!world.offerEvents.contains(type)) return std::nullopt;
  return type;
}

// What a won fight of that many runs pays: each run the row's gold as coin
// and its experience, raised by the role's coin and experience rates (the
// bonuses its attribute panel shows, rounded down), but the run that first
// clears the stage its clear reward instead, and every run what its draws
// in the row's random drop groups give. One entry an item, so the result
// screen, which shows one coin and one experience entry, shows each total;
// pieces of equipment pass as they are.
RewardGroups WinPayout(const AdventureStage& stage, int32_t runs, bool firstClear, const RoleRates& rates,
                       RoleDice& dice) {
  std::vector<std::pair<int32_t, int64_t>> totals;
  RewardGroups pieces;
  const auto add = [&](const std::vector<int32_t>& group) {
    if (group.size() < 2 || group[0] <= 0 || group[1] <= 0) return;
    if (group[0] > RewardBatch::kStackIdMax) {
      pieces.push_back(group);
      return;
    }
    const auto same =
        std::find_if(totals.begin(), totals.end(), [&](const auto& entry) { return entry.first == group[0]; });
    if (same == totals.end()) {
      totals.emplace_back(group[0], group[1]);
    } else {
      same->second += group[1];
    }
  };
  if (firstClear) {
    for (const std::vector<int32_t>& group : stage.clearbonus) add(group);
  }
  const int64_t paidRuns = firstClear ? runs - 1 : runs;
  const auto clamped = [](int64_t count) {
    return static_cast<int32_t>(std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
  };
  add({RewardBatch::kCoinItem, Raised(paidRuns * stage.gold, rates.coin)});
  add({RewardBatch::kExpItem, Raised(paidRuns * stage.exp, rates.exp)});
  for (int32_t run = 0; run < runs; ++run) {
    for (const std::vector<int32_t>& drop : StageDrops::Roll(stage.randomDrops, dice)) add(drop);
  }
  RewardGroups payout;
  for (const auto& [id, count] : totals) payout.push_back({id, clamped(count)});
  payout.insert(payout.end(), pieces.begin(), pieces.end());
  return payout;
}

Status BeginAdventure(GameState& state, const GameRequest& request) {
  pb::CSStageAdventureBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  const AdventureStage* stage = state.world.Stage(begin.stageid());
  if (!stage) return Status::Fail("no adventure stage " + std::to_string(begin.stageid()));
  if (begin.times() < 1 || begin.times() > kMaxAdventureTimes) return Status::Fail("times out of range");
  const auto code = platform::SecureRandomInt(1, std::numeric_limits<int64_t>::max());
  if (!code) return Status::Fail("no fight token: " + code.Error());
  pb::SCStageAdventureBegin reply;
  std::string refusal;
  const int32_t userId = request.connection.userId;
  state.roles.Update(userId, [&](Role& role) {
    const AdventureStage* cleared = state.world.Stage(role.clearedStage);
    const bool unlocked = stage->id == state.world.FirstStage() || stage->id <= role.clearedStage ||
                          (cleared && cleared->nextStage == stage->id);
    if (!unlocked) {
      refusal = "stage " + std::to_string(stage->id) + " is locked";
      return;
    }
    role.fight = PendingFight {stage->id, begin.diff(), begin.times(), code.Value()};
    role.adventureOffer = RollOffer(state.world, role);
    if (role.adventureOffer) reply.set_randomeventtype(*role.adventureOffer);
    reply.mutable_adventure()->set_id(role.clearedStage);
    reply.mutable_adventure()->set_diff(begin.diff());
    reply.mutable_adventure()->set_times(begin.times());
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  reply.set_stageid(stage->id);
  reply.set_randomcode(code.Value());
  request.connection.Send(pb::SC_STAGE_ADVENTURE_BEGIN, reply);
  SandboxLog::Write("game", "userId " + std::to_string(userId) + " began adventure stage " + std::to_string(stage->id));
  return Status::Ok();
}

Status EndAdventure(GameState& state, const GameRequest& request) {
  pb::CSStageAdventureEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  pb::SCStageAdventureEnd reply;
  RewardBatch rewards(state.world);
  std::vector<pb::BuffPB> buffs;
  std::string refusal;
  const int32_t userId = request.connection.userId;
  state.roles.Update(userId, [&](Role& role) {
    // One report per begun fight, with the token the begin handed out.
    if (!role.fight || role.fight->kind != kAdventureKind || role.fight->stageId != end.stageid() ||
        role.fight->randomCode != end.randomcode()) {
      refusal = "no fight begun with that stage and token";
      return;
    }
    const PendingFight fight = *role.fight;
    role.fight.reset();
    const AdventureStage* stage = state.world.Stage(fight.stageId);
    if (end.result() && stage) {
      const bool firstClear = fight.stageId > role.clearedStage;
      const RoleRates rates = RatesOf(state.world.rates, state.world.panels, role, state.options.Now());
      rewards.Grant(role, WinPayout(*stage, fight.times, firstClear, rates, role.dice), reply.mutable_views());
      if (firstClear) role.clearedStage = fight.stageId;
      // Every run of the series fought the stage's monsters, each spending a
      // use of the buffs that raised what it paid.
      buffs = SpendBuffUses(role, static_cast<int64_t>(stage->monsters.size()) * fight.times);
      std::vector<Deed> deeds = KillsOf(state.world, fight.stageId, fight.times);
      deeds.push_back({RoleQuests::kAdventureGoal, 0, fight.times});
      CountDeeds(state.world, role, deeds);
    }
    reply.mutable_adventure()->set_id(role.clearedStage);
    reply.mutable_adventure()->set_diff(static_cast<pb::EAdventureDiff>(fight.diff));
    reply.mutable_adventure()->set_times(fight.times);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  ++state.counters.adventureEnds;
  reply.set_stageid(end.stageid());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_STAGE_ADVENTURE_END, reply);
  rewards.Send(request.connection);
  for (const pb::BuffPB& buff : buffs) {
    pb::SCBuffUpdate update;
    *update.mutable_buff() = buff;
    request.connection.Send(pb::SC_HUMAN_BUFF_UPDATE, update);
  }
  SandboxLog::Write("game", "userId " + std::to_string(userId) + " ended adventure stage " +
                                std::to_string(end.stageid()) + (end.result() ? ", won" : ", lost"));
  return Status::Ok();
}

// Takes the offer the last adventure came with: the pet arrives as a new
// pet, the skin level as a skin update, before the reply.
Status ReceiveOffer(GameState& state, const GameRequest& request) {
  pb::CSStageRandomEventReceive receive;
  if (!request.Parse(receive)) return Status::Fail("body does not parse");
  StackChanges changes;
  RandomEventOffers::Purchase purchase;
  bool offered = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    offered = role.adventureOffer && *role.adventureOffer == receive.eventtype();
    if (!offered) return;
    purchase = RandomEventOffers::Accept(state.world, role, receive.eventtype(), changes);
    if (purchase.refusal.empty()) role.adventureOffer.reset();
  });
  if (!offered) {
    SendTextCode(request, kNoRandomEvent);
    return Status::Ok();
  }
  if (purchase.refusal == RandomEventOffers::kNotEnoughGold) {
    SendTextCode(request, kNoGold);
    return Status::Ok();
  }
  if (!purchase.refusal.empty()) return Status::Fail("random event offer: " + purchase.refusal);
  changes.Send(request.connection);
  pb::SCStageRandomEventReceive reply;
  reply.set_eventtype(receive.eventtype());
  if (purchase.pets.petinfo_size() > 0) {
    request.connection.Send(pb::SC_PET_ADD, purchase.pets);
    for (const pb::PetInfoPB& pet : purchase.pets.petinfo()) {
      pb::ItemView* view = reply.add_items();
      view->set_csvid(pet.icsvid());
      view->set_level(pet.ilv());
      view->set_quality(pet.iquality());
    }
  }
  if (purchase.skin) request.connection.Send(pb::SC_HUMAN_SKIN_UPDATE, *purchase.skin);
  reply.set_shengjianglv(purchase.skinLevel);
  request.connection.Send(pb::SC_STAGE_RANDOM_EVENT, reply);
  SandboxLog::Write("game", "userId " + std::to_string(request.connection.userId) + " took the offer of type " +
                                std::to_string(receive.eventtype()));
  return Status::Ok();
}

}  // namespace

void AddStageHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_STAGE_ADVENTURE_BEGIN, BeginAdventure);
  registry.Add(pb::CS_STAGE_ADVENTURE_END, EndAdventure);
  registry.Add(pb::CS_STAGE_RANDOM_EVENT, ReceiveOffer);
}

}  // namespace sandbox

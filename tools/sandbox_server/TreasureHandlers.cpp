// Treasure scrolls: a hunt scroll starts a fight in its treasure stage, whose
// won report gives the stage's drop; the random-event scroll draws the
// event types in turn (fight, pet, skin, fight). A fought event is of the
// player's level band and its won report gives the event's coins and
// experience; the pet event sells the first pet of the pet table for its
// price in gold, the skin event raises the worn skin one level for the skin
// row's cost. Either way the scroll is used up by the report; a refused
// purchase leaves the event drawn. A scroll may also be thrown away.

#include <array>

#include "BossSteps.h"
#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RandomEventOffers.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "StackChanges.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Treasure.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// The scroll that draws a random event instead of a hunt.
constexpr int32_t kRandomEventScroll = 111001;
// The event types drawn in turn.
constexpr std::array<int32_t, 4> kEventTurns = {1, 3, 4, 2};
constexpr int32_t kPetEvent = RandomEventOffers::kPetOffer;

// The fought event of the type for the level: the lowest band that reaches
// it, or the highest band.
const FightEvent* EventFor(const SampleWorld& world, int32_t level, int32_t type) {
  const FightEvent* reaching = nullptr;
  const FightEvent* highest = nullptr;
  for (const FightEvent& event : world.fightEvents) {
    if (event.type != type) continue;
    if (!highest || event.level > highest->level) highest = &event;
    if (event.level >= level && (!reaching || event.level < reaching->level)) reaching = &event;
  }
  return reaching ? reaching : highest;
}

Status BeginTreasure(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto scroll = role.treasures.find(begin.id());
    if (scroll == role.treasures.end() || !state.world.treasureStages.contains(scroll->second)) {
      refusal = "no hunt scroll " + std::to_string(begin.id());
      return;
    }
    role.treasureFight = begin.id();
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  pb::SCStageTreasureBegin reply;
  reply.set_id(begin.id());
  request.connection.Send(pb::SC_TREASURE_BEGIN, reply);
  return Status::Ok();
}

Status EndTreasure(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  pb::SCStageTreasureEnd reply;
  RewardBatch rewards(state.world);
  bool begun = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    begun = role.treasureFight == end.id() && role.treasures.contains(end.id());
    if (!begun) return;
    role.treasureFight.reset();
    const int32_t scrollId = role.treasures.at(end.id());
    role.treasures.erase(end.id());
    const AdventureStage* stage = state.world.AnyStage(state.world.treasureStages.at(scrollId));
    if (end.result() && stage) rewards.Grant(role, stage->unchangeddrop, reply.mutable_views());
  });
  if (!begun) return Status::Fail("no treasure fight begun with scroll " + std::to_string(end.id()));
  reply.set_id(end.id());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_TREASURE_END, reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

// A held scroll not in a fight or a drawn event is thrown away.
Status DiscardTreasure(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureDiscard discard;
  if (!request.Parse(discard)) return Status::Fail("body does not parse");
  bool dropped = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const bool busy = role.treasureFight == discard.id() || (role.randomEvent && role.randomEvent->scrollId == discard.id());
    dropped = !busy && role.treasures.erase(discard.id()) > 0;
  });
  if (!dropped) return Status::Fail("no scroll " + std::to_string(discard.id()) + " to throw away");
  pb::SCStageTreasureDiscard reply;
  reply.set_id(discard.id());
  request.connection.Send(pb::SC_TREASURE_DISCARD, reply);
  return Status::Ok();
}

Status BeginRandomEvent(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureRandomBegin begin;
  if (!request.Parse(begin)) return Status::Fail("body does not parse");
  pb::SCStageTreasureRandomBegin reply;
  std::string refusal;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    const auto scroll = role.treasures.find(begin.id());
    if (scroll == role.treasures.end() || scroll->second != kRandomEventScroll) {
      refusal = "no random-event scroll " + std::to_string(begin.id());
      return;
    }
    const int32_t type = kEventTurns[static_cast<std::size_t>(role.trials.eventsDrawn) % kEventTurns.size()];
    const auto offer = state.world.offerEvents.find(type);
    const FightEvent* fought = EventFor(state.world, role.level, type);
    if (offer == state.world.offerEvents.end() && !fought) {
      refusal = "the world has no random event of type " + std::to_string(type);
      return;
    }
    ++role.trials.eventsDrawn;
    role.randomEvent = PendingEvent {begin.id(), fought ? fought->id : offer->second.id, type};
    reply.set_randomeventtype(type);
  });
  if (!refusal.empty()) return Status::Fail(refusal);
  reply.set_id(begin.id());
  request.connection.Send(pb::SC_TREASURE_RANDOM_BEGIN, reply);
  return Status::Ok();
}

Status EndRandomEvent(GameState& state, const GameRequest& request) {
  pb::CSStageTreasureRandomEnd end;
  if (!request.Parse(end)) return Status::Fail("body does not parse");
  pb::SCStageTreasureRandomEnd reply;
  RewardBatch rewards(state.world);
  StackChanges changes;
  RandomEventOffers::Purchase purchase;
  bool drawn = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    drawn = role.randomEvent && role.randomEvent->scrollId == end.id() && role.randomEvent->type == end.randomeventtype();
    if (!drawn) return;
    const PendingEvent event = *role.randomEvent;
    if (end.result() && event.type >= kPetEvent) {
      purchase = RandomEventOffers::Accept(state.world, role, event.type, changes);
      if (!purchase.refusal.empty()) return;
    }
    role.randomEvent.reset();
    role.treasures.erase(end.id());
    if (!end.result()) return;
    for (const FightEvent& row : state.world.fightEvents) {
      if (row.id != event.eventId) continue;
      rewards.Grant(role, {{RewardBatch::kCoinItem, row.coin}, {RewardBatch::kExpItem, row.exp}}, reply.mutable_views());
    }
  });
  if (!drawn) return Status::Fail("no random event drawn from scroll " + std::to_string(end.id()));
  if (!purchase.refusal.empty()) return Status::Fail("random event of scroll " + std::to_string(end.id()) + ": " + purchase.refusal);
  changes.Send(request.connection);
  if (purchase.pets.petinfo_size() > 0) request.connection.Send(pb::SC_PET_ADD, purchase.pets);
  if (purchase.skin) request.connection.Send(pb::SC_HUMAN_SKIN_UPDATE, *purchase.skin);
  reply.set_shengjianglv(purchase.skinLevel);
  reply.set_id(end.id());
  reply.set_randomeventtype(end.randomeventtype());
  reply.set_result(end.result());
  request.connection.Send(pb::SC_TREASURE_RANDOM_END, reply);
  rewards.Send(request.connection);
  return Status::Ok();
}

}  // namespace

void AddTreasureHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_TREASURE_BEGIN, BeginTreasure);
  registry.Add(pb::CS_TREASURE_END, EndTreasure);
  registry.Add(pb::CS_TREASURE_DISCARD, DiscardTreasure);
  registry.Add(pb::CS_TREASURE_RANDOM_BEGIN, BeginRandomEvent);
  registry.Add(pb::CS_TREASURE_RANDOM_END, EndRandomEvent);
}

}  // namespace sandbox

// Treasure scrolls, which the automatic series opens between adventure runs:
// a hunt scroll starts a fight in its treasure stage, whose won report gives
// the stage's drop; the random-event scroll draws a fought event of the
// player's level band, whose won report gives the event's coins and
// experience. Either way the scroll is used up by the report.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Treasure.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Status;

// The scroll that draws a random event instead of a hunt.
constexpr int32_t kRandomEventScroll = 111001;

// The fought event for the level: the lowest band that reaches it, or the
// highest band.
const FightEvent* EventFor(const SampleWorld& world, int32_t level) {
  const FightEvent* reaching = nullptr;
  const FightEvent* highest = nullptr;
  for (const FightEvent& event : world.fightEvents) {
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
    const FightEvent* event = EventFor(state.world, role.level);
    if (!event) {
      refusal = "the world has no fought random event";
      return;
    }
    role.randomEvent = PendingEvent {begin.id(), event->id, event->type};
    reply.set_randomeventtype(event->type);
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
  bool drawn = false;
  state.roles.Update(request.connection.userId, [&](Role& role) {
    drawn = role.randomEvent && role.randomEvent->scrollId == end.id() && role.randomEvent->type == end.randomeventtype();
    if (!drawn) return;
    const PendingEvent event = *role.randomEvent;
    role.randomEvent.reset();
    role.treasures.erase(end.id());
    if (!end.result()) return;
    for (const FightEvent& row : state.world.fightEvents) {
      if (row.id != event.eventId) continue;
      rewards.Grant(role, {{RewardBatch::kCoinItem, row.coin}, {RewardBatch::kExpItem, row.exp}}, reply.mutable_views());
    }
  });
  if (!drawn) return Status::Fail("no random event drawn from scroll " + std::to_string(end.id()));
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
  registry.Add(pb::CS_TREASURE_RANDOM_BEGIN, BeginRandomEvent);
  registry.Add(pb::CS_TREASURE_RANDOM_END, EndRandomEvent);
}

}  // namespace sandbox

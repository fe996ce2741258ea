/*
 * Turns the treasure scrolls a role holds into hunts or random events, in two steps linked by
 * state kept on the role. A begin call finds the scroll in role.treasures and notes it in
 * treasureFight or randomEvent. The matching end call accepts a report only for what was noted,
 * then clears the note, erases the scroll and grants what a won report earns. The scroll is
 * therefore still held between the two calls, which is why discarding has to look at both notes
 * first.
 */
#include "RoleTreasures.h"

#include <array>
#include <string>
#include <utility>

#include "RandomEventOffers.h"
#include "RewardBatch.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;

// The scroll that draws a random event instead of a hunt.
constexpr int32_t kRandomEventScroll = 111001;
// The event types drawn in turn.
constexpr std::array<int32_t, 4> kEventTurns = {1, 3, 4, 2};
constexpr int32_t kPetEvent = RandomEventOffers::kPetOffer;

// The fought event of the type for the level: the lowest band that reaches
// it, or the highest band.
const FightEvent* EventFor(const SampleWorld& world, int32_t level, int32_t type) {
  // With bands 10, 20 and 30, level 15 gets band 20 and level 40 falls back to band 30. Null comes
  // back only when the world has no fought event of the type.
  const FightEvent* reaching = nullptr;
  const FightEvent* highest = nullptr;
  for (const FightEvent& event : world.fightEvents) {
    if (event.type != type) continue;
    if (!highest || event.level > highest->level) highest = &event;
    if (event.level >= level && (!reaching || event.level < reaching->level)) reaching = &event;
  }
  return reaching ? reaching : highest;
}

}  // namespace

Result<pb::SCStageTreasureBegin> BeginTreasure(Role& role, const SampleWorld& world, int32_t scrollId) {
  using Reply = Result<pb::SCStageTreasureBegin>;
  const auto scroll = role.treasures.find(scrollId);
  // The scroll id names one held scroll; the value mapped to it is the item that leads to a
  // treasure stage.
  if (scroll == role.treasures.end() || !world.treasureStages.contains(scroll->second)) {
    return Reply::Fail("no hunt scroll " + std::to_string(scrollId));
  }
  role.treasureFight = scrollId;
  pb::SCStageTreasureBegin reply;
  reply.set_id(scrollId);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageTreasureEnd> EndTreasure(Role& role, const SampleWorld& world, const pb::CSStageTreasureEnd& report,
                                           RewardBatch& rewards) {
  using Reply = Result<pb::SCStageTreasureEnd>;
  const auto scroll = role.treasures.find(report.id());
  // An empty treasureFight differs from every id, so this also refuses a report when no fight was
  // begun.
  if (role.treasureFight != report.id() || scroll == role.treasures.end()) {
    return Reply::Fail("no treasure fight begun with scroll " + std::to_string(report.id()));
  }
  role.treasureFight.reset();
  // Copied out first, because erasing the scroll invalidates the iterator.
  const int32_t scrollItem = scroll->second;
  role.treasures.erase(scroll);
  pb::SCStageTreasureEnd reply;
  const auto stageId = world.treasureStages.find(scrollItem);
  const AdventureStage* stage = stageId == world.treasureStages.end() ? nullptr : world.AnyStage(stageId->second);
  // A lost report, or an item without a stage, still uses up the scroll and is answered normally,
  // just without a drop.
  if (report.result() && stage) rewards.Grant(role, stage->unchangeddrop, reply.mutable_views());
  reply.set_id(report.id());
  reply.set_result(report.result());
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageTreasureDiscard> DiscardTreasure(Role& role, int32_t scrollId) {
  using Reply = Result<pb::SCStageTreasureDiscard>;
  const bool busy = role.treasureFight == scrollId || (role.randomEvent && role.randomEvent->scrollId == scrollId);
  // The order matters: erase runs only when the scroll is not busy, and its count of 0 tells that
  // the role does not hold it.
  if (busy || role.treasures.erase(scrollId) == 0) {
    return Reply::Fail("no scroll " + std::to_string(scrollId) + " to throw away");
  }
  pb::SCStageTreasureDiscard reply;
  reply.set_id(scrollId);
  return Reply::Ok(std::move(reply));
}

Result<pb::SCStageTreasureRandomBegin> BeginRandomEvent(Role& role, const SampleWorld& world, int32_t scrollId) {
  using Reply = Result<pb::SCStageTreasureRandomBegin>;
  const auto scroll = role.treasures.find(scrollId);
  if (scroll == role.treasures.end() || scroll->second != kRandomEventScroll) {
    return Reply::Fail("no random-event scroll " + std::to_string(scrollId));
  }
  // The count wraps around the table: after 5 draws, 5 % 4 = 1 picks type 3.
  const int32_t type = kEventTurns[static_cast<std::size_t>(role.trials.eventsDrawn) % kEventTurns.size()];
  const auto offer = world.offerEvents.find(type);
  const FightEvent* fought = EventFor(world, role.level, type);
  if (offer == world.offerEvents.end() && !fought) {
    return Reply::Fail("the world has no random event of type " + std::to_string(type));
  }
  // Counted only after the checks, so a refused draw does not use up its turn.
  ++role.trials.eventsDrawn;
  // A fought event takes precedence over an offer. Without one, the check above guarantees that
  // the offer exists, so reading it here is valid.
  role.randomEvent = PendingEvent {scrollId, fought ? fought->id : offer->second.id, type};
  pb::SCStageTreasureRandomBegin reply;
  reply.set_randomeventtype(type);
  reply.set_id(scrollId);
  return Reply::Ok(std::move(reply));
}

Result<RandomEventEnd> EndRandomEvent(Role& role, const SampleWorld& world, const pb::CSStageTreasureRandomEnd& report,
                                      StackChanges& changes, RewardBatch& rewards) {
  using Reply = Result<RandomEventEnd>;
  const bool drawn = role.randomEvent && role.randomEvent->scrollId == report.id() &&
                     role.randomEvent->type == report.randomeventtype();
  if (!drawn) return Reply::Fail("no random event drawn from scroll " + std::to_string(report.id()));
  // A copy, since the event's id is still needed after randomEvent is reset.
  const PendingEvent event = *role.randomEvent;
  RandomEventEnd ended;
  if (report.result() && event.type >= kPetEvent) {
    // The purchase comes before the event and scroll are cleared, so returning on a refusal keeps
    // both for another report.
    RandomEventOffers::Purchase purchase = RandomEventOffers::Accept(world, role, event.type, changes);
    if (!purchase.refusal.empty()) {
      return Reply::Fail("random event of scroll " + std::to_string(report.id()) + ": " + purchase.refusal);
    }
    ended.pets = std::move(purchase.pets);
    ended.skin = std::move(purchase.skin);
    ended.reply.set_shengjianglv(purchase.skinLevel);
  }
  role.randomEvent.reset();
  role.treasures.erase(report.id());
  if (report.result()) {
    for (const FightEvent& row : world.fightEvents) {
      if (row.id != event.eventId) continue;
      rewards.Grant(role, {{RewardBatch::kCoinItem, row.coin}, {RewardBatch::kExpItem, row.exp}},
                    ended.reply.mutable_views());
    }
  }
  ended.reply.set_id(report.id());
  ended.reply.set_randomeventtype(report.randomeventtype());
  ended.reply.set_result(report.result());
  return Reply::Ok(std::move(ended));
}

}  // namespace sandbox

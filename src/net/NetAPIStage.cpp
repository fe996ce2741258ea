/*
 * Turns stage calls into protobuf requests: the operations copy their arguments into the message's
 * fields and hand it to NetAPISend::Send, ignoring the result. Starting an abyss, dungeon, demon,
 * spread or practice fight, and sweeping the abyss, first tests the equipment bag and sends
 * nothing when it is full. The operations return nothing, so a caller cannot tell a refused start
 * from a sent one by the call itself.
 */
#include "net/NetAPI.h"

#include "data/DataHelperQueries.h"
#include "net/NetAPISend.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/Treasure.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {

constexpr int32_t kServerType = NetAPI::kGameServerType;

// A stage fight started with a full bag would drop its rewards; the check
// shows its own tip.
bool EquipBagFull() { return DataHelper::EquipFull(); }

// Open enum: a difficulty this schema does not name still reaches the server.
protomsg::EAdventureDiff Diff(int32_t diff) { return static_cast<protomsg::EAdventureDiff>(diff); }

// Only grows: BeginAdventure adds one and nothing sets it back, so compare two readings instead of
// expecting zero at some point.
uint64_t adventureBeginsSent = 0;

}  // namespace

// Returns without sending when times is above AdventureTimesLimit(); a value equal to the limit
// passes. With a limit of 5, 5 goes out and 6 does not.
void NetAPI::BeginAdventure(int32_t stageId, int32_t diff, int32_t times) {
  if (times > AdventureTimesLimit()) return;
  protomsg::CSStageAdventureBegin request;
  request.set_stageid(stageId);
  request.set_diff(Diff(diff));
  request.set_times(times);
  // Counted before the send and whatever its result, so the figure includes requests Send could
  // not queue, but not those stopped by the limit.
  ++adventureBeginsSent;
  NetAPISend::Send(request, kServerType);
}

uint64_t NetAPI::AdventureBeginsSent() { return adventureBeginsSent; }

// eventResult, killNum and treasureAdd travel as randomeventresult, killmonsteradd and
// petskilladd. Swapping two int32_t arguments still compiles, so check call sites against this
// order.
void NetAPI::EndAdventure(int32_t stageId, bool result, int32_t reviveNum, bool eventResult, int32_t killNum,
                          int32_t treasureAdd, int64_t randomCode) {
  protomsg::CSStageAdventureEnd request;
  request.set_stageid(stageId);
  request.set_result(result);
  request.set_revivenum(reviveNum);
  request.set_randomeventresult(eventResult);
  request.set_killmonsteradd(killNum);
  request.set_petskilladd(treasureAdd);
  request.set_randomcode(randomCode);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::StageEventReceive(int32_t eventType) {
  protomsg::CSStageRandomEventReceive request;
  request.set_eventtype(eventType);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BeginAbyss(int32_t stageId) {
  // Tested before the request is built, so a full bag leaves nothing half done.
  if (EquipBagFull()) return;
  protomsg::CSStageAbyssBegin request;
  request.set_stageid(stageId);
  NetAPISend::Send(request, kServerType);
}

// The end reports have no bag test, so a result is still sent when the bag has filled up by then.
void NetAPI::EndAbyss(int32_t stageId, bool result, int64_t randomCode) {
  protomsg::CSStageAbyssEnd request;
  request.set_stageid(stageId);
  request.set_result(result);
  request.set_randomcode(randomCode);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::SweepAbyss() {
  if (EquipBagFull()) return;
  NetAPISend::Send(protomsg::CSStageAbyssSweep(), kServerType);
}

// An empty message serializes to zero bytes; its id alone tells the server what is asked.
void NetAPI::ResetAbyss() { NetAPISend::Send(protomsg::CSStageAbyssReset(), kServerType); }

void NetAPI::ReviveAbyss() { NetAPISend::Send(protomsg::CSStageAbyssRevive(), kServerType); }

void NetAPI::BeginDungeon(int32_t stageId, int32_t times) {
  if (EquipBagFull()) return;
  protomsg::CSStageDungeonBegin request;
  request.set_stageid(stageId);
  // Sent as given; the limit that BeginAdventure applies to its times is not applied here.
  request.set_times(times);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::EndDungeon(int32_t stageId, bool result, int64_t randomCode) {
  protomsg::CSStageDungeonEnd request;
  request.set_stageid(stageId);
  request.set_result(result);
  request.set_randomcode(randomCode);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BeginDemon(int32_t stageId) {
  if (EquipBagFull()) return;
  protomsg::CSStageDemonBegin request;
  request.set_stageid(stageId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::EndDemon(int32_t stageId, bool result, int64_t randomCode) {
  protomsg::CSStageDemonEnd request;
  request.set_stageid(stageId);
  request.set_result(result);
  request.set_randomcode(randomCode);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BeginSpread(int32_t stageId) {
  if (EquipBagFull()) return;
  protomsg::CSStageSpreadBegin request;
  // The stage travels in a field called id here, not stageid; EndSpread fills its counterpart the
  // same way.
  request.set_id(stageId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::EndSpread(int32_t stageId, bool result, int64_t randomCode) {
  protomsg::CSStageSpreadEnd request;
  request.set_id(stageId);
  request.set_result(result);
  request.set_randomcode(randomCode);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BeginPractice(int32_t stageId, int32_t diff) {
  if (EquipBagFull()) return;
  protomsg::CSStagePracticeBegin request;
  request.set_stageid(stageId);
  request.set_diff(Diff(diff));
  NetAPISend::Send(request, kServerType);
}

// The fight's length is a whole number of seconds, so any rounding is up to the caller.
void NetAPI::EndPractice(int32_t stageId, bool result, int32_t second, int64_t randomCode) {
  protomsg::CSStagePracticeEnd request;
  request.set_stageid(stageId);
  request.set_result(result);
  request.set_seconds(second);
  request.set_randomcode(randomCode);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::FinishPractice() { NetAPISend::Send(protomsg::CSStagePracticeFinish(), kServerType); }

// The treasure operations identify the fight by treasure id, not by stage, and do not test the
// bag.
void NetAPI::BeginTreasure(int32_t treasureId) {
  protomsg::CSStageTreasureBegin request;
  request.set_id(treasureId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::EndTreasure(int32_t treasureId, bool win) {
  protomsg::CSStageTreasureEnd request;
  request.set_id(treasureId);
  request.set_result(win);
  NetAPISend::Send(request, kServerType);
}

// Giving up has its own message, distinct from EndTreasure with win false.
void NetAPI::GiveUpTreasure(int32_t treasureId) {
  protomsg::CSStageTreasureDiscard request;
  request.set_id(treasureId);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::BeginTreasureRandom(int32_t treasureId) {
  protomsg::CSStageTreasureRandomBegin request;
  request.set_id(treasureId);
  NetAPISend::Send(request, kServerType);
}

// The event type is given here because the begin request carries only the treasure id.
void NetAPI::EndTreasureRandom(int32_t treasureId, int32_t eventType, bool win) {
  protomsg::CSStageTreasureRandomEnd request;
  request.set_id(treasureId);
  request.set_randomeventtype(eventType);
  request.set_result(win);
  NetAPISend::Send(request, kServerType);
}

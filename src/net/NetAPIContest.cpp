/*
 * Builds the arena, world-boss and wild-boss requests and hands them to NetAPISend::Send with the
 * game server type. Operations without arguments send an empty temporary message; the others copy
 * their arguments unchanged into a fresh one. WorldBossFight alone can refuse, by asking
 * InWorldBossTime first. No fight state is kept between calls, so an end or damage report has to
 * carry all it needs.
 */
#include "net/NetAPI.h"
#include "net/NetAPISend.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace protomsg = com::halcyon::protomsg;

namespace {
constexpr int32_t kServerType = NetAPI::kGameServerType;
}  // namespace

void NetAPI::ArenaRank() { NetAPISend::Send(protomsg::CSArenaRank(), kServerType); }

void NetAPI::ArenaList() { NetAPISend::Send(protomsg::CSArenaList(), kServerType); }

// Arena ids are 64-bit, unlike the int32_t boss ids below; keep that width in callers, since
// narrowing would change large ids.
void NetAPI::ArenaHumanDetail(int64_t id) {
  protomsg::CSArenaHumanDetail request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ArenaFightBegin(int64_t id, int32_t rank) {
  protomsg::CSArenaFightBegin request;
  request.set_id(id);
  request.set_rank(rank);
  NetAPISend::Send(request, kServerType);
}

// Nothing here ties this to an earlier ArenaFightBegin, so the opponent's id is passed again and
// the order of the two calls is the caller's to keep.
void NetAPI::ArenaFightEnd(int64_t id, bool result) {
  protomsg::CSArenaFightEnd request;
  request.set_id(id);
  request.set_result(result);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::ArenaBuyNum() { NetAPISend::Send(protomsg::CSArenaBuyNum(), kServerType); }

void NetAPI::ArenaWorship(int64_t id) {
  protomsg::CSArenaWorship request;
  request.set_id(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::WorldBossPanel() { NetAPISend::Send(protomsg::CSWorldBossPanel(), kServerType); }

void NetAPI::WorldBossFightPanel() { NetAPISend::Send(protomsg::CSWorldBossFightPanel(), kServerType); }

void NetAPI::WorldBossRevive() { NetAPISend::Send(protomsg::CSWorldBossRevive(), kServerType); }

void NetAPI::WorldBossCleanCd() { NetAPISend::Send(protomsg::CSWorldBossCleanCd(), kServerType); }

// A refused report is dropped without a sign to the caller and is not kept for later. With a
// window from 100 to 200, a hit at 100 is sent and one at 200 is not.
void NetAPI::WorldBossFight(int32_t hurt, bool dead, int32_t lefthp) {
  // Damage reported outside the fight's time is not the server's to count.
  if (!InWorldBossTime()) return;
  protomsg::CSWorldBossFight request;
  request.set_damage(hurt);
  request.set_killed(dead);
  request.set_humanhp(lefthp);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::WildBoss() { NetAPISend::Send(protomsg::CSWildBossPanel(), kServerType); }

void NetAPI::WildBossOne(int32_t id) {
  protomsg::CSWildBossOne request;
  request.set_bossid(id);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::WildBossAttackPanel(int32_t id) {
  protomsg::CSWildBossAttackPanel request;
  request.set_bossid(id);
  NetAPISend::Send(request, kServerType);
}

// Carries the same three result fields as WorldBossFight plus the boss id. No time window is
// checked, so the report goes out whenever this is called.
void NetAPI::WildBossAttack(int32_t id, int32_t hurt, bool dead, int32_t lefthp) {
  protomsg::CSWildBossAttack request;
  request.set_bossid(id);
  request.set_damage(hurt);
  request.set_killed(dead);
  request.set_humanhp(lefthp);
  NetAPISend::Send(request, kServerType);
}

void NetAPI::WildBossBuy() { NetAPISend::Send(protomsg::CSWildBossBuy(), kServerType); }

void NetAPI::WildBossRank(int32_t id) {
  protomsg::CSWildBossRank request;
  request.set_bossid(id);
  NetAPISend::Send(request, kServerType);
}

// The message type is CSWildBossKilled, so look for that name, not for a history message, when
// tracing this request.
void NetAPI::WildBossHistory(int32_t id) {
  protomsg::CSWildBossKilled request;
  request.set_bossid(id);
  NetAPISend::Send(request, kServerType);
}

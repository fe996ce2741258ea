// The boss panels the main screen asks about on every arrival. The local
// world holds no bosses, so each answer is empty; the arena has its own area.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {

void AddContestHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_WORLD_BOSS_PANEL, AnswerEmpty<pb::SCWorldBossPanel>(pb::SC_WORLD_BOSS_PANEL));
  registry.Add(pb::CS_WILD_BOSS_PANEL, AnswerEmpty<pb::SCWildBossPanel>(pb::SC_WILD_BOSS_PANEL));
}

}  // namespace sandbox

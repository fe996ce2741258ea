// The pet area of the game server: catching, taming, fusing, swallowing,
// freeing, locking and feeding pets, the fight and adventure teams, and
// adventures, on the role's own pets. Client and server ids differ from 626
// on: freeing (627) is answered under 626, locking (628) under 627, the
// adventure team (630) under 628 and the fight team (631) under 629.

#include "GameHandlerAreas.h"
#include "GameHandlerRegistry.h"
#include "RoleRequests.h"
#include "RolePets.h"
#include "SampleWorld.h"
#include "SandboxOptions.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

using platform::Result;
using platform::Status;

// The area name every handler here hands to AnswerOnRole.
constexpr std::string_view kArea = "pet";

// Builds a handler from one change function, deducing the request and reply types from its
// signature. The stack changes are passed through, so a change can take or give items in the same
// step as it alters the pets. The stored lambda copies scId and change; state is captured by
// reference only for the length of one request.
template <typename Request, typename Reply>
GameHandler On(int32_t scId, Result<Reply> (*change)(Role&, const GameState&, const Request&, StackChanges&)) {
  return [scId, change](GameState& state, const GameRequest& request) {
    return AnswerOnRole<Request, Reply>(
        state, request, scId, kArea,
        [&state, change](Role& role, const Request& body, StackChanges& changes) {
          return change(role, state, body, changes);
        });
  };
}

Result<pb::SCPetCatch> CatchOne(Role& role, const GameState& state, const pb::CSPetCatch& body, StackChanges& changes) {
  return Catch(role, state.world, body, changes);
}
// The message named feed carries taming; feeding itself comes as CSPetUpgrade and goes to FeedOne.
Result<pb::SCPetFeed> TameOne(Role& role, const GameState& state, const pb::CSPetFeed& body, StackChanges& changes) {
  return Tame(role, state.world, body, changes);
}
Result<pb::SCPetFusion> FuseOne(Role& role, const GameState& state, const pb::CSPetFusion& body,
                                StackChanges& changes) {
  return Fuse(role, state.world, body, changes);
}
Result<pb::SCPetSwallow> SwallowOne(Role& role, const GameState& state, const pb::CSPetSwallow& body,
                                    StackChanges& changes) {
  return Swallow(role, state.world, body, changes);
}
Result<pb::SCPetAdventure> GoAdventuring(Role& role, const GameState& state, const pb::CSPetAdventure& body,
                                         StackChanges& changes) {
  // The time comes from the server's options, not from a direct read of the system clock, so
  // adventures follow whatever clock the options give.
  return Adventure(role, state.options.Now(), body, changes);
}
Result<pb::SCPetFree> FreeOne(Role& role, const GameState& state, const pb::CSPetFree& body, StackChanges& changes) {
  return Free(role, state.world, body, changes);
}
// Locking and both team changes get only the role's pets: they read no tables and leave the stack
// changes unnamed, so they can neither charge nor give items.
Result<pb::SCPetLock> LockOne(Role& role, const GameState&, const pb::CSPetLock& body, StackChanges&) {
  return Lock(role.pets, body);
}
Result<pb::SCPetAdventureTeam> SetAdventurers(Role& role, const GameState&, const pb::CSPetAdventureTeam& body,
                                              StackChanges&) {
  return SetAdventureTeam(role.pets, body);
}
Result<pb::SCPetFightTeam> SetFighters(Role& role, const GameState&, const pb::CSPetFightTeam& body, StackChanges&) {
  return SetFightTeam(role.pets, body);
}
// Feeding is the upgrade message, so its request and reply are the Upgrade pair, not the Feed pair
// registered for taming.
Result<pb::SCPetUpgrade> FeedOne(Role& role, const GameState& state, const pb::CSPetUpgrade& body,
                                 StackChanges& changes) {
  return Upgrade(role, state.world, body, changes);
}

}  // namespace

// Each pair is matched by message name and never by number. From 626 on the two sides are shifted:
// freeing arrives as 627, but 627 sent to the client means a locking reply, so reusing the
// request's number would have the client read the answer as another message.
void AddPetHandlers(GameHandlerRegistry& registry) {
  registry.Add(pb::CS_PET_CATCH, On(pb::SC_PET_CATCH, &CatchOne));
  registry.Add(pb::CS_PET_FEED, On(pb::SC_PET_FEED, &TameOne));
  registry.Add(pb::CS_PET_FUSION, On(pb::SC_PET_FUSION, &FuseOne));
  registry.Add(pb::CS_PET_SWALLOW, On(pb::SC_PET_SWALLOW, &SwallowOne));
  registry.Add(pb::CS_PET_ADVENTURE, On(pb::SC_PET_ADVENTURE, &GoAdventuring));
  registry.Add(pb::CS_PET_FREE, On(pb::SC_PET_FREE, &FreeOne));
  registry.Add(pb::CS_PET_LOCK, On(pb::SC_PET_LOCK, &LockOne));
  registry.Add(pb::CS_PET_ADVENTURE_TEAM, On(pb::SC_PET_ADVENTURE_TEAM, &SetAdventurers));
  registry.Add(pb::CS_PET_FIGHT_TEAM, On(pb::SC_PET_FIGHT_TEAM, &SetFighters));
  registry.Add(pb::CS_PET_UPGRADE, On(pb::SC_PET_UPGRADE, &FeedOne));
}

}  // namespace sandbox

#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "platform/Result.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Pet.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// A role's pets on the local game server: its pets by id, as the messages
// carry them, the fight team (slot 0 the main pet, 1 to 4 its helpers), the
// adventure team (slots 1 to 4, kept at 0 to 3), the catches left today and
// the running adventure's start (0 for none). A pet id 0 is an empty slot.
// Each request is checked whole before anything changes, so a refused
// request leaves the role as it was. Kept in the role; the game server's
// thread only.
struct RolePets {
  // The most pets a player holds.
  static constexpr size_t kMostPets = 300;
  static constexpr int32_t kDailyCatches = 5;

  std::map<int32_t, com::halcyon::protomsg::PetInfoPB> pets;
  std::array<int32_t, 5> fightTeam{};
  std::array<int32_t, 4> adventureTeam{};
  int32_t catchesLeft = kDailyCatches;
  int64_t adventureStart = 0;
  // The id the next caught pet gets.
  int32_t nextPetId = 1;
  // Catches made, which pick the next pet row and catch event in turn.
  int32_t caught = 0;

  [[nodiscard]] bool InATeam(int32_t petId) const;

  // Puts the pets, the teams and the catches left into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;
};

// A new role's pets, as far as the pet table has rows: the first row's pet
// as the main fighting pet, the second's in the adventure team and the
// third's in no team.
[[nodiscard]] RolePets StartingPets(const SampleWorld& world);
namespace StartingPet {
inline constexpr int32_t kFighter = 1;
inline constexpr int32_t kAdventurer = 2;
inline constexpr int32_t kFree = 3;
}  // namespace StartingPet

// The soul item a catch may spend and taming spends.
inline constexpr int32_t kSoulItem = 100163;

// A catch needs a catch left and room for a pet; it spends a soul item when
// asked and one is held. Every catch brings the next pet row's pet, in turn.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetCatch> Catch(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSPetCatch& request, StackChanges& changes);
// Taming spends soul items, ten loyalty each, up to the most loyalty.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetFeed> Tame(Role& role, const SampleWorld& world,
                                                                      const com::halcyon::protomsg::CSPetFeed& request,
                                                                      StackChanges& changes);
// Fusion and swallowing consume another pet of the role that is in no team
// and not locked: fusion adds a star (up to the most), swallowing the
// growth of the consumed pet's quality (up to the most).
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetFusion> Fuse(
    RolePets& pets, const SampleWorld& world, const com::halcyon::protomsg::CSPetFusion& request);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetSwallow> Swallow(
    RolePets& pets, const SampleWorld& world, const com::halcyon::protomsg::CSPetSwallow& request);
// Starting needs a pet in the adventure team and no adventure running;
// ending needs one running and gives coins for each adventurer.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetAdventure> Adventure(
    Role& role, int64_t now, const com::halcyon::protomsg::CSPetAdventure& request, StackChanges& changes);
// Freeing a pet in no team and not locked gives what its quality's row says.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetFree> Free(Role& role, const SampleWorld& world,
                                                                      const com::halcyon::protomsg::CSPetFree& request,
                                                                      StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetLock> Lock(RolePets& pets,
                                                                      const com::halcyon::protomsg::CSPetLock& request);
// A team names pets of the role, each once and none of the other team; the
// adventure team is fixed while an adventure runs.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetAdventureTeam> SetAdventureTeam(
    RolePets& pets, const com::halcyon::protomsg::CSPetAdventureTeam& request);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetFightTeam> SetFightTeam(
    RolePets& pets, const com::halcyon::protomsg::CSPetFightTeam& request);
// Feeding spends pet food from the stack named (stack id = table id) and
// levels the pet by the level table, up to the most level.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetUpgrade> Upgrade(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSPetUpgrade& request, StackChanges& changes);

// A new pet of the row at level 1, in no team, under the next pet id.
com::halcyon::protomsg::PetInfoPB GivePet(RolePets& pets, int32_t csvId, int32_t quality);

}  // namespace sandbox

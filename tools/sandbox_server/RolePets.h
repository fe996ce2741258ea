#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "MessageEquality.h"
#include "platform/Result.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Pet.pb.h"

namespace sandbox {

class SampleWorld;
class StackChanges;
struct Role;

// A role's pets on the local game server: its pets by id, as the messages
// carry them, the fight team (slot 0 the main pet, 1 to 4 its helpers), the
// adventure team (slots 1 to 4, kept at 0 to 3), the catches left today
// (refilled each game day, RoleDays.h) and the running adventure's start (0
// for none). A pet id 0 is an empty slot.
// Each request is checked whole before anything changes, so a refused
// request leaves the role as it was. Kept in the role; the game server's
// thread only.
struct RolePets {
  // The most pets a player holds.
  static constexpr size_t kMostPets = 300;
  // Swallowing raises a pet's quality up to this one, and its growth there
  // up to the most.
  static constexpr int32_t kTopQuality = 6;

  std::map<int32_t, com::halcyon::protomsg::PetInfoPB> pets;
  std::array<int32_t, 5> fightTeam{};
  std::array<int32_t, 4> adventureTeam{};
  int32_t catchesLeft = 0;
  int64_t adventureStart = 0;
  // The id the next caught pet gets.
  int32_t nextPetId = 1;
  // Catches made.
  int32_t caught = 0;

  [[nodiscard]] bool InATeam(int32_t petId) const;

  // Puts the pets, the teams and the catches left into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RolePets&, const RolePets&) = default;
};

// A new role's pets, as far as the pet table has rows: the first row's pet
// as the main fighting pet, the second's in the adventure team and the
// third's in no team; and the day's catches.
[[nodiscard]] RolePets StartingPets(const SampleWorld& world);
namespace StartingPet {
inline constexpr int32_t kFighter = 1;
inline constexpr int32_t kAdventurer = 2;
inline constexpr int32_t kFree = 3;
}  // namespace StartingPet

// The soul item a catch may spend and taming spends.
inline constexpr int32_t kSoulItem = 100163;

// A catch needs a catch left and room for a pet; it spends a soul stone
// when asked and one is held, which adds each event's soul weight to its
// chance. The role's dice draw the event; a pet event draws the pet's
// quality by its weights (and a pet of that quality), an item event gives
// its items, any other brings nothing.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetCatch> Catch(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSPetCatch& request, StackChanges& changes);
// Taming spends soul items, ten loyalty each, up to the most loyalty.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetFeed> Tame(Role& role, const SampleWorld& world,
                                                                      const com::halcyon::protomsg::CSPetFeed& request,
                                                                      StackChanges& changes);
// Fusion and swallowing consume another pet of the role that is in no team
// and not locked. Fusion takes a pet of the same kind below the top star,
// pays the cost of the next star's row and gives one point of star
// experience; the star rises when the row's experience is reached.
// Swallowing pays the cost of the material's quality row and adds its
// growth (Grow).
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetFusion> Fuse(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSPetFusion& request, StackChanges& changes);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetSwallow> Swallow(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSPetSwallow& request, StackChanges& changes);

// A swallow's outcome: below the most growth the pet grows; reaching it
// below the top quality it evolves to the next quality with what passed the
// most; at the top quality it stops at the most. The codes are the ones the
// swallow reply carries (the window's tips 10086, 10087, 10088).
struct SwallowOutcome {
  static constexpr int32_t kGrown = 0;
  static constexpr int32_t kEvolved = 1;
  static constexpr int32_t kFull = 2;

  int32_t quality = 0;
  int32_t growth = 0;
  int32_t evolution = kGrown;

  friend bool operator==(const SwallowOutcome&, const SwallowOutcome&) = default;
};
[[nodiscard]] SwallowOutcome Grow(int32_t quality, int32_t growth, int32_t gained, int32_t most);
// Starting needs a pet in the adventure team and no adventure running;
// ending needs one running and gives coins for each adventurer.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCPetAdventure> Adventure(
    Role& role, int64_t now, const com::halcyon::protomsg::CSPetAdventure& request, StackChanges& changes);
// Freeing a pet in no team and not locked gives what the row of its table
// quality says (the quality its kind has, not the one swallowing raised it
// to), as the freeing window shows.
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

#pragma once

#include <cstdint>
#include <span>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the player's pets: the twelve pet replies and pushes (SC
// 621 to 632) become the store's PetSvrData records and its one PetTeamData
// record (key 1: catches left today, the fight and adventure teams, the
// running adventure's start), with the catch sounds, the got-items popup of
// an ended adventure or a freed pet, and the pet detail popup (48) for a pet
// that arrives unasked. Each reply then raises its GamePetEvents event; the
// pet-add push raises none. Keeps nothing between messages.
//
// What the pet windows rely on:
// - A reply about one pet (622 taming, 623 fusion, 624 swallowing, 627
//   lock, 632 feeding) and the team and adventure replies (625, 628, 629)
//   change the stored record where it lies, so a pointer to it taken before
//   sees the change; the full views (630, 631) put a new record in the
//   pet's place, so a window looks its pet up again by id after an event.
// - The catch (621) counts down CatchCount of the stored team record.
// - Events, raised after the store is written: "NewPetGet" (int catch event
//   id, int drop kind, std::string content: the new pet's id for kind 1,
//   "<csvId>|<count>" per found item joined by ";" for kind 2, empty
//   otherwise), "PetUpgrade" (bool: the level rose), and without arguments
//   "PetFeed", "PetFusion", "PetSwallow", "PetAdventure", "PetFree",
//   "PetLock", "PetAdventureTeam", "PetFightTeam", "PetUpdate".
// - A reply about a pet the store lacks skips that pet's change and still
//   removes the consumed pet (623, 624) and raises its event; without the
//   team record its change is skipped and the rest goes on. A body that does
//   not parse changes nothing and raises nothing.
// Made once by NetManager, which owns it; main thread.
class GamePetProxy final : public MessageTableListener<GamePetProxy> {
 public:
  static constexpr const char* kListenerName = "GamePetProxy";

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GamePetProxy>;
  // Its server messages in the order of its interest list, with their handlers.
  [[nodiscard]] static std::span<const Route> Routes();

 private:
  void OnPetCatch(const NetPackage& package);
  void OnPetFeed(const NetPackage& package);
  void OnPetFusion(const NetPackage& package);
  void OnPetSwallow(const NetPackage& package);
  void OnPetAdventure(const NetPackage& package);
  void OnPetFree(const NetPackage& package);
  void OnPetLock(const NetPackage& package);
  void OnPetAdventureTeam(const NetPackage& package);
  void OnPetFightTeam(const NetPackage& package);
  void OnPetInfoUpdate(const NetPackage& package);
  void OnPetAdd(const NetPackage& package);
  void OnPetUpgrade(const NetPackage& package);
};

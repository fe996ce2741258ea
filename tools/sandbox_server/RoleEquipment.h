#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "MessageEquality.h"
#include "platform/Result.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/Human.pb.h"

namespace sandbox {

class SampleWorld;

// One loadout of a role: slot (0 to 13) to piece id.
struct EquipLoadout {
  bool used = false;
  std::map<int32_t, int32_t> slots;

  friend bool operator==(const EquipLoadout&, const EquipLoadout&) = default;
};

// A role's equipment on the local game server: its pieces by id, as the
// messages carry them, and its loadouts by index. Each request is checked
// whole before anything changes, so a refused request leaves the role as it
// was. Kept in the role; the game server's thread only.
struct RoleEquipment {
  // Loadouts every role has, one of them in use.
  static constexpr int32_t kLoadouts = 3;

  std::map<int32_t, com::halcyon::protomsg::EquipPB> pieces;
  std::map<int32_t, EquipLoadout> loadouts;
  // Developments made, which take the rolled outcomes in turn (RoleDevelop.h).
  int32_t developments = 0;

  [[nodiscard]] bool InAnyLoadout(int32_t pieceId) const;

  // Puts the pieces, loadouts and slots into the whole-state snapshot.
  void AddTo(com::halcyon::protomsg::SCHumanDetailInfo& info) const;

  friend bool operator==(const RoleEquipment&, const RoleEquipment&) = default;
};

// A new role's pieces, as far as the equipment table has their rows: a worn
// helmet that any level may wear, in loadout 0 (in use) of three; a stronger
// copy of it and a locked top-quality helmet above a new role's level for
// the change list; a plain piece to decompose; a magic treasure, a medal and
// a wing; and two unlocked top-quality pieces, which the equipment smelting
// lists.
[[nodiscard]] RoleEquipment StartingEquipment(const SampleWorld& world);
// The ids those pieces get, in that order, when the table has all their rows.
namespace StartingPiece {
inline constexpr int32_t kWornHelmet = 1;
inline constexpr int32_t kBetterHelmet = 2;
inline constexpr int32_t kLockedTopHelmet = 3;
inline constexpr int32_t kArmour = 4;
}  // namespace StartingPiece

// The loadout switch answers with every loadout and its in-use flag.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanChangeEquipTeam> SwitchLoadout(RoleEquipment& equipment,
                                                                                            int32_t index);
// Wearing needs the piece, its own slot, and the player's level or a row that
// lets any level wear it; the piece that sat in the slot goes back to the bag.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanWearEquip> Wear(
    RoleEquipment& equipment, const SampleWorld& world, int32_t playerLevel,
    const com::halcyon::protomsg::CSHumanWearEquip& request);
// Taking off empties a slot that holds a piece; the reply names piece 0.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanDownEquip> TakeOff(
    RoleEquipment& equipment, const com::halcyon::protomsg::CSHumanDownEquip& request);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipLock> Lock(
    RoleEquipment& equipment, const com::halcyon::protomsg::CSEquipLock& request);
// Decomposing takes owned, unlocked pieces in no loadout, each once, and adds
// their rows' materials to items (table id to count); the reply lists the ids
// and the materials gained, summed per item.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCEquipDecompose> Decompose(
    RoleEquipment& equipment, const SampleWorld& world, std::map<int32_t, int64_t>& items,
    const com::halcyon::protomsg::CSEquipDecompose& request);

// A new piece of the equipment row in no loadout, under the next free id;
// nothing when the table lacks the row.
[[nodiscard]] std::optional<com::halcyon::protomsg::EquipPB> GivePiece(RoleEquipment& equipment,
                                                                        const SampleWorld& world, int32_t csvId);

}  // namespace sandbox

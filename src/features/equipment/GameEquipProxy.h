#pragma once

#include <cstdint>
#include <span>

#include "net/MessageTableListener.h"

class NetListenerRegistry;
class NetPackage;

// The listener of the player's equipment: the loadout replies (SC 225 to 227)
// and the piece replies (SC 401 to 413) become the store's EquipTeamData and
// EquipSvrData records, then one event of GameEquipEvents each. Windows never
// write these records: they send a request and redraw on the event.
//
// Events, all raised after the store was written: "EquipTeamChange" (int: the
// loadout now in use), "EquipWear" (int: the piece put on), "EquipDown" (int:
// the piece that sat in the slot, 0 for a new slot), "EquipUpdate"
// (std::vector<int32_t>: the pieces of the message in order), "EquipStrength"
// (int: the piece, 0 for a failed strengthening), "EquipDecompose" (no
// arguments), and "EquipRecast", "EquipEnchant", "EquipRefine", "EquipLock",
// "EquipUpStar", "EquipResetStar", "EquipGemUp", "EquipGemDown", "EquipHole"
// (int: the piece). SC 408 raises none. A reply that does not parse, or lacks
// the piece or slot it is about, changes nothing and raises nothing.
// Made once by NetManager, which owns it; main thread.
class GameEquipProxy final : public MessageTableListener<GameEquipProxy> {
 public:
  static constexpr const char* kListenerName = "GameEquipProxy";

  // Adds the factory under this listener's name.
  [[nodiscard]] static bool AddTo(NetListenerRegistry& registry);

  using Route = MessageRoute<GameEquipProxy>;
  [[nodiscard]] static std::span<const Route> Routes();

 private:

  void OnChangeEquipTeam(const NetPackage& package);
  void OnWearEquip(const NetPackage& package);
  void OnDownEquip(const NetPackage& package);
  void OnEquipUpdate(const NetPackage& package);
  void OnEquipEnhance(const NetPackage& package);
  void OnEquipRecast(const NetPackage& package);
  void OnEquipEnchant(const NetPackage& package);
  void OnEquipDecompose(const NetPackage& package);
  void OnEquipRefine(const NetPackage& package);
  void OnEquipLock(const NetPackage& package);
  void OnEquipRemove(const NetPackage& package);
  void OnEquipUpgradeStar(const NetPackage& package);
  void OnEquipRefineStar(const NetPackage& package);
  void OnEquipGemUp(const NetPackage& package);
  void OnEquipGemDown(const NetPackage& package);
  void OnEquipGemHole(const NetPackage& package);
};

#pragma once

#include <cstdint>
#include <memory>

class EquipSvrData;

// What the equipment detail panel's buttons do with the piece they were
// drawn for: the checks made on the client, then the request or the window
// that takes over. Replies come back to the information window as events.
// A window not in this client yet (the artifact and level-up windows)
// answers with the tip "暂未开放". Stateless; main thread.
namespace EquipActions {

// Text ids of the refusals and the decompose questions.
inline constexpr int32_t kLastStrengthenText = 10032;
inline constexpr int32_t kLevelTooLowText = 10033;
inline constexpr int32_t kLockedText = 10034;
inline constexpr int32_t kDecomposeText = 10011;
inline constexpr int32_t kDecomposeStrengthenedText = 10010;

// The development window's pages.
inline constexpr int32_t kDevelopRecast = 1;
inline constexpr int32_t kDevelopStrength = 2;
inline constexpr int32_t kDevelopEnchant = 3;
inline constexpr int32_t kDevelopRefine = 4;

void ToggleLock(const EquipSvrData& piece);
// Into the piece's slot of the loadout in use, when the player's level
// allows it; otherwise tip 10033.
void Wear(const EquipSvrData& piece);
// Out of the loadout that holds it, unless the equipment bag is full (whose
// check shows its own tip).
void TakeOff(const EquipSvrData& piece);
// A locked piece: tip 10034; otherwise asks first, with the warning for a
// strengthened piece.
void Decompose(const EquipSvrData& piece);
// The strengthening page while a next level exists; otherwise tip 10032.
void Strengthen(const std::shared_ptr<EquipSvrData>& piece);
void OpenDevelop(const std::shared_ptr<EquipSvrData>& piece, int32_t page);
void OpenArtifact(const std::shared_ptr<EquipSvrData>& piece);
void OpenUpgrade(const std::shared_ptr<EquipSvrData>& piece);
// The information window's change list for the worn piece.
void OpenChange(const std::shared_ptr<EquipSvrData>& piece);

}  // namespace EquipActions

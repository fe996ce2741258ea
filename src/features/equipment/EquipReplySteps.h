#pragma once

#include <cstdint>
#include <vector>

#include <google/protobuf/repeated_field.h>
#include <google/protobuf/repeated_ptr_field.h>

#include "data/OrderedMap.h"

namespace com::halcyon::protomsg {
class EquipLocate;
class EquipPB;
class EquipTeam;
}  // namespace com::halcyon::protomsg

// The store steps of the equipment listener's replies. Each step edits copies
// of the stored records and stores them whole, so an observer of the event
// that follows sees the finished state, and no reply leaves a half-written
// record behind. Popups, tips, sounds and events stay with the listener.
// Main thread.
namespace EquipReplySteps {

namespace pb = com::halcyon::protomsg;

// Text ids of the gem tips.
inline constexpr int32_t kGemReplacedText = 10025;
inline constexpr int32_t kGemSetText = 10026;
inline constexpr int32_t kGemRemovedText = 10024;

// Writes the piece over the held one of its id (a new one when none is held)
// and stores it.
void StorePiece(const pb::EquipPB& equip);

// Sets the in-use flag of each listed loadout the store holds (unknown ones
// are not created), then clears the first other loadout still in use, at most
// one. Returns the index now in use: the last entry marked used, 0 when none.
[[nodiscard]] int32_t SwitchLoadout(const google::protobuf::RepeatedPtrField<pb::EquipTeam>& teams);

// Puts the message's piece into its loadout slot (the loadout made, not in
// use, when missing), recounts the loadout's suits and stores it. Returns
// the piece id that sat in the slot before: 0 for a slot the loadout did not
// have yet.
int32_t PlaceInSlot(const pb::EquipLocate& locate);

// Removes the listed pieces the store holds; ids it does not hold are passed over.
void RemovePieces(const google::protobuf::RepeatedField<int32_t>& ids);

// The tip of a gem reply (SC 411 set, SC 412 taken out) from the holes the
// piece held before and the reply's holes, looked at in hole order; 0 for
// none. Setting: a replaced gem outranks a filled empty hole, and an undrilled
// hole never counts; taking out: any hole that changed. No gem block, no tip.
[[nodiscard]] int32_t GemTip(int32_t msgId, const OrderedMap<int32_t, int32_t>& heldHoles, const pb::EquipPB& equip);

}  // namespace EquipReplySteps

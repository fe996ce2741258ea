#pragma once

#include <cstdint>

#include "data/OrderedMap.h"
#include "data/QuillData.h"

// One equipment loadout of the player: which piece sits in which slot, and how
// many placed pieces each suit has. Main thread only.
class EquipTeamData : public QuillData {
 public:
  int32_t Id = 0;
  // Slot to equipment piece id.
  OrderedMap<int32_t, int32_t> dicEquipPos;
  bool isUse = false;
  // Suit id to the number of placed pieces of that suit.
  OrderedMap<int32_t, int32_t> dicSuit;

  [[nodiscard]] RecordKey PrimaryKey() const override { return RecordKey::Int(Id); }

  // Counts one more placed piece for its suit (nothing for a piece without a
  // stored record, a table row or a suit).
  void CountSuitPiece(int32_t equipId);
  // Empties dicSuit and counts again over every slot of the loadout.
  void RecountSuits();
};

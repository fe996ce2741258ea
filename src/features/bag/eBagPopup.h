#pragma once

#include <cstdint>

// The item popup's dialogs (window 16), the second argument of its opening.
// Callers box the value as this enumeration or as a plain int32_t.
enum class eBagPopup : int32_t {
  Info = 0,
  Sell = 1,
  Detail = 2,
  Synthetise = 3,
  Buy = 4,
  Map = 5,
  PetUse = 6,
  Diamond = 7,
  SkinInfo = 8,
  AutoAdventure = 9,
  Exchange = 10,
};

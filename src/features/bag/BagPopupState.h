#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "features/bag/eBagPopup.h"

class ItemSvrData;
class PetSvrData;

// What the item popup's current opening is about: its mode, the id it was
// opened with, the arguments of that mode and the count chosen on a quantity
// panel. The popup owns it, fills it from the arguments of each opening and
// hands it to its panels and modes, which read it and write the chosen count
// and the selected gem. Main thread.
struct BagPopupState {
  eBagPopup bagPopup = eBagPopup::Info;
  // An item, shop row, exchange offer, recipe, equipment piece, skin or
  // stage id, as the mode reads it.
  int32_t itemCsvId = 0;
  // The count chosen on the quantity or synthesis panel.
  int32_t sellCount = 0;
  // The synthesis panel's largest count.
  int32_t synCount = 0;
  // The gem choice's hole and selected gem stack.
  int32_t holePos = 0;
  std::shared_ptr<ItemSvrData> selectDia;
  // The pet to feed.
  std::shared_ptr<PetSvrData> petSvrData;
  // The automatic adventure's continuation and challenge count.
  std::function<void()> autoCall;
  int32_t challNum = 0;
};

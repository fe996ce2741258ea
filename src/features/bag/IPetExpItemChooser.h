#pragma once

#include <memory>

class ItemSvrData;

// What the item popup's pet-feeding mode hands its choice to: the pet
// development window (43), which comes later than the bag, derives from this
// and is found with the manager's typed look-up (Find). Main thread.
class IPetExpItemChooser {
 public:
  virtual ~IPetExpItemChooser() = default;
  // items: a copy of the chosen stack whose Count is the chosen number.
  virtual void ChoosePetExpItem(const std::shared_ptr<ItemSvrData>& items) = 0;
};

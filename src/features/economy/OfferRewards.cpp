/*
 * Draws one reward cell, or hides it when there is no usable reward.
 */
#include "features/economy/OfferRewards.h"

#include "ui/windows/ControlSteps.h"

namespace OfferRewards {

void ShowCell(PropElement* cell, const std::vector<int32_t>* reward, int32_t quality) {
  if (!cell) return;
  // A row needs both id and count; extra values are ignored.
  const bool shown = reward && reward->size() >= 2;
  ControlSteps::SetActive(&cell->GetGameObject(), shown);
  if (!shown) return;
  cell->ShowGetDrop((*reward)[0], (*reward)[1], quality, {.showinfo = true});
}

}  // namespace OfferRewards

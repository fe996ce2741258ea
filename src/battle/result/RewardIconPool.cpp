/*
 * Keeps reward cells for reuse: Show gets the cell of an index through ElementFactory and
 * activates it, and HideFrom deactivates the rest, so callers fill from 0 and then hide from their
 * count.
 */
#include "battle/result/RewardIconPool.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "ui/icon/PropElement.h"
#include "ui/windows/ElementFactory.h"

PropElement* RewardIconPool::Show(size_t index, engine::RectTransform* content) {
  if (!content) {
    engine::Log::Error(owner_ + ": a reward grid is missing; the reward entry is not shown");
    return nullptr;
  }
  PropElement* cell = ElementFactory::TakePooled(cells_, index, PropElement::kTemplatePath, *content, owner_);
  if (cell) cell->CachedGameObject().SetActive(true);
  return cell;
}

void RewardIconPool::HideAll() { HideFrom(0); }

void RewardIconPool::HideFrom(size_t index) {
  for (size_t i = index; i < cells_.size(); ++i) {
    // A handle that gives no cell is skipped.
    if (PropElement* cell = cells_[i].Get()) cell->CachedGameObject().SetActive(false);
  }
}

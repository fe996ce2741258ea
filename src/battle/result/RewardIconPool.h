#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class RectTransform;
}
class PropElement;

// The item-icon cells of one reward grid (of the result window, the tower,
// the dungeon items), made from the item icon's element template under the
// grid's content on first need and reused in order for the rest of the run.
// The cells belong to the window's scene tree; the pool holds weak handles.
// Main thread.
class RewardIconPool {
 public:
  // owner: the window named in the log when no cell can be made.
  explicit RewardIconPool(std::string owner = "FightResultWindow") : owner_(std::move(owner)) {}

  // The cells the pool starts from (a grid whose cells the window finds
  // under its content).
  void Adopt(std::vector<engine::Handle<PropElement>> cells) { cells_ = std::move(cells); }
  // Cell index, shown; a new one when index is the pool's size. nullptr
  // (logged) when no cell can be made.
  PropElement* Show(size_t index, engine::RectTransform* content);
  void HideAll();
  // Hides the cells from index on.
  void HideFrom(size_t index);
  [[nodiscard]] const std::vector<engine::Handle<PropElement>>& Cells() const { return cells_; }
  [[nodiscard]] std::vector<engine::Handle<PropElement>>& Cells() { return cells_; }

 private:
  std::string owner_;
  std::vector<engine::Handle<PropElement>> cells_;
};

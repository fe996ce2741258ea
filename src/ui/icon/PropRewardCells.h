#pragma once

#include <cstdint>

class PropCellFace;
class PropCellTap;
class PropElement;

// The item cell's reward kinds: anything a table id names (item, equipment,
// pet, skin or title) with its preview on a tap, and the cost cell of a
// material with the count held against the count needed. The cell owns it
// and forwards its Show operations; the rows drawn are kept on the cell.
// Main thread.
class PropRewardCells {
 public:
  PropRewardCells(PropElement& owner, PropCellFace& face, PropCellTap& tap)
      : owner_(owner), face_(face), tap_(tap) {}
  PropRewardCells(const PropRewardCells&) = delete;
  PropRewardCells& operator=(const PropRewardCells&) = delete;

  void ShowGetDrop(int32_t Id, int32_t NumLv, int32_t quality, bool showinfo, bool hadGet, bool HandBook,
                   bool mustDrop);
  void ShowCostMaterial(int32_t itemcsv, int32_t need, bool showNum);

 private:
  void TapGetDrop(int32_t Id, int32_t quality);

  PropElement& owner_;
  PropCellFace& face_;
  PropCellTap& tap_;
};

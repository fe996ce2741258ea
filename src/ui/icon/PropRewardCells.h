#pragma once

#include <cstdint>

class PropCellFace;
class PropCellTap;
class PropElement;

// What a reward cell adds to its picture, each off unless named, so a call
// says what it turns on: ShowGetDrop(id, count, 0, {.showinfo = true}).
struct GetDropOptions {
  // A tap opens the preview of what the id names.
  bool showinfo = false;
  // The mark of a reward already got.
  bool hadGet = false;
  // The handbook's look: no marks, and greyed while not got (hadGet).
  bool HandBook = false;
  // The mark of a sure drop.
  bool mustDrop = false;
};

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

  void ShowGetDrop(int32_t Id, int32_t NumLv, int32_t quality, GetDropOptions options);
  void ShowCostMaterial(int32_t itemcsv, int32_t need, bool showNum);

 private:
  void TapGetDrop(int32_t Id, int32_t quality);

  PropElement& owner_;
  PropCellFace& face_;
  PropCellTap& tap_;
};

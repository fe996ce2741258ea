#pragma once

#include "engine/ui/LayoutGroup.h"

// The common part of the groups that put their children on one line
// (IrregularCenter, CentroSymmetry): the base gathers the children in the
// horizontal input step, the group offers no size of its own, and both
// layout steps run the same placement, so a pass places the children twice
// with the same result (the second time after the children's own fitters
// have sized them). Neither padding nor child alignment plays a part, and no
// child is sized. Main thread.
class LineLayoutGroup : public engine::ui::LayoutGroup {
 public:
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override { PlaceChildren(); }
  void SetLayoutVertical() override { PlaceChildren(); }

 protected:
  LineLayoutGroup() = default;
  LineLayoutGroup(const LineLayoutGroup&) = default;

  virtual void PlaceChildren() = 0;

  // A setting's write: a new layout only when the value changes.
  template <typename T>
  void SetProperty(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
};

#pragma once

class StageCsvData;

// What the new-stage view needs of the chapter cell that the stage screens
// provide: draw one stage row. The cell component on the popup's
// "c_StageElement" node implements it; the popup finds it when it fills the
// view. Main thread.
class IStageElement {
 public:
  virtual ~IStageElement() = default;
  virtual void ShowStage(const StageCsvData& stageCsv) = 0;
};

#pragma once

#include <cstdint>
#include <string>

class StageCsvData;

// What the result screen's current opening shows: the stage id it was
// opened with and the treasure found on the way. The screen owns it, fills
// it from the arguments of each opening and hands it to its panels, which
// read it. Main thread.
struct FightResultState {
  // Argument 0 of the last open.
  int32_t StageId = 0;
  // The treasure string of the last open; empty when it had none.
  std::string treasure;

  // The stage row of StageId; nullptr when there is none.
  [[nodiscard]] const StageCsvData* StageRow() const;
};

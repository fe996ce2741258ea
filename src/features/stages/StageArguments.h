#pragma once

#include "ui/windows/WindowID.h"

class StageCsvData;

// The stage row that callers hand to the stage windows as their first
// argument, boxed as `const StageCsvData*` (or `StageCsvData*`). Main thread.
namespace StageArguments {

// The row, or nullptr when there is no first argument or it is not a row.
[[nodiscard]] const StageCsvData* StageRow(const WindowArgs& args);

}  // namespace StageArguments

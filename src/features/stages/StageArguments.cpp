/*
 * Unpacks the stage row from a window's first argument, accepting either constness.
 */
#include "features/stages/StageArguments.h"

#include <any>

#include "data/tables/StageCsvData.h"
#include "ui/windows/ControlSteps.h"

namespace StageArguments {

const StageCsvData* StageRow(const WindowArgs& args) {
  if (const auto row = ControlSteps::ArgumentAt<const StageCsvData*>(args, 0)) return *row;
  // A boxed pointer is matched by its exact type, so the non-const form needs its own try.
  if (const auto row = ControlSteps::ArgumentAt<StageCsvData*>(args, 0)) return *row;
  return nullptr;
}

}  // namespace StageArguments

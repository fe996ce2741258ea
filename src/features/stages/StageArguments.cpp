#include "features/stages/StageArguments.h"

#include <any>

#include "data/tables/StageCsvData.h"

namespace StageArguments {

const StageCsvData* StageRow(const WindowArgs& args) {
  if (args.empty()) return nullptr;
  const std::any& first = args.front();
  if (const auto* row = std::any_cast<const StageCsvData*>(&first)) return *row;
  if (const auto* row = std::any_cast<StageCsvData*>(&first)) return *row;
  return nullptr;
}

}  // namespace StageArguments

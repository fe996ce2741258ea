/*
 * Reads constants and the player's record from the store, turning missing rows into empty results
 * that callers can test.
 */
#include "ui/dialogs/DialogData.h"

#include "data/DataHelperCells.h"
#include "data/DataManager.h"
#include "data/DataParseError.h"
#include "data/records/UserInfoData.h"
#include "data/tables/ConstantCsvData.h"
#include "engine/Log.h"

namespace DialogData {

std::optional<int32_t> ConstantInt(int32_t id) {
  const auto* row = DataManager::Get<ConstantCsvData>(RecordKey::Int(id));
  if (!row) return std::nullopt;
  try {
    // The parser reports bad text by throwing; the catch below turns that into the same empty
    // result as a missing row, so callers need no handler.
    return DataHelper::ParseInt32(row->content);
  } catch (const DataParseError&) {
    engine::Log::Error("constant " + std::to_string(id) + " is not a whole number: \"" + row->content + "\"");
    return std::nullopt;
  }
}

// A stored 0 is a valid value and is returned as 0, not replaced by the fallback.
int32_t ConstantIntOr(int32_t id, int32_t fallback) { return ConstantInt(id).value_or(fallback); }

std::optional<std::string> ConstantText(int32_t id) {
  const auto* row = DataManager::Get<ConstantCsvData>(RecordKey::Int(id));
  if (!row) return std::nullopt;
  return row->content;
}

UserInfoData* Player() { return DataManager::Get<UserInfoData>(); }

}  // namespace DialogData

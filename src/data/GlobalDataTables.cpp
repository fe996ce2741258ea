// GlobalData's clamped lookups into its fixed tables.
#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "app/Debuger.h"
#include "data/GlobalData.h"

namespace {

// The (table, number) pairs already reported; worker jobs do not read the
// tables today, but the lock keeps a stray call from another thread harmless.
bool FirstReport(std::string_view table, int32_t number) {
  static std::mutex mutex;
  static std::set<std::pair<std::string, int32_t>, std::less<>> reported;
  std::lock_guard lock(mutex);
  return reported.emplace(std::string(table), number).second;
}

}  // namespace

size_t GlobalData::FixedTableIndex(int32_t number, size_t size, std::string_view table) {
  const auto last = static_cast<int64_t>(size);
  const int64_t clamped = std::clamp<int64_t>(number, 1, last);
  if (clamped != number && FirstReport(table, number)) {
    Debuger::LogWarning("GlobalData." + std::string(table) + " has no entry " + std::to_string(number) +
                        "; entry " + std::to_string(clamped) + " is used");
  }
  return static_cast<size_t>(clamped - 1);
}

engine::Color GlobalData::QualityColorOf(int32_t quality) {
  return QualityColor[FixedTableIndex(quality, QualityColor.size(), "QualityColor")];
}

std::string_view GlobalData::ItemTypeStrOf(int32_t type) {
  return ItemTypeStr[FixedTableIndex(type, ItemTypeStr.size(), "ItemTypeStr")];
}

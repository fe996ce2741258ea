/*
 * Computes a pet's eight base values by scaling its table row with level, star ratio, quality and
 * growth, rounding each value once at the end.
 */
#include "data/DataHelperStats.h"

#include <string>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/StatMath.h"
#include "data/records/PetSvrData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetReconcileCsvData.h"

namespace DataHelper {
namespace {

constexpr int32_t kBestQuality = 6;
constexpr float kBestQualityFactor = 1.2f;
// A star without a ratio row counts in full.
constexpr int32_t kDefaultStarRatio = 100;

}  // namespace

std::array<int32_t, 8> GetPetAttribute(const PetSvrData* petSvr) {
  std::array<int32_t, 8> values{};
  if (petSvr == nullptr) return values;
  const PetCsvData* row = petSvr->PetCsv;
  if (row == nullptr) {
    Debuger::LogWarning("宠物没有宠物表行，基础属性按0计：" + std::to_string(petSvr->Id));
    return values;
  }
  const float growth = static_cast<float>(petSvr->GrowthVal / 10) * 0.02f + 1.0f;
  const float quality = petSvr->Quality == kBestQuality ? kBestQualityFactor : 1.0f;
  int32_t ratio = kDefaultStarRatio;
  // The ratio row is keyed one above the star, so star 0 reads row 1.
  if (const auto* star = DataManager::Get<PetReconcileCsvData>(RecordKey::Int(StatMath::WrappingAdd(petSvr->Star, 1)))) {
    ratio = star->Ratio;
  } else {
    Debuger::LogWarning("宠物升星表缺少星级，比例按100计：" + std::to_string(petSvr->Star));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A row with fewer than eight values leaves the rest at 0.
    const int32_t base = i < row->AttriVal.size() ? row->AttriVal[i] : 0;
    // With base 100, quality 6, level 10, ratio 120 and growth 1.1 the value runs 120, 1200,
    // 144000, 1440 and ends at 1584. Regrouping these float steps can change the last bits and so
    // the rounded integer.
    float value = quality * static_cast<float>(base);
    value = value * static_cast<float>(petSvr->Level);
    value = value * static_cast<float>(ratio);
    value = value / 100.0f;
    values[i] = StatMath::Round(growth * value);
  }
  return values;
}

}  // namespace DataHelper

#include "features/equipment/SkinRules.h"

#include <algorithm>

#include "data/tables/SkinCsvData.h"

namespace SkinRules {
namespace {

// A row's width with the spacing after it, and where a row stands in view.
constexpr float kRowStep = 355;
constexpr float kInView = 185;

}  // namespace

Face FaceOf(const SkinCsvData& row, bool deified) {
  const std::vector<int32_t>& buffs = deified ? row.deifybuff : row.bufflv;
  return {kPictureFolder + (deified ? row.deifyresource : row.resource),
          std::span<const int32_t>(buffs.data(), std::min(buffs.size(), kBuffLines))};
}

float ListX(std::size_t index) {
  if (index == 0) return 0;
  return kInView - kRowStep * static_cast<float>(index);
}

}  // namespace SkinRules

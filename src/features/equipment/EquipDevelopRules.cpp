/*
 * Computes the development window's prices, value ranges, texts and sizes from plain numbers,
 * without touching a control or a piece. Views and press handlers call the same price functions,
 * so the amount shown is the amount checked. Results that could outgrow 32 bits are worked out in
 * 64 and pass through Clamp32, and table entries are picked through FixedTableIndex, which takes
 * 1-based numbers and returns a 0-based index. Only LinesShown keeps something between calls: the
 * warnings it has already logged.
 */
#include "features/equipment/EquipDevelopRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "app/Debuger.h"
#include "app/StringUtil.h"
#include "data/GlobalData.h"
#include "data/ServerBounds.h"
#include "data/StatMath.h"
#include "features/equipment/AttributeValueRules.h"
#include "ui/dialogs/PopupRules.h"

namespace EquipDevelopRules {
namespace {

// 1-based qualities of the colour table.
constexpr int32_t kGreen = 2;
constexpr int32_t kRed = 6;

// The enchant page's percentage ids, apart from the attribute line's.
constexpr AttributeValueRules::PercentIds kEnchantPercent = AttributeValueRules::PercentIds::Range(9, 34, {23}, {36, 37, 40, 41});

// Stops at the 32-bit limits instead of wrapping, so a huge price stays huge and cannot turn
// negative and seem affordable.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// Widening a float to double is exact, so the ceiling is taken of the single-precision product
// itself: 1140.0 stays 1140, anything above it becomes 1141.
int32_t Ceil32(float value) { return Clamp32(static_cast<int64_t>(std::ceil(static_cast<double>(value)))); }

// quality x level x level x factor in 64 bits.
int32_t SquarePrice(int32_t quality, int32_t level, int64_t factor) {
  // The first factor is widened, which carries the whole chain in 64 bits. Quality 5 at level 60
  // with factor 6 gives 108000.
  return Clamp32(int64_t{quality} * level * level * factor);
}

}  // namespace

std::string CostText(int32_t held, int32_t need, HeldStyle style) {
  const std::string heldText = style == HeldStyle::Short ? StringUtil::ChangeNumSimStyle(held) : std::to_string(held);
  // Holding exactly the needed amount counts as enough and reads green.
  return "<color=#" + PopupRules::QualityColorHex(held >= need ? kGreen : kRed) + ">" + heldText + "</color>/" +
         StringUtil::ChangeNumAllStyle(need);
}

int32_t StrengthNeed(int32_t baseAmount, int32_t pieceLevel) {
  // Base 7 at level 12 gives 84, floored to 16, so 17 are needed. An exact multiple still gets the
  // extra one: 50 gives 11.
  const int64_t product = int64_t{baseAmount} * pieceLevel;
  // Floor, also for a negative product that data should never hold.
  const int64_t quotient = product / 5 - (product % 5 < 0 ? 1 : 0);
  return Clamp32(quotient + 1);
}

int32_t StrengthValue(int32_t recastVal, int32_t strengthLv) {
  // Levels are 0-based in the table; the clamp takes 1-based numbers.
  const std::size_t index =
      GlobalData::FixedTableIndex(ServerBounds::Held32(int64_t{strengthLv} + 1), GlobalData::EquipStrengRatio.size(),
                                  "EquipStrengRatio");
  return StatMath::Round(GlobalData::EquipStrengRatio[index] * static_cast<float>(recastVal));
}

Range RecastRange(int32_t grade, int32_t base, int32_t deifyLevel) {
  const std::size_t index = GlobalData::FixedTableIndex(grade, GlobalData::EquipMainAttLow.size(), "EquipMainAttLow");
  const float baseValue = static_cast<float>(base);
  Range range{Ceil32(GlobalData::EquipMainAttLow[index] * baseValue),
              Ceil32(GlobalData::EquipMainAttUp[index] * baseValue)};
  // The bounds are already whole here, and the order matters. A raw 100.5 becomes 101, and at
  // deify level 25 (factor 1.1) 111.1 becomes 112; a single ceiling at the end would give 111.
  if (deifyLevel > 0) {
    const float factor = static_cast<float>(deifyLevel) / 250.0f + 1.0f;
    range.low = Ceil32(factor * static_cast<float>(range.low));
    range.high = Ceil32(factor * static_cast<float>(range.high));
  }
  return range;
}

std::string_view GradeName(int32_t grade) {
  return GlobalData::EquipMainLvStr[GlobalData::FixedTableIndex(grade, GlobalData::EquipMainLvStr.size(),
                                                                 "EquipMainLvStr")];
}

int32_t GradeColourQuality(int32_t grade) {
  // Clamped before the colour is chosen, so a grade outside the table still gets a valid one.
  // Grades 1 to 4 give qualities 1, 3, 4 and 5.
  const auto clamped =
      static_cast<int32_t>(GlobalData::FixedTableIndex(grade, GlobalData::EquipMainLvStr.size(), "EquipMainLvStr")) + 1;
  // Grade g takes colour entry g (0-based), so quality g + 1; grade 1 stays white.
  return clamped == 1 ? 1 : clamped + 1;
}

// Below the best grade a press always sends. At the best grade there is something to lose, so it
// asks while the value can still rise, and stops once it has reached high.
RecastStep RecastPress(int32_t grade, int32_t recastVal, int32_t high) {
  if (grade < kBestGrade) return RecastStep::Send;
  return recastVal < high ? RecastStep::Confirm : RecastStep::AtBest;
}

int32_t EnchantCoinPrice(int32_t quality, int32_t level) { return SquarePrice(quality, level, 6); }

int32_t EnchantGoldPrice(int32_t quality, int32_t level) {
  // Rounds the level up to whole tens without floating point: level 45 counts as 5, level 40 as 4.
  // Quality 4 at level 45 then costs 4 x 5 + 2 = 22 gold.
  const int64_t tens = level / 10 + (level % 10 != 0 ? 1 : 0);
  return Clamp32(int64_t{quality} * tens + 2);
}

int32_t MagicEnchantCoinPrice(int32_t quality, int32_t level) { return SquarePrice(quality, level, 40); }

int32_t RefineCoinPrice(int32_t quality, int32_t level) { return SquarePrice(quality, level, 2); }

bool EnchantAsksFirst(int32_t grade) { return grade == 1 || grade == 2; }

GradeImages EnchantGradeImages(int32_t grade) {
  // No grade returns before the table is read, so a piece without an enchantment does not log a
  // clamp.
  if (grade <= 0) return {};
  const std::size_t index =
      GlobalData::FixedTableIndex(grade, GlobalData::EnchantQuality.size(), "EnchantQuality");
  const std::size_t count = grade == 1 ? 3 : grade == 2 ? 2 : 1;
  return {count, std::string(GlobalData::EnchantQuality[index])};
}

std::string EnchantValueText(int32_t attributeId, int32_t value) {
  return AttributeValueRules::ValueText(attributeId, value, kEnchantPercent);
}

RefineSize RefineLayout(std::size_t lines) {
  // Up to four lines keep the default size in RefineSize. Five lines give a panel height of 660
  // and a grid height of 220.
  if (lines <= 4) return {};
  const float n = static_cast<float>(lines);
  return {550, 45 * n + 435, 300, 45 * n - 5};
}

std::size_t LinesShown(std::size_t listed, std::size_t lines, std::string_view list) {
  // A list that fits returns before the lock is taken. With 14 entries for 12 lines the result is
  // 12.
  if (listed <= lines) return listed;
  static std::mutex mutex;
  static std::set<std::pair<std::string, std::size_t>, std::less<>> reported;
  std::lock_guard lock(mutex);
  // The set remembers name and length together, so redrawing the same page stays quiet while a
  // different length is logged again.
  if (reported.emplace(std::string(list), listed).second) {
    Debuger::LogWarning("EquipDevelopWindow: " + std::string(list) + " lists " + std::to_string(listed) +
                        " entries; the page shows the first " + std::to_string(lines));
  }
  return lines;
}

// Level 17 goes on, 18 stops and 19 goes on again.
bool StrengthRepeats(int32_t strengthLv) { return strengthLv % 5 != 0 && strengthLv != 18; }

// Grades get better towards 1, so 4 goes on and 3 stops. Grade 0, a piece without an enchantment,
// does not go on either.
bool EnchantRepeats(int32_t equiptype, int32_t grade) { return equiptype == kCommonType && grade > 3; }

}  // namespace EquipDevelopRules

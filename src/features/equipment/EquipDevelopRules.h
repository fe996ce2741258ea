#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The equipment development window's numbers and texts apart from its
// controls: what strengthening, recasting, enchanting and refining cost, how
// a cost reads, the recast bounds, the grade and enchant marks and the refine
// page's size. Every number read from data that picks an entry of a fixed
// table (a strengthen level, a recast grade, an enchant grade, a line) is
// clamped to the table and logged once per table and number. Stateless; main
// thread (the clamping logs).
namespace EquipDevelopRules {

// The window's modes.
inline constexpr int32_t kRecast = 1;
inline constexpr int32_t kStrength = 2;
inline constexpr int32_t kEnchant = 3;
inline constexpr int32_t kRefine = 4;

inline constexpr int32_t kCoinItem = 100001;
inline constexpr int32_t kGoldItem = 100002;
inline constexpr int32_t kEnchantStone = 100171;
inline constexpr int32_t kRefineStone = 100175;

// Equipment types that take each enchantment.
inline constexpr int32_t kCommonType = 1;
inline constexpr int32_t kMagicType = 2;
inline constexpr int32_t kDeifyType = 5;

// Enchant kinds of the request: paid in coin or in gold.
inline constexpr int32_t kEnchantByCoin = 1;
inline constexpr int32_t kEnchantByGold = 2;

inline constexpr std::size_t kEnchantLines = 3;
inline constexpr std::size_t kGradeImages = 3;
inline constexpr std::size_t kRefineLines = 12;
// The best recast grade.
inline constexpr int32_t kBestGrade = 4;

// Texts: the result of each reply (success, failure), the refusals and the
// questions.
struct ResultTexts {
  int32_t success = 0;
  int32_t failure = 0;
};
inline constexpr ResultTexts kStrengthTexts{10073, 10074};
inline constexpr ResultTexts kRecastTexts{10075, 10076};
inline constexpr ResultTexts kEnchantTexts{10071, 10072};
inline constexpr ResultTexts kRefineTexts{10069, 10070};
inline constexpr int32_t kMaterialShortText = 10028;
inline constexpr int32_t kGoldShortText = 10029;
inline constexpr int32_t kCoinShortText = 10030;
inline constexpr int32_t kRecastConfirmText = 10015;
inline constexpr int32_t kEnchantConfirmText = 10016;
inline constexpr int32_t kRecastBestText = 10077;
inline constexpr int32_t kNoEnchantLineText = 10078;
inline constexpr int32_t kNoRefineLineText = 10079;

// How a cost row writes the held amount: the short form ("12万"), the full
// form or plain digits.
enum class HeldStyle { Short, Plain };
// "<color=#4CFF51>held</color>/need", red (E93F48) when fewer are held than
// needed; the needed amount in the full form ("1.2345万").
[[nodiscard]] std::string CostText(int32_t held, int32_t need, HeldStyle style = HeldStyle::Short);

// floor(base x level / 5) + 1 in whole numbers, held within 32 bits: what a
// strengthen cost of that base amount asks of a piece of that level.
[[nodiscard]] int32_t StrengthNeed(int32_t baseAmount, int32_t pieceLevel);
// The main attribute at the strengthen level: recastVal x the level's factor,
// rounded to the nearest, halves to even.
[[nodiscard]] int32_t StrengthValue(int32_t recastVal, int32_t strengthLv);

// The main attribute's range at a recast grade (1 to 4): the ceilings of the
// grade's factors times the base, each then times (deify level / 250 + 1)
// and ceiled again for a deified piece. All in single precision, each
// product rounded once, so base 1000 at grade 2 gives 1140 to 1280, and 1710
// to 1920 at deify level 125.
struct Range {
  int32_t low = 0;
  int32_t high = 0;
};
[[nodiscard]] Range RecastRange(int32_t grade, int32_t base, int32_t deifyLevel);
// The grade's name ("普通" to "极品") and its colour's 1-based quality:
// white for grade 1, then blue, purple and orange; green never marks a grade.
[[nodiscard]] std::string_view GradeName(int32_t grade);
[[nodiscard]] int32_t GradeColourQuality(int32_t grade);

// What a recast press does once coin and material suffice.
enum class RecastStep { Send, Confirm, AtBest };
[[nodiscard]] RecastStep RecastPress(int32_t grade, int32_t recastVal, int32_t high);

// Enchant prices of a common or deify piece: quality x level x level x 6 coin,
// or quality x ceil(level / 10) + 2 gold; a magic treasure's quality x
// level x level x 40 coin; refining quality x level x level x 2 coin. Held
// within 32 bits.
[[nodiscard]] int32_t EnchantCoinPrice(int32_t quality, int32_t level);
[[nodiscard]] int32_t EnchantGoldPrice(int32_t quality, int32_t level);
[[nodiscard]] int32_t MagicEnchantCoinPrice(int32_t quality, int32_t level);
[[nodiscard]] int32_t RefineCoinPrice(int32_t quality, int32_t level);
// Grades 1 and 2 are asked about before an enchant throws them away.
[[nodiscard]] bool EnchantAsksFirst(int32_t grade);

// The enchant grade's images: three for grade 1, two for grade 2, one from
// grade 3, none without a grade; each the grade's sprite of the "main" atlas.
struct GradeImages {
  std::size_t count = 0;
  std::string sprite;
};
[[nodiscard]] GradeImages EnchantGradeImages(int32_t grade);

// The enchant value of a common piece: a percentage for the enchant page's
// own ids (9 to 34 but 23, and 36, 37, 40, 41), else whole digits.
[[nodiscard]] std::string EnchantValueText(int32_t attributeId, int32_t value);

// The refine page's size for that many shown lines: above four it grows by
// 45 a line.
struct RefineSize {
  float panelWidth = 550;
  float panelHeight = 620;
  float gridWidth = 300;
  float gridHeight = 180;
};
[[nodiscard]] RefineSize RefineLayout(std::size_t lines);

// A list read from data cut to the lines a page has; what is left out is
// logged once per list name and length.
[[nodiscard]] std::size_t LinesShown(std::size_t listed, std::size_t lines, std::string_view list);

// Whether the hidden mode's strengthening goes on by itself at this level:
// not at a multiple of 5 (0 counts) nor at 18.
[[nodiscard]] bool StrengthRepeats(int32_t strengthLv);
// Whether the hidden mode's coin enchanting goes on: a common piece whose
// grade is still worse than 3.
[[nodiscard]] bool EnchantRepeats(int32_t equiptype, int32_t grade);

}  // namespace EquipDevelopRules

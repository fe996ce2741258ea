#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "features/equipment/AttributeValueRules.h"

class TitleCsvData;
class UserInfoData;

// The title row's and the title summary's decisions apart from their
// controls: the buff texts of a row, whether the player owns and wears a
// title, and the buffs of all owned titles summed per attribute. Stateless;
// any thread (rows come from the loaded tables).
namespace TitleRules {

// The title row's own percentages: 9 to 34 but 23, and 36, 37, 40, 41.
inline constexpr AttributeValueRules::PercentIds kTitleRowPercent =
    AttributeValueRules::PercentIds::Range(9, 34, {23}, {36, 37, 40, 41});
// A row shows at most this many buff texts.
inline constexpr std::size_t kBuffTexts = 3;

// One text per buff id that has a buff row, in the row's order: the
// attribute's name, "+" and the value, or empty without an attribute row.
[[nodiscard]] std::vector<std::string> BuffTexts(const TitleCsvData& title);

enum class State { Unget, Got, Worn };
[[nodiscard]] State StateOf(const UserInfoData& user, int32_t titleId);

// Attribute id -> the sum of the buffs of every owned title, worn or not,
// that has a row; buff ids without a row add nothing. Held in 32 bits as
// the lines show them, so a sum is kept at the largest value they hold.
[[nodiscard]] std::map<int32_t, int32_t> Totals(const UserInfoData& user);

}  // namespace TitleRules

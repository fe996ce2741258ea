#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/bag/PetFeedRules.h"

class PetSvrData;
class PetTeamData;

// The arithmetic of the pet window and the development window, apart from
// their controls so each rule can be checked as a table: the bag's display
// order, the development buttons shown, the freeing refusals, the feeding
// level preview and the experience items a pet can take. Stateless; main
// thread (the store readers) or any thread (the pure ones).
namespace PetRules {

// The most pets a player holds, shown after the count.
inline constexpr int32_t kPetLimit = 300;
inline constexpr int32_t kSoulItem = 100163;
// Experience items are the table ids above the first and up to the last.
inline constexpr int32_t kExpItemAbove = 100178;
inline constexpr int32_t kExpItemLast = 100182;
[[nodiscard]] bool IsExpItem(int32_t itemCsvId);

// "<count>/300", the count never capped.
[[nodiscard]] std::string CountText(size_t count);

// Quality, then star, then level, then the table id, all descending.
[[nodiscard]] bool ComparePetDesc(const PetSvrData& a, const PetSvrData& b);

// The bag in display order: the fight team by position (0 to 4), then the
// adventure team (1 to 4), then every other pet by ComparePetDesc. A team
// slot whose pet is not among pets or has no table row is skipped.
[[nodiscard]] std::vector<const PetSvrData*> DisplayOrder(const std::vector<const PetSvrData*>& pets,
                                                          const PetTeamData* team);

// The development buttons of a chosen pet.
struct DevelopButtons {
  bool feed = false;
  bool smelt = false;
  bool swallow = false;
  bool operator==(const DevelopButtons&) const = default;
};
[[nodiscard]] DevelopButtons ButtonsFor(const PetSvrData& pet, int32_t maxlevel, int32_t starmax);

// The tip that refuses freeing, tested locked, then adventuring, then
// fighting; none when the pet may be freed. Positions are -1 outside a team.
[[nodiscard]] std::optional<int32_t> FreeRefusal(bool locked, int32_t adventurePos, int32_t fightPos);
inline constexpr int32_t kLockedText = 10034;
inline constexpr int32_t kAdventuringText = 10100;
inline constexpr int32_t kFightingText = 10101;

// The feeding result line: caption, value and increase.
struct ResultLine {
  std::string caption;
  std::string value;
  std::string increase;
  bool operator==(const ResultLine&) const = default;
};
using LevelExp = PetFeedRules::LevelExp;
// What gain experience does to a pet at level with exp; need is the current
// level's row (absent rows count 0, which shows no increase).
[[nodiscard]] ResultLine LevelPreview(const LevelExp& rows, int32_t maxlevel, int32_t level, int32_t exp,
                                      int64_t gain);


}  // namespace PetRules


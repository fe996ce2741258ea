/*
 * Computes the order, button, refusal and preview decisions for pets purely from the values and
 * records passed in, keeping nothing between calls. DisplayOrder places team pets first and sorts
 * the remainder with ComparePetDesc; LevelPreview reads the cost of each level through
 * PetFeedRules::RowExp.
 */
#include "features/pets/PetRules.h"

#include <algorithm>
#include <set>

#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"

namespace PetRules {
namespace {

constexpr int32_t kSwallowFromQuality = 5;
constexpr int32_t kLastSwallowQuality = 6;
constexpr int32_t kFullGrowth = 100;


}  // namespace

bool IsExpItem(int32_t itemCsvId) { return itemCsvId > kExpItemAbove && itemCsvId <= kExpItemLast; }

std::string CountText(size_t count) { return std::to_string(count) + "/" + std::to_string(kPetLimit); }

// Two pets equal in all four keys give false both ways round, as std::stable_sort requires of its
// comparison. A pet without a table row compares with id 0.
bool ComparePetDesc(const PetSvrData& a, const PetSvrData& b) {
  if (a.Quality != b.Quality) return a.Quality > b.Quality;
  if (a.Star != b.Star) return a.Star > b.Star;
  if (a.Level != b.Level) return a.Level > b.Level;
  const int32_t aId = a.PetCsv ? a.PetCsv->Id : 0;
  const int32_t bId = b.PetCsv ? b.PetCsv->Id : 0;
  return aId > bId;
}

std::vector<const PetSvrData*> DisplayOrder(const std::vector<const PetSvrData*>& pets, const PetTeamData* team) {
  std::vector<const PetSvrData*> order;
  std::set<int32_t> listed;
  const auto addTeamPet = [&](int32_t petId) {
    const auto pet = std::find_if(pets.begin(), pets.end(), [petId](const PetSvrData* p) { return p->Id == petId; });
    // The insert comes last on purpose: a team pet skipped for lacking a table row is not marked
    // as listed, so the final loop still adds it among the others. A pet in both teams appears
    // once, at its fight place.
    if (pet == pets.end() || !(*pet)->PetCsv || !listed.insert(petId).second) return;
    order.push_back(*pet);
  };
  if (team) {
    std::map<int32_t, int32_t> fighters;
    // Copying into a std::map gives ascending positions whatever order the record's container has.
    for (const auto& [pos, petId] : team->dicFightTeam) fighters[pos] = petId;
    for (const auto& [pos, petId] : fighters) addTeamPet(petId);
    for (const auto& [pos, petId] : team->dicAdventureTeam) addTeamPet(petId);
  }
  std::vector<const PetSvrData*> rest = pets;
  if (rest.size() >= 2) {
    std::stable_sort(rest.begin(), rest.end(),
                     [](const PetSvrData* a, const PetSvrData* b) { return ComparePetDesc(*a, *b); });
  }
  for (const PetSvrData* pet : rest) {
    if (listed.insert(pet->Id).second) order.push_back(pet);
  }
  return order;
}

DevelopButtons ButtonsFor(const PetSvrData& pet, int32_t maxlevel, int32_t starmax) {
  DevelopButtons buttons;
  buttons.feed = pet.Level < maxlevel;
  buttons.smelt = pet.Star < starmax;
  buttons.swallow =
      pet.Quality >= kSwallowFromQuality && !(pet.Quality == kLastSwallowQuality && pet.GrowthVal == kFullGrowth);
  return buttons;
}

std::optional<int32_t> FreeRefusal(bool locked, int32_t adventurePos, int32_t fightPos) {
  if (locked) return kLockedText;
  if (adventurePos >= 0) return kAdventuringText;
  // Position 0 is a real slot, so only negative positions count as outside the team.
  if (fightPos >= 0) return kFightingText;
  return std::nullopt;
}

// Example: level 3 with 50 experience, costs of 100, 200 and 300 for levels 3, 4 and 5, a limit of
// 10 and a gain of 400. Level 3 leaves 350 and level 4 leaves 150, which is short of 300, so the
// line reads "3/10" and "+2". The gain is 64-bit, so the sums with it are too.
ResultLine LevelPreview(const LevelExp& rows, int32_t maxlevel, int32_t level, int32_t exp, int64_t gain) {
  const int32_t need = PetFeedRules::RowExp(rows, level);
  const std::string expValue = std::to_string(exp) + "/" + std::to_string(need);
  if (need < 1) return {"经验：", expValue, ""};
  if (exp + gain < need) return {"经验：", expValue, "+" + std::to_string(gain)};
  int32_t levels = 1;
  int64_t rest = exp + gain - need;
  for (int32_t next = level + 1; next <= maxlevel; ++next) {
    // Arriving at the limit ends the count, and whatever experience is left over adds nothing to
    // the preview.
    if (next == maxlevel) {
      levels = maxlevel - level;
      break;
    }
    const int32_t nextNeed = PetFeedRules::RowExp(rows, next);
    if (rest < nextNeed) break;
    rest -= nextNeed;
    levels = next + 1 - level;
  }
  return {"等级：", std::to_string(level) + "/" + std::to_string(maxlevel), "+" + std::to_string(levels)};
}

}  // namespace PetRules


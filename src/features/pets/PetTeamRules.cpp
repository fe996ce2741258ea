/*
 * Turns pet and team records into the values the team, adventure and catch panels show, holding no
 * state between calls. The candidate list gathers the ids of both teams, filters the given pets
 * against them and sorts the rest. The adventure path sums the exploration values of the team's
 * pets, and that result decides whether an adventure has any strength. A missing team record is
 * accepted wherever one is passed, and the returned pet pointers still belong to the caller.
 */
#include "features/pets/PetTeamRules.h"

#include <algorithm>
#include <set>

#include "app/StringUtil.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "ui/dialogs/PopupRules.h"

namespace PetTeamRules {
namespace {

constexpr int32_t kGreen = 2;
constexpr int32_t kRed = 6;
constexpr int64_t kTicksPerMinute = DateTime::kTicksPerSecond * 60;

int32_t RowId(const PetSvrData& pet) { return pet.PetCsv ? pet.PetCsv->Id : 0; }

std::set<int32_t> TeamIds(const PetTeamData* team) {
  std::set<int32_t> ids;
  if (!team) return ids;
  for (const auto& [position, petId] : team->dicFightTeam) ids.insert(petId);
  for (const auto& [position, petId] : team->dicAdventureTeam) ids.insert(petId);
  return ids;
}

}  // namespace

bool CompareFightPetDesc(const PetSvrData& a, const PetSvrData& b) {
  if (a.Quality != b.Quality) return a.Quality > b.Quality;
  if (a.Star != b.Star) return a.Star > b.Star;
  if (a.Level != b.Level) return a.Level > b.Level;
  return RowId(a) < RowId(b);
}

std::vector<const PetSvrData*> TeamCandidates(const std::vector<const PetSvrData*>& pets, const PetTeamData* team) {
  const std::set<int32_t> inTeams = TeamIds(team);
  std::set<int32_t> listed;
  std::vector<const PetSvrData*> candidates;
  for (const PetSvrData* pet : pets) {
    // The set's insert reports false for an id already listed, so of two entries with the same id
    // the first one stays.
    if (!pet || inTeams.contains(pet->Id) || !listed.insert(pet->Id).second) continue;
    candidates.push_back(pet);
  }
  if (candidates.size() > 1) {
    // A stable sort leaves pets that tie on quality, star, level and row id in the order they came
    // in.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PetSvrData* a, const PetSvrData* b) { return CompareFightPetDesc(*a, *b); });
  }
  return candidates;
}

ExploreSums SumExplore(const std::map<int32_t, int32_t>& team, const std::vector<const PetSvrData*>& pets) {
  ExploreSums sums{};
  for (const auto& [position, petId] : team) {
    const auto found =
        std::find_if(pets.begin(), pets.end(), [id = petId](const PetSvrData* pet) { return pet && pet->Id == id; });
    // An id of 0 is skipped even if a pet in the list carries it.
    if (petId == 0 || found == pets.end() || !(*found)->PetCsv) continue;
    const std::vector<int32_t>& values = (*found)->PetCsv->ExploreAtt;
    // A row with fewer than four values adds to the first sums only: with {5, 3} the last two stay
    // as they were.
    for (size_t k = 0; k < sums.size() && k < values.size(); ++k) sums[k] += values[k];
  }
  return sums;
}

std::map<int32_t, int32_t> TeamOf(const PetTeamData* stored, bool fightTeam) {
  std::map<int32_t, int32_t> team;
  if (!stored) return team;
  if (!fightTeam) return stored->dicAdventureTeam;
  for (const auto& [position, petId] : stored->dicFightTeam) team[position] = petId;
  return team;
}

bool CanAdventure(const ExploreSums& sums) {
  return std::any_of(sums.begin(), sums.end(), [](int64_t sum) { return sum > 0; });
}

int64_t AdventureMinutes(DateTime start, DateTime now, int32_t maxtime) {
  // Division drops the part minute, so 150 seconds give 2. A start later than now gives 0, and a
  // negative maxtime counts as 0 below.
  const int64_t minutes = std::max<int64_t>(0, (now.Ticks() - start.Ticks()) / kTicksPerMinute);
  return std::min<int64_t>(minutes, std::max(0, maxtime));
}

int32_t CatchesLeft(const PetTeamData* team, int32_t catchtime) { return team ? team->CatchCount : catchtime; }

std::string SoulStockText(bool hasStack, int64_t held) {
  // The colour follows the held count as well as the stack: a stack that holds 0 is still red.
  const bool some = hasStack && held > 0;
  return "<color=#" + PopupRules::QualityColorHex(some ? kGreen : kRed) + ">" +
         (hasStack ? StringUtil::ChangeNumSimStyle(held) : std::string("0")) + "</color>/1";
}

std::string CatchName(const PetSvrData& pet) {
  return "<color=#" + PopupRules::QualityColorHex(pet.Quality) + ">" + (pet.PetCsv ? pet.PetCsv->Name : "") +
         "</color>";
}

}  // namespace PetTeamRules

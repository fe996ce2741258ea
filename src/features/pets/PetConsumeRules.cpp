/*
 * Computes its results from the arguments alone and changes none of them. Candidates filters the
 * stored pets by lock, team and table row, then sorts them with one of two comparators, the
 * swallow one falling back on the smelt one. The two line builders turn a pet and an optional
 * table row into texts and a cost, reading a missing row as a default instead of failing.
 * FusionRefusal and AfterSwallow choose a text id from the pet's state.
 */
#include "features/pets/PetConsumeRules.h"

#include <algorithm>

#include "data/ServerBounds.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetReconcileCsvData.h"

namespace PetConsumeRules {
namespace {

constexpr int32_t kLastQuality = 6;
constexpr int32_t kFullGrowth = 100;
constexpr int32_t kEvolved = 1;
constexpr int32_t kGrowthFull = 2;

// A pet without its table row counts as id 0, so the comparators can still order it.
int32_t RowId(const PetSvrData& pet) { return pet.PetCsv ? pet.PetCsv->Id : 0; }

bool Holds(const auto& team, int32_t petId) {
  return std::any_of(team.begin(), team.end(), [petId](const auto& slot) { return slot.second == petId; });
}

}  // namespace

bool InATeam(const PetTeamData* team, int32_t petId) {
  return team && (Holds(team->dicFightTeam, petId) || Holds(team->dicAdventureTeam, petId));
}

// A key decides only when those before it tie: star 1 level 50 comes before star 2 level 1. Equal
// pets give false both ways, as the sort requires.
bool CompareSmeltPetDesc(const PetSvrData& a, const PetSvrData& b) {
  if (a.Star != b.Star) return a.Star < b.Star;
  if (a.Level != b.Level) return a.Level < b.Level;
  return RowId(a) < RowId(b);
}

bool CompareSwallowPetDesc(const PetSvrData& a, const PetSvrData& b) {
  if (a.Quality != b.Quality) return a.Quality < b.Quality;
  return CompareSmeltPetDesc(a, b);
}

std::vector<const PetSvrData*> Candidates(int32_t mode, const std::vector<const PetSvrData*>& pets,
                                          const PetTeamData* team, const PetSvrData& developed) {
  std::vector<const PetSvrData*> found;
  if (mode != kFusion && mode != kSwallow) return found;
  for (const PetSvrData* pet : pets) {
    // Null entries are dropped here, which lets the sort below dereference every pointer it gets.
    if (!pet || pet->Id == developed.Id || pet->isLock || InATeam(team, pet->Id)) continue;
    // The row is tested before the ids: two pets without rows would both read as id 0 and count as
    // the same kind.
    if (mode == kFusion && (!pet->PetCsv || RowId(*pet) != RowId(developed))) continue;
    found.push_back(pet);
  }
  if (found.size() > 1) {
    const auto order = mode == kFusion ? &CompareSmeltPetDesc : &CompareSwallowPetDesc;
    // Stable, so pets that tie on every key keep their order from the stored list.
    std::stable_sort(found.begin(), found.end(), [order](const PetSvrData* a, const PetSvrData* b) {
      return order(*a, *b);
    });
  }
  return found;
}

int32_t SecondNumber(const std::vector<int32_t>& cost) { return cost.size() > 1 ? cost[1] : 0; }

ResultLine FusionLine(const PetSvrData& pet, const PetReconcileCsvData* nextStar, bool chosen) {
  ResultLine line;
  // With StarExp 2 and a next row of Exp 5 this reads "2/5"; with no next row it reads "2/6".
  line.value = std::to_string(pet.StarExp) + "/" + std::to_string(nextStar ? nextStar->Exp : kMissingStarExp);
  if (chosen) line.increase = "+1";
  if (chosen && nextStar) line.cost = SecondNumber(nextStar->Cost);
  return line;
}

ResultLine SwallowLine(const PetSvrData& pet, const PetCultivateCsvData* material, int32_t maxgrowthvalue) {
  ResultLine line;
  line.value = std::to_string(pet.GrowthVal) + "/" + std::to_string(maxgrowthvalue);
  const int32_t gain = material ? material->Value : 0;
  if (gain != 0) line.increase = "+" + std::to_string(gain);
  line.cost = material ? SecondNumber(material->CostDia) : 0;
  return line;
}

std::optional<int32_t> FusionRefusal(bool chosen, int32_t star, int32_t starmax) {
  if (!chosen) return kNoFusionPetText;
  // Reached only with a material pet chosen, so a missing choice is reported first even at the top
  // star.
  if (star >= starmax) return kTopStarText;
  return std::nullopt;
}

// The cases run in order and the first match wins: quality 6 with growth 100 closes whatever
// Evolution says, while quality 5 with growth 100 goes on to the Evolution tips. Otherwise the
// gain is reported: growth 55 after 40 gives 15.
SwallowOutcome AfterSwallow(const PetSvrData& pet, int32_t lastGrowth) {
  if (pet.Quality == kLastQuality && pet.GrowthVal == kFullGrowth) return {true, 0, std::nullopt};
  if (pet.Evolution == kEvolved) return {false, kEvolvedText, std::nullopt};
  if (pet.Evolution == kGrowthFull) return {false, kGrowthFullText, std::nullopt};
  // Both growths come from the server: the gain is taken in 64 bits.
  return {false, kGrowthRaisedText, ServerBounds::Held32(int64_t{pet.GrowthVal} - lastGrowth)};
}

}  // namespace PetConsumeRules

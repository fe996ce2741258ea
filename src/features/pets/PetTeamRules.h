#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/DateTime.h"

class PetSvrData;
class PetTeamData;

// The arithmetic of the development window's team, adventure and catch
// panels, apart from their controls so each rule is checked as a table:
// the team candidates and their order, the adventure's exploration sums and
// elapsed minutes, the catches left and the soul stock text. Stateless;
// the pure ones on any thread.
namespace PetTeamRules {

// Quality, then star, then level descending, then the pet table id
// ascending (a pet without a row counts id 0).
[[nodiscard]] bool CompareFightPetDesc(const PetSvrData& a, const PetSvrData& b);

// The pets a team slot may take: those of pets (in their order) that sit in
// neither team, each once, sorted by CompareFightPetDesc. No team record
// excludes nothing.
[[nodiscard]] std::vector<const PetSvrData*> TeamCandidates(const std::vector<const PetSvrData*>& pets,
                                                            const PetTeamData* team);

// The four exploration sums of the adventure team: for each slot whose pet
// is among pets, its row's ExploreAtt added in label order. Unknown pets and
// pets without a row add nothing.
using ExploreSums = std::array<int64_t, 4>;
[[nodiscard]] ExploreSums SumExplore(const std::map<int32_t, int32_t>& team,
                                     const std::vector<const PetSvrData*>& pets);
// A team as its request carries it, position to pet id: the fight team or
// the adventure team of the record; empty without it.
[[nodiscard]] std::map<int32_t, int32_t> TeamOf(const PetTeamData* stored, bool fightTeam);

// An adventure may start or end only with some strength: a sum above 0.
[[nodiscard]] bool CanAdventure(const ExploreSums& sums);

// Whole minutes from start to now, truncated, never below 0 nor above
// maxtime.
[[nodiscard]] int64_t AdventureMinutes(DateTime start, DateTime now, int32_t maxtime);

// The catches left: the team record's count, or the daily catches of the
// system row without a record.
[[nodiscard]] int32_t CatchesLeft(const PetTeamData* team, int32_t catchtime);

// "<color=#RRGGBB>1万</color>/1": the held soul items in short form, green
// when some are held, else red "0".
[[nodiscard]] std::string SoulStockText(bool hasStack, int64_t held);

// The caught pet's name in its quality colour.
[[nodiscard]] std::string CatchName(const PetSvrData& pet);

}  // namespace PetTeamRules

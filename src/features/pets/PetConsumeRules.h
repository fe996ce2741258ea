#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PetCultivateCsvData;
class PetReconcileCsvData;
class PetSvrData;
class PetTeamData;

// What fusion and swallowing show and pick, apart from the development
// window's controls so each rule can be checked as a table: the material
// candidates and their order, the result line and cost the table rows
// promise, the refusals before a request and the tip after a swallow.
// Stateless; any thread.
namespace PetConsumeRules {

inline constexpr int32_t kFusion = 2;
inline constexpr int32_t kSwallow = 3;

inline constexpr int32_t kNoFusionPetText = 10091;
inline constexpr int32_t kTopStarText = 10092;
inline constexpr int32_t kNoSwallowPetText = 10093;
inline constexpr int32_t kEvolvedText = 10086;
inline constexpr int32_t kGrowthFullText = 10087;
inline constexpr int32_t kGrowthRaisedText = 10088;
inline constexpr int32_t kFreeConfirmText = 10018;
// Shown as the star experience needed when the next star has no row.
inline constexpr int32_t kMissingStarExp = 6;

// True when either team holds the pet; no team record holds none.
[[nodiscard]] bool InATeam(const PetTeamData* team, int32_t petId);

// Star, then level, then the table id, all ascending: the weakest first.
[[nodiscard]] bool CompareSmeltPetDesc(const PetSvrData& a, const PetSvrData& b);
// Quality, then star, then level, then the table id, all ascending.
[[nodiscard]] bool CompareSwallowPetDesc(const PetSvrData& a, const PetSvrData& b);

// The material pets of a mode out of the stored pets (store order): never
// the developed pet, a locked pet or a pet of either team; fusion takes only
// pets of the developed pet's table row. Sorted by the mode's order when
// more than one is left. Another mode gives none.
[[nodiscard]] std::vector<const PetSvrData*> Candidates(int32_t mode, const std::vector<const PetSvrData*>& pets,
                                                        const PetTeamData* team, const PetSvrData& developed);

// The result line of the panel and the cost shown under it.
struct ResultLine {
  std::string value;
  std::string increase;
  int32_t cost = 0;
  bool operator==(const ResultLine&) const = default;
};
// nextStar: the reconcile row of the pet's star + 1, or none.
[[nodiscard]] ResultLine FusionLine(const PetSvrData& pet, const PetReconcileCsvData* nextStar, bool chosen);
// material: the cultivate row of the material pet's table quality, or none
// (also when no material is chosen).
[[nodiscard]] ResultLine SwallowLine(const PetSvrData& pet, const PetCultivateCsvData* material,
                                     int32_t maxgrowthvalue);

// The tip that refuses a fusion, none when it may be sent.
[[nodiscard]] std::optional<int32_t> FusionRefusal(bool chosen, int32_t star, int32_t starmax);

// After a swallow reply: close the window, or show the tip (formatted with
// the growth gained for kGrowthRaisedText) and redraw.
struct SwallowOutcome {
  bool close = false;
  int32_t textId = 0;
  std::optional<int32_t> gained;
  bool operator==(const SwallowOutcome&) const = default;
};
[[nodiscard]] SwallowOutcome AfterSwallow(const PetSvrData& pet, int32_t lastGrowth);

// The second number of a cost list, 0 when it has none.
[[nodiscard]] int32_t SecondNumber(const std::vector<int32_t>& cost);

}  // namespace PetConsumeRules

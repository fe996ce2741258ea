#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SynthesisCsvData;
class StageCsvData;
class StageSvrData;

// The synthesis window's pure rules: which tab an opening shows, which
// recipes a tab lists, how often the held materials and coin allow a recipe,
// and the texts drawn from those counts. No state; any thread.
namespace SynthesisRules {

inline constexpr int32_t kItemsTab = 4;
inline constexpr int32_t kTicketTab = 6;
inline constexpr int32_t kLastEquipTab = 3;
// materialFullNum of a recipe without materials.
inline constexpr int32_t kNoMaterials = 999999;
inline constexpr int32_t kAdventureStage = 1;

inline constexpr int32_t kNotEnoughMaterialsText = 10040;
inline constexpr int32_t kNotEnoughCoinText = 10030;
inline constexpr int32_t kSucceededText = 10114;
inline constexpr int32_t kHelpRow = 2;

// The tab an opening shows: the argument when it is above the items tab,
// else the items tab.
[[nodiscard]] int32_t OpenTab(std::optional<int32_t> argument);

// A recipe of the tab is listed when it is of that tab and, on the ticket
// tab, its unlock stage is reached: an adventure stage by the adventure
// record's StageId, any other by the kind's record holding it. A missing
// stage row or progress record hides it.
[[nodiscard]] bool IsListed(const SynthesisCsvData& recipe, int32_t tab, const StageCsvData* unlockStage,
                            const StageSvrData* progress);
// The listed recipes of the tab in table order, looking stages and progress
// up in the store.
[[nodiscard]] std::vector<const SynthesisCsvData*> RecipesOf(const std::vector<const SynthesisCsvData*>& rows,
                                                             int32_t tab);

// How often a material allows the recipe: owned / needed rounded down; 0
// without a stack or for a needed count of 0.
[[nodiscard]] int32_t Quotient(bool hasStack, int64_t owned, int32_t needed);
// "<color=#RRGGBB>owned</color>/needed", green when the stack holds enough,
// red otherwise (owned 0 without a stack).
[[nodiscard]] std::string CountText(bool hasStack, int64_t owned, int32_t needed);

// The batch popup's largest count: the smaller of the materials' count and
// coin / cost (0 for a cost of 0).
[[nodiscard]] int32_t LargestCount(int32_t materialFullNum, int64_t coin, int64_t cost);

enum class Step { Send, NotEnoughMaterials, NotEnoughCoin };
// What the Synthesise button does: materials are checked before the coin.
[[nodiscard]] Step StepOf(bool materialFull, bool moneyFull);

// The empty tab's text: "没有可合成的" and the tab's category word.
[[nodiscard]] std::string NoRecipeText(int32_t tab);

// An item description with every "$" a line break.
[[nodiscard]] std::string DescriptionText(std::string desc);

}  // namespace SynthesisRules

/*
 * Works out what the synthesis window may list and how many times a recipe can be made. RecipesOf
 * filters the table rows through IsListed, fetching the stage row and the progress record that
 * ticket recipes need. The counting helpers then turn owned stacks and coin into per-material
 * counts, a coloured text and a batch limit, and StepOf picks between sending and a shortage.
 */
#include "features/bag/SynthesisRules.h"

#include <algorithm>
#include <limits>

#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "ui/dialogs/PopupRules.h"

namespace SynthesisRules {
namespace {

constexpr int32_t kGreenQuality = 2;
constexpr int32_t kRedQuality = 6;

}  // namespace

int32_t OpenTab(std::optional<int32_t> argument) {
  // Arguments up to 4 all land on the items tab: 2 gives 4, while 6 stays 6.
  return argument && *argument > kItemsTab ? *argument : kItemsTab;
}

bool IsListed(const SynthesisCsvData& recipe, int32_t tab, const StageCsvData* unlockStage,
              const StageSvrData* progress) {
  if (recipe.Type != tab) return false;
  if (recipe.Type != kTicketTab) return true;
  if (!unlockStage || !progress) return false;
  if (unlockStage->Type == kAdventureStage) return progress->StageId >= recipe.unlockstage;
  const auto& cleared = progress->listStageId;
  return std::find(cleared.begin(), cleared.end(), recipe.unlockstage) != cleared.end();
}

std::vector<const SynthesisCsvData*> RecipesOf(const std::vector<const SynthesisCsvData*>& rows, int32_t tab) {
  std::vector<const SynthesisCsvData*> listed;
  for (const SynthesisCsvData* recipe : rows) {
    if (!recipe || recipe->Type != tab) continue;
    const StageCsvData* stage = nullptr;
    const StageSvrData* progress = nullptr;
    if (recipe->Type == kTicketTab) {
      stage = DataManager::Get<StageCsvData>(RecordKey::Int(recipe->unlockstage));
      // Progress is keyed by the stage's Type, not by its own id, so the stage row has to be found
      // first. Other tabs pass two nulls, which IsListed never reads for them.
      if (stage) progress = DataManager::Get<StageSvrData>(RecordKey::Int(stage->Type));
    }
    if (IsListed(*recipe, tab, stage, progress)) listed.push_back(recipe);
  }
  return listed;
}

int32_t Quotient(bool hasStack, int64_t owned, int32_t needed) {
  if (!hasStack || needed <= 0 || owned <= 0) return 0;
  // 25 owned with 10 needed gives 2. The cap comes before the cast because a large stack with a
  // need of 1 may not fit 32 bits.
  return static_cast<int32_t>(std::min<int64_t>(owned / needed, std::numeric_limits<int32_t>::max()));
}

std::string CountText(bool hasStack, int64_t owned, int32_t needed) {
  const int64_t shown = hasStack ? owned : 0;
  const bool enough = hasStack && owned >= needed;
  return "<color=#" + PopupRules::QualityColorHex(enough ? kGreenQuality : kRedQuality) + ">" +
         std::to_string(shown) + "</color>/" + std::to_string(needed);
}

int32_t LargestCount(int32_t materialFullNum, int64_t coin, int64_t cost) {
  const int64_t byCoin = cost > 0 ? coin / cost : 0;
  // With materials for 7, 1000 coin and a cost of 300, coin allows 3 and the result is 3. A
  // negative coin balance is raised to 0.
  return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(materialFullNum, byCoin)));
}

Step StepOf(bool materialFull, bool moneyFull) {
  if (!materialFull) return Step::NotEnoughMaterials;
  if (!moneyFull) return Step::NotEnoughCoin;
  return Step::Send;
}

std::string NoRecipeText(int32_t tab) {
  static constexpr const char* kWords[] = {"武器", "防具", "饰品", "道具", "宝石"};
  // Only tabs 1 to 5 index the words, shifted by one, so tab 4 reads the fourth; any other tab
  // takes the ticket word.
  const bool named = tab >= 1 && tab <= 5;
  return std::string("没有可合成的") + (named ? kWords[tab - 1] : "副本券");
}

std::string DescriptionText(std::string desc) {
  std::replace(desc.begin(), desc.end(), '$', '\n');
  return desc;
}

}  // namespace SynthesisRules

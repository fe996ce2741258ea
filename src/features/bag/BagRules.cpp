/*
 * Turns the store's equipment and item records into the bag's sorted lists, its capacity line and
 * the ids to decompose. EquipList and DecomposeIds both start from the full equipment list and
 * leave out the pieces in DataAPI::GetTeamEquipIds, but only EquipList sorts. The sorting rests on
 * two comparators that go through their criteria in order until one differs. Nothing is cached
 * between calls except the set of quality and star pairs already warned about, so each result
 * reflects the store at that moment.
 */
#include "features/bag/BagRules.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>

#include "app/Debuger.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "ui/dialogs/DialogData.h"

namespace BagRules {

namespace {

constexpr int32_t kBagCapacityConstant = 16;
// The quality whose pieces are chosen by their stars.
constexpr int32_t kStarredQuality = 6;
// Together with the base below this gives the highest index, 2 + 4 = 6, the last of the seven
// choices.
constexpr int32_t kLastStarChoice = 2;
// Choice index of a quality-6 piece: its stars plus this.
constexpr int32_t kStarChoiceBase = 4;

// A piece without its template row still has a usable id in its own record, so it keeps a definite
// place in the order.
int32_t TemplateId(const EquipSvrData& piece) { return piece.EquipCsv ? piece.EquipCsv->Id : piece.CsvId; }
int32_t Position(const EquipSvrData& piece) { return piece.EquipCsv ? piece.EquipCsv->position : 0; }

// Magic treasures, medals and wings are kept whatever the choices.
bool KeptKind(int32_t equiptype) { return equiptype == 2 || equiptype == 3 || equiptype == 4; }

// The first comparison that is not 0.
int32_t FirstDifference(std::initializer_list<int32_t> comparisons) {
  // All comparisons have been evaluated by the time the list arrives here; stopping early only
  // selects the result. An argument must therefore be valid even when an earlier one already
  // decides.
  for (const int32_t result : comparisons) {
    if (result != 0) return result;
  }
  return 0;
}

// IsChosen runs for piece after piece on every decomposition, so each pair is remembered and
// warned about once. The set has no lock and relies on the main-thread rule.
void ReportUnchoosable(int32_t quality, int32_t star) {
  static std::set<std::pair<int32_t, int32_t>> reported;
  if (!reported.emplace(quality, star).second) return;
  Debuger::LogWarning("一键分解：品质 " + std::to_string(quality) + "、星级 " + std::to_string(star) +
                      " 的装备没有对应的选项，不会被分解");
}

}  // namespace

// A level 50 piece of quality 3 comes before a level 40 piece of quality 6, because level is
// compared first. The record id at the end separates pieces that are alike in everything else.
int32_t CompareEquip(const EquipSvrData& a, const EquipSvrData& b) {
  return FirstDifference({GlobalData::CompareDescending(a.Level, b.Level),
                          GlobalData::CompareDescending(a.quality, b.quality),
                          GlobalData::CompareDescending(a.Score, b.Score),
                          GlobalData::CompareDescending(a.recastLv, b.recastLv),
                          GlobalData::CompareDescending(Position(a), Position(b)),
                          // Pieces of different templates in one slot would
                          // otherwise tie while each template's pieces are
                          // ordered by id, which no sort can satisfy.
                          GlobalData::CompareAscending(TemplateId(a), TemplateId(b)),
                          GlobalData::CompareAscending(a.Id, b.Id)});
}

// An item without its row counts as bag order 0 and quality 0, so it comes before rows with a
// positive bag order. Two stacks of the same item give 0.
int32_t CompareItem(const ItemSvrData& a, const ItemSvrData& b) {
  const int32_t sortA = a.ItemCsv ? a.ItemCsv->SortType : 0;
  const int32_t sortB = b.ItemCsv ? b.ItemCsv->SortType : 0;
  const int32_t qualityA = a.ItemCsv ? a.ItemCsv->quality : 0;
  const int32_t qualityB = b.ItemCsv ? b.ItemCsv->quality : 0;
  return FirstDifference({GlobalData::CompareAscending(sortA, sortB), GlobalData::CompareDescending(qualityA, qualityB),
                          GlobalData::CompareAscending(a.CsvId, b.CsvId)});
}

std::vector<const EquipSvrData*> EquipList() {
  std::vector<const EquipSvrData*> listed;
  const auto pieces = DataManager::GetList<EquipSvrData>();
  if (!pieces) return listed;
  const std::vector<int32_t> placed = DataAPI::GetTeamEquipIds();
  for (const EquipSvrData* piece : *pieces) {
    if (std::find(placed.begin(), placed.end(), piece->Id) == placed.end()) listed.push_back(piece);
  }
  // A plain sort is enough, as CompareEquip ties only on equal record ids. The sort needs a strict
  // order, hence the test for below 0 and not for 0 or below.
  std::sort(listed.begin(), listed.end(),
            [](const EquipSvrData* a, const EquipSvrData* b) { return CompareEquip(*a, *b) < 0; });
  return listed;
}

std::vector<const ItemSvrData*> ItemList() {
  std::vector<const ItemSvrData*> listed;
  const auto stacks = DataManager::GetList<ItemSvrData>();
  if (!stacks) return listed;
  listed.assign(stacks->begin(), stacks->end());
  // Stacks of one item compare equal; they keep the store's order.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const ItemSvrData* a, const ItemSvrData* b) { return CompareItem(*a, *b) < 0; });
  return listed;
}

// With 37 pieces and a constant of "200" the text is "37/200"; when the constant is missing it is
// "37/" and an error is logged.
std::string CapacityText(std::size_t listed) {
  const std::optional<std::string> capacity = DialogData::ConstantText(kBagCapacityConstant);
  if (!capacity) Debuger::LogError("常量表缺少装备背包容量（16），背包容量不显示上限");
  return std::to_string(listed) + "/" + capacity.value_or("");
}

// Quality 3 reads index 2. Quality 6 with one star reads index 1 + 4 = 5. Quality 5 and quality 6
// without stars both read index 4, so one choice governs the two.
bool IsChosen(int32_t quality, int32_t star, const DecomposeFlags& choose) {
  if (quality >= 1 && quality < kStarredQuality) return choose[static_cast<std::size_t>(quality - 1)];
  if (quality == kStarredQuality && star >= 0) {
    // The star check comes first because it keeps the index inside the array. Three or more stars
    // are refused without a warning.
    return star <= kLastStarChoice && choose[static_cast<std::size_t>(star + kStarChoiceBase)];
  }
  ReportUnchoosable(quality, star);
  return false;
}

int32_t SavedLevelFilter() {
  const auto& levels = GlobalData::DecomposeLevel;
  const int32_t saved = GlobalData::GetDecomposeLv();
  // With four levels a saved 9 becomes 3 and a saved -1 becomes 0. The list must hold at least one
  // level, since clamp requires its upper bound not to lie below its lower one.
  const int32_t index = std::clamp<int32_t>(saved, 0, static_cast<int32_t>(levels.size()) - 1);
  if (index != saved) {
    Debuger::LogWarning("一键分解：保存的等级筛选 " + std::to_string(saved) + " 不在列表中，按 " +
                        std::to_string(index) + " 处理");
  }
  return levels[static_cast<std::size_t>(index)];
}

std::vector<int32_t> DecomposeIds(const DecomposeFlags& choose, int32_t level) {
  std::vector<int32_t> ids;
  const auto pieces = DataManager::GetList<EquipSvrData>();
  if (!pieces) return ids;
  const std::vector<int32_t> placed = DataAPI::GetTeamEquipIds();
  for (const EquipSvrData* piece : *pieces) {
    if (std::find(placed.begin(), placed.end(), piece->Id) != placed.end()) continue;
    // The test for the template row has to stay first, as the kind is read through it.
    if (!piece->EquipCsv || piece->isLock || KeptKind(piece->EquipCsv->equiptype)) continue;
    if (piece->strengthLv != 0) continue;
    // Runs after the cheaper exclusions, so a piece that is placed, locked, kept or strengthened
    // never causes a warning about its quality. The level filter comes later and does not prevent
    // one.
    if (!IsChosen(piece->quality, piece->star, choose)) continue;
    if (level != 0 && piece->Level != level) continue;
    ids.push_back(piece->Id);
  }
  return ids;
}

}  // namespace BagRules

/*
 * Works out what the handbook shows from table rows and the player's collection record, keeping
 * nothing between calls. GroupsOf folds the rows of a tab into groups, asking IsCollected about
 * each; the remaining rules then derive a row's texts, icon order and icon quality from a finished
 * group.
 */
#include "features/pets/HandbookRules.h"

#include <algorithm>

#include "data/records/HandBookSvrData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/HandBookCsvData.h"

namespace HandbookRules {
namespace {

// Both ends belong to a range: 300001 and 399999 are pets, while 300000 is neither pet nor
// equipment.
constexpr int32_t kFirstEquip = 200001;
constexpr int32_t kLastEquip = 299999;
constexpr int32_t kFirstPet = 300001;
constexpr int32_t kLastPet = 399999;

bool IsPet(int32_t id) { return id >= kFirstPet && id <= kLastPet; }

bool Holds(const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

bool IsCollected(const HandBookCsvData& row, const HandBookSvrData* record) {
  if (!record) return false;
  if (row.Type == kPetTab && row.Kind < kRedPetKind) return Holds(record->listPet, row.CsvId);
  if (row.Type == kPetTab && row.Kind == kRedPetKind) return Holds(record->listRedPet, row.CsvId);
  // Also reached by a row of the pet tab whose Kind is above 4.
  return Holds(record->listEquip, row.CsvId);
}

std::vector<HandBookData> GroupsOf(int32_t tab, std::span<const HandBookCsvData* const> rows,
                                   const HandBookSvrData* record, const EquipOf& equipOf) {
  std::vector<HandBookData> groups;
  for (const HandBookCsvData* row : rows) {
    if (row->Type != tab) continue;
    const bool collected = IsCollected(*row, record);
    // Searching the vector keeps the groups in the order they are met: kinds 2, 1, 2 give group 2,
    // then group 1.
    auto group = std::find_if(groups.begin(), groups.end(), [row](const HandBookData& g) { return g.Id == row->Kind; });
    if (group != groups.end()) {
      const bool known = std::any_of(group->dicBookState.begin(), group->dicBookState.end(),
                                     [row](const auto& entry) { return entry.first == row->CsvId; });
      if (!known) group->dicBookState.emplace_back(row->CsvId, collected);
      continue;
    }
    // The first row of a Kind settles the name, description and level; later rows only add
    // entries.
    HandBookData created;
    created.Id = row->Kind;
    created.Name = row->Name;
    created.Desc = row->Desc;
    if (row->CsvId >= kFirstEquip && row->CsvId <= kLastEquip) {
      const EquipCsvData* equip = equipOf(row->CsvId);
      // A missing table row or a position above 8 leaves LvQuality as HandBookData starts it.
      if (equip && equip->position <= kLastLevelPosition) created.LvQuality = equip->level;
    }
    created.dicBookState.emplace_back(row->CsvId, collected);
    groups.push_back(std::move(created));
  }
  return groups;
}

std::string LevelText(int32_t lvQuality) {
  return lvQuality > 0 ? "(等级" + std::to_string(lvQuality) + ")" : std::string();
}

std::vector<std::pair<int32_t, bool>> Ordered(const HandBookData& group) {
  std::vector<std::pair<int32_t, bool>> entries = group.dicBookState;
  // Sorts a copy, so the group keeps its table order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return entries;
}

std::string DescOf(const HandBookData& group) {
  const std::vector<std::pair<int32_t, bool>> entries = Ordered(group);
  // After sorting, front() is the smallest id and decides for the whole group. The empty test has
  // to come before it.
  if (group.Id != kDescGroup || entries.empty() || !IsPet(entries.front().first)) return {};
  return group.Desc;
}

int32_t QualityOf(const HandBookData& group, int32_t id) {
  return group.Id == kDescGroup && IsPet(id) ? kRedPetQuality : 0;
}

std::string ProgressOf(const HandBookData& group) {
  const auto collected = std::count_if(group.dicBookState.begin(), group.dicBookState.end(),
                                       [](const auto& entry) { return entry.second; });
  // Three collected of eight entries give "3/8"; an empty group gives "0/0".
  return std::to_string(collected) + "/" + std::to_string(group.dicBookState.size());
}

}  // namespace HandbookRules

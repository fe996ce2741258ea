#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/records/HandBookData.h"

class EquipCsvData;
class HandBookCsvData;
class HandBookSvrData;

// The handbook's pure rules: which collection list an entry is looked up
// in, the groups of a tab and what a group row shows. The equipment table
// comes through a look-up, so the rules read no store. Stateless.
namespace HandbookRules {

inline constexpr int32_t kPetTab = 3;
inline constexpr int32_t kRedPetKind = 4;
inline constexpr int32_t kDescGroup = 4;
inline constexpr int32_t kRedPetQuality = 6;
inline constexpr int32_t kLastLevelPosition = 8;

using EquipOf = std::function<const EquipCsvData*(int32_t)>;

// Tab 3 looks up pets of kinds below 4 in listPet and kind 4 in listRedPet;
// everything else is looked up in listEquip. Nothing is collected without a
// record.
[[nodiscard]] bool IsCollected(const HandBookCsvData& row, const HandBookSvrData* record);

// The groups of a tab, by Kind in the order each is first met, an id
// repeated within its group counted once; rows in table order.
[[nodiscard]] std::vector<HandBookData> GroupsOf(int32_t tab, std::span<const HandBookCsvData* const> rows,
                                                 const HandBookSvrData* record, const EquipOf& equipOf);

// "(等级" level ")" for a level above 0, else empty.
[[nodiscard]] std::string LevelText(int32_t lvQuality);
// The entries ordered by id.
[[nodiscard]] std::vector<std::pair<int32_t, bool>> Ordered(const HandBookData& group);
// The description only for group 4 whose smallest id is a pet.
[[nodiscard]] std::string DescOf(const HandBookData& group);
// The quality an entry's icon is drawn at: 6 for a pet of group 4, else 0
// (the table's own).
[[nodiscard]] int32_t QualityOf(const HandBookData& group, int32_t id);
// The collected entries, "/" and the entries.
[[nodiscard]] std::string ProgressOf(const HandBookData& group);

}  // namespace HandbookRules

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "data/records/StageSvrData.h"

namespace com::halcyon::protomsg {
class ItemView;
class PetBuffPB;
class PracticePB;
}  // namespace com::halcyon::protomsg

// The steps the stage listener repeats across its replies. A reply is applied
// to a copy of the stored record and the copy is stored only once every step
// succeeded, so a reply that fails half-way leaves the store as it was and
// no observer ever sees a half-written record. Main thread.
namespace StageReplySteps {

using PetBuffs = google::protobuf::RepeatedPtrField<com::halcyon::protomsg::PetBuffPB>;
using ItemViews = google::protobuf::RepeatedPtrField<com::halcyon::protomsg::ItemView>;

// A copy of the stored record of the key, or a new one, with Id set to key.
[[nodiscard]] std::shared_ptr<StageSvrData> EditOrCreate(int32_t key);
// A copy of the stored record of the key, or nothing when none is stored.
[[nodiscard]] std::shared_ptr<StageSvrData> Edit(int32_t key);

// dicPetBuff from the reply's pet buffs in order; false (record unchanged)
// when a pet is listed twice.
[[nodiscard]] bool SetPetBuffs(StageSvrData& record, const PetBuffs& petBuff);
// Status, Score, Diff (0 read as 1) and dicScore of a practice part; false
// (record unchanged) when a difficulty is listed twice.
[[nodiscard]] bool SetPractice(StageSvrData& record, const com::halcyon::protomsg::PracticePB& practice);

// The nextStage of the stage's row; 0 without a row.
[[nodiscard]] int32_t NextStage(int32_t stageId);

// "id|count" for items, "id|level|quality" for equipment, joined by ";";
// empty for no views.
[[nodiscard]] std::string RewardString(const ItemViews& views);
[[nodiscard]] std::vector<std::vector<int32_t>> RewardRows(const ItemViews& views);

}  // namespace StageReplySteps

/*
 * Applies parts of a stage reply to a private StageSvrData copy, and looks up the next stage and
 * formats rewards. Edit or EditOrCreate hands out the copy and the setters fill it; nothing here
 * stores it, so that is left to the caller. Each setter gathers its entries in a local map and
 * touches the record only once all of them have passed.
 */
#include "net/StageReplySteps.h"

#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/tables/StageCsvData.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace StageReplySteps {

std::shared_ptr<StageSvrData> EditOrCreate(int32_t key) {
  std::shared_ptr<StageSvrData> record = Edit(key);
  if (!record) {
    record = std::make_shared<StageSvrData>();
    record->Id = key;
  }
  return record;
}

std::shared_ptr<StageSvrData> Edit(int32_t key) {
  const StageSvrData* stored = DataManager::Get<StageSvrData>(RecordKey::Int(key));
  if (!stored) return nullptr;
  auto record = std::make_shared<StageSvrData>(*stored);
  record->Id = key;
  return record;
}

bool SetPetBuffs(StageSvrData& record, const PetBuffs& petBuff) {
  OrderedMap<int32_t, std::vector<int32_t>> buffs;
  for (const pb::PetBuffPB& entry : ServerBounds::First(petBuff, ServerBounds::kPets, "宠物增益", "StageReplySteps")) {
    // Only the key goes in, with an empty list that is filled below; a pet id met before leaves
    // added false.
    const auto [where, added] = buffs.emplace(entry.petid());
    if (!added) return false;
    where->second.assign(entry.buffids().begin(), entry.buffids().end());
  }
  record.dicPetBuff = std::move(buffs);
  return true;
}

bool SetPractice(StageSvrData& record, const pb::PracticePB& practice) {
  std::map<int32_t, int32_t> scores;
  for (const pb::PracticeScorePB& score : practice.maxscore()) {
    // Difficulties 1, 2, 1 fail at the third entry, before any field is written.
    if (!scores.try_emplace(score.diff(), score.maxscore()).second) return false;
  }
  record.Status = practice.status();
  record.Score = practice.score();
  // A practice run always has a difficulty; the server leaves it out for the first.
  record.Diff = practice.diff() == 0 ? 1 : practice.diff();
  record.dicScore = std::move(scores);
  return true;
}

int32_t NextStage(int32_t stageId) {
  const StageCsvData* row = DataManager::Get<StageCsvData>(RecordKey::Int(stageId));
  // A row whose nextStage is 0 looks the same to the caller as a missing row.
  return row ? row->nextStage : 0;
}

std::string RewardString(const ItemViews& views) {
  std::string text;
  for (const pb::ItemView& view : ServerBounds::First(views, ServerBounds::kRewardRows, "奖励", "StageReplySteps")) {
    if (!text.empty()) text += ';';
    text += std::to_string(view.csvid());
    // The limit itself still counts as an item: a count of 3 appends "|3", while a higher id at
    // level 2 and quality 4 appends "|2|4".
    if (view.csvid() <= DataHelper::kLastItemId) {
      text += '|' + std::to_string(view.count());
    } else {
      text += '|' + std::to_string(view.level()) + '|' + std::to_string(view.quality());
    }
  }
  return text;
}

std::vector<std::vector<int32_t>> RewardRows(const ItemViews& views) {
  return DataHelper::TransItemViewsToRewardRows(views);
}

}  // namespace StageReplySteps

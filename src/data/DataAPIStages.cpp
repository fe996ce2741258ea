/*
 * Builds stage lists and unlock answers by filtering stage rows in table order and testing them
 * against the player's progress records. GetStageTypeList is the base that the chapter, dungeon,
 * practice and tower queries narrow down. Adventure progress is a single furthest stage id, so a
 * reached id covers all lower ones; dungeon progress is a list of cleared ids that must contain
 * the exact stage. The public tests for dungeon rows share their helpers with GetInstanceList, so
 * both give the same answer for a row.
 */
#include <algorithm>
#include <string>

#include "app/Debuger.h"
#include "data/DataAPI.h"
#include "data/DataManager.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/StageCsvData.h"

namespace {

constexpr int32_t kAdventureType = 1;
constexpr int32_t kTowerType = 5;
constexpr int32_t kDeifyAdventureType = 7;
// Not among the kinds exempt from the level limit, so practice rows above level 100 are never
// found.
constexpr int32_t kPracticeType = 11;
// Other kinds list only the stages up to this level.
constexpr int32_t kListedLevelLimit = 100;
// The first adventure stage is always listed.
constexpr int32_t kFirstAdventureStage = 1001;
// Difficulty index 3 and up are the deify difficulties.
constexpr int32_t kFirstDeifyDifficulty = 3;

const StageCsvData* StageRow(int32_t stageId) { return DataManager::Get<StageCsvData>(RecordKey::Int(stageId)); }

// Null without an adventure record, and callers read that differently: IsStageUnLock keeps later
// stages closed, while IsNewAdventureStage answers true.
const StageSvrData* AdventureRecord() {
  return DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
}

// Whether the stage is the one after the furthest stage the record reached.
bool IsNextOf(const StageSvrData& record, int32_t stageId) {
  // Follows the table's nextStage link instead of adding 1 to the id, so the order of stages is
  // whatever the table says. A record whose stage has no row has no next stage.
  const StageCsvData* reached = StageRow(record.StageId);
  return reached != nullptr && reached->nextStage == stageId;
}

// The default covers index 6 and also the ordinary indexes 0 to 2, for which GetCharpterList
// computes a level but does not use it.
int32_t DeifyDifficultyLevel(int32_t diff) {
  switch (diff) {
    case 3:
      return 100;
    case 4:
      return 300;
    case 5:
      return 500;
    default:
      return 800;
  }
}

bool IsUnlocked(const StageCsvData& row) {
  const StageCsvData* unlock = StageRow(row.unlockstage);
  if (unlock == nullptr) {
    if (row.unlockstage > 0) Debuger::LogWarning("解锁关卡不存在，视为已解锁：" + std::to_string(row.unlockstage));
    return true;
  }
  // The kind of the unlocking stage decides which record is read, not the kind of the row being
  // tested. An adventure record at 1010 satisfies an unlock stage of 1005.
  if (unlock->Type == kAdventureType) {
    const StageSvrData* adventure = AdventureRecord();
    return adventure != nullptr && adventure->StageId >= row.unlockstage;
  }
  // Dungeon progress is stored under the kind that equals the stage type.
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(unlock->Type));
  // Without a record of that kind nothing counts as cleared, so the row stays locked.
  return record != nullptr &&
         std::find(record->listStageId.begin(), record->listStageId.end(), row.unlockstage) != record->listStageId.end();
}

bool IsOpenToLevel(const StageCsvData& row, int32_t level) {
  if (row.entrylevel.empty()) return true;
  if (row.entrylevel.size() < 2) {
    Debuger::LogError("关卡 " + std::to_string(row.Id) + " 的等级范围缺少上限，不限等级");
    return true;
  }
  // Both ends are inclusive: a range of 10 and 20 admits levels 10 and 20 but not 21. The size
  // test above is what makes reading both entries valid.
  return level >= row.entrylevel[0] && level <= row.entrylevel[1];
}

}  // namespace

std::vector<const StageCsvData*> DataAPI::GetStageTypeList(int32_t type) {
  std::vector<const StageCsvData*> list;
  const auto rows = DataManager::GetList<StageCsvData>();
  if (!rows) return list;
  // The deify difficulties need rows of levels 300 to 800, so type 7 is not limited.
  const bool limited = type != kAdventureType && type != kTowerType && type != kDeifyAdventureType;
  for (const StageCsvData* row : *rows) {
    if (row->Type != type) continue;
    if (limited && row->level > kListedLevelLimit) continue;
    list.push_back(row);
  }
  return list;
}

std::vector<const StageCsvData*> DataAPI::GetStageTypeShowList(int32_t type) {
  std::vector<const StageCsvData*> list;
  std::vector<int32_t> chapters;
  for (const StageCsvData* row : GetStageTypeList(type)) {
    // Remembers the chapters already seen, so the first row of a chapter is kept even when its
    // rows are not next to each other in the table.
    if (std::find(chapters.begin(), chapters.end(), row->chapter) != chapters.end()) continue;
    chapters.push_back(row->chapter);
    list.push_back(row);
  }
  return list;
}

// Keeps the whole chapter regardless of progress, while GetCharpterList hides ordinary stages not
// yet within reach.
std::vector<const StageCsvData*> DataAPI::GetAllCharpterList(int32_t type, int32_t stage) {
  std::vector<const StageCsvData*> list = GetStageTypeList(type);
  std::erase_if(list, [stage](const StageCsvData* row) { return row->chapter != stage; });
  return list;
}

std::vector<const StageCsvData*> DataAPI::GetCharpterList(int32_t /*type*/, int32_t stage, int32_t diff) {
  const bool deify = diff >= kFirstDeifyDifficulty;
  const StageSvrData* adventure = AdventureRecord();
  const int32_t deifyLevel = DeifyDifficultyLevel(diff);
  std::vector<const StageCsvData*> list;
  for (const StageCsvData* row : GetStageTypeList(deify ? kDeifyAdventureType : kAdventureType)) {
    if (row->chapter != stage) continue;
    bool listed = false;
    if (deify) {
      // Deify stages are chosen by level alone, without a look at progress: index 4 lists the
      // chapter's rows of level 300.
      listed = row->level == deifyLevel;
    } else if (row->Id == kFirstAdventureStage) {
      listed = true;
    } else if (adventure != nullptr) {
      // Lists everything up to the furthest stage plus the one after it, so the player sees the
      // stage to play next. Indexes 0 to 2 all give this same list.
      listed = adventure->StageId >= row->Id || IsNextOf(*adventure, row->Id);
    }
    if (listed) list.push_back(row);
  }
  return list;
}

std::vector<const StageCsvData*> DataAPI::GetInstanceList(int32_t type, bool sort) {
  std::vector<const StageCsvData*> list = GetStageTypeList(type);
  if (!sort) return list;
  const auto* user = DataManager::Get<UserInfoData>();
  // Without a player record the level is 0, which drops rows whose range starts at 1 or higher and
  // keeps rows without a range.
  const int32_t level = user == nullptr ? 0 : user->level;
  std::erase_if(list, [level](const StageCsvData* row) { return !IsUnlocked(*row) || !IsOpenToLevel(*row, level); });
  return list;
}

bool DataAPI::IsInstanceUnlocked(const StageCsvData& row) { return IsUnlocked(row); }

bool DataAPI::IsInstanceLevelOpen(const StageCsvData& row, int32_t level) { return IsOpenToLevel(row, level); }

const StageCsvData* DataAPI::GetPracticeStage(int32_t Diff) {
  for (const StageCsvData* row : GetStageTypeList(kPracticeType)) {
    // For practice rows the chapter column carries the difficulty, and stage 1 stands for the
    // whole chapter.
    if (row->chapter == Diff && row->stage == 1) return row;
  }
  return nullptr;
}

const StageCsvData* DataAPI::GetTowerNextPassReward(int32_t stageId) {
  const std::vector<const StageCsvData*> rows = GetStageTypeList(kTowerType);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const StageCsvData* row = rows[i];
    // Finds the first bonus row beyond stageId, with the table's last row as fallback if it has a
    // bonus. With ids 1 to 10 and bonuses on 5 and 10, stage 3 gives row 5, stage 5 gives row 10,
    // and stage 10 still gives row 10.
    if (!row->clearbonus.empty() && (i + 1 == rows.size() || row->Id > stageId)) return row;
  }
  return nullptr;
}

bool DataAPI::IsStageUnLock(int32_t stageId) {
  const StageCsvData* row = StageRow(stageId);
  if (row == nullptr) return false;
  // Comes before the record is read, so a player without progress has a stage to start with. An id
  // without a row has already been refused.
  if (row->chapter == 1 && row->stage == 1) return true;
  const StageSvrData* adventure = AdventureRecord();
  if (adventure == nullptr) return false;
  return adventure->StageId >= stageId || IsNextOf(*adventure, stageId);
}

bool DataAPI::IsNewAdventureStage(int32_t stageId) {
  const auto* user = DataManager::Get<UserInfoData>();
  // Any nonzero deify level ends the test here, whatever the adventure record says.
  if (user != nullptr && user->deifylevel != 0) return false;
  const StageSvrData* adventure = AdventureRecord();
  if (adventure == nullptr) return true;
  return IsNextOf(*adventure, stageId);
}

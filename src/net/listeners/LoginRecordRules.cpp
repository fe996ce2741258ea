/*
 * Turns the server's player messages into store records. The From functions build detached records
 * and store nothing, while the Store functions write to DataManager, calling those builders for
 * stages. ApplyLongProp works on a player record the caller passes in and must store itself. The
 * shared state is the store with its tables, so the stage and skin tables have to be loaded first;
 * a missing row yields 0 or null instead of an error.
 */
#include "net/listeners/LoginRecordRules.h"

#include <algorithm>
#include <utility>

#include "app/Debuger.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/TaskSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "net/NetAPI.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/Skin.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace {

// The stage after the given one in the stage table, 0 without a row.
int32_t NextStageOf(int32_t stageId) {
  const StageCsvData* row = DataManager::Get<StageCsvData>(stageId);
  return row ? row->nextStage : 0;
}

// The kind becomes the record's Id and so its store key: a second record of the same kind lands on
// the same entry. Fields a mapper does not set keep the defaults of a new record.
std::shared_ptr<StageSvrData> NewStage(int32_t kind) {
  auto stage = std::make_shared<StageSvrData>();
  stage->Id = kind;
  return stage;
}

void StoreDungeons(const pb::StagePB& stage) {
  for (const pb::DungeonPB& dungeon : stage.dungeon()) {
    if (StageSvrData::EST_DungeonCommon <= dungeon.type()) {
      DataManager::AddOrUpdateSvrData(LoginRecordRules::FromDungeon(dungeon));
    }
  }
}

}  // namespace

void LoginRecordRules::ApplyLongProp(UserInfoData& user, int32_t type, int64_t value, LevelRule levelRule) {
  // Counters and currencies are 32-bit on the client; the server's 64-bit
  // values keep their low 32 bits.
  const auto low = static_cast<int32_t>(value);
  // A value of 4294967301 (2^32 + 5) has become 5 in low. The two time cases below take value
  // instead, so they must not be switched to low.
  switch (type) {
    case pb::LEVEL:
      user.level = low;
      if (levelRule == LevelRule::CatchUpLastLv) user.lastLv = user.level;
      break;
    case pb::EXP:
      user.exp = low;
      break;
    case pb::VIP_LEVEL:
      user.viplv = low;
      break;
    case pb::VIP_EXP:
      user.vipexp = low;
      break;
    case pb::GOLD:
      user.gold = low;
      break;
    case pb::COIN:
      user.coin = low;
      break;
    case pb::ACHIVE:
      user.achive = low;
      break;
    case pb::SCORE:
      user.score = low;
      break;
    case pb::DEIFY:
      user.deify = low;
      break;
    case pb::DEIFY_LEVEL:
      user.deifylevel = low;
      // Once deified the level stays put, so there is no level-up to show.
      if (user.deifylevel >= 1) user.lastLv = user.level;
      break;
    case pb::DEIFY_EXP:
      user.deifyexp = low;
      break;
    case pb::ALCHEMY_NUM:
      user.AlchemyCount = low;
      break;
    case pb::ARENA_NUM:
      user.ArenaNum = low;
      break;
    case pb::ARENA_BUY_NUM:
      user.ArenaBuy = low;
      break;
    case pb::ARENA_WORSHIP_NUM:
      user.ArenaAdore = low;
      break;
    case pb::BASIN_NUM:
      user.BasinNum = low;
      break;
    case pb::WILD_BOSS_FINISH_NUM:
      user.WildBossFinish = low;
      break;
    case pb::WILD_BOSS_BUY_NUM:
      user.WildBossBuy = low;
      break;
    case pb::DAILY_REFRESH_TIME:
      user.refreshTime = value;
      break;
    case pb::ONLINE_DURATION:
      user.online = value;
      break;
    case pb::DAILY_QUEST_RESET_NUM:
      user.DailyTaskReset = low;
      break;
    default:
      // CNY, WEEKLY_REFRESH_TIME and types this client does not know.
      break;
  }
}

// The order matters because records are keyed by kind, and a later one replaces an earlier one
// with the same key. In both branches practice is stored after the dungeons, while the abyss goes
// before them. Absent parts leave their stored records alone.
void LoginRecordRules::StoreStages(const pb::StagePB& stage, StageSource source) {
  if (stage.has_abyss()) DataManager::AddOrUpdateSvrData(FromAbyss(stage.abyss()));
  if (source == StageSource::Snapshot) {
    StoreDungeons(stage);
    for (const pb::SpreadPB& spread : stage.spread()) {
      if (auto boss = FromSpread(spread)) DataManager::AddOrUpdateSvrData(std::move(boss));
    }
    if (stage.has_practice()) DataManager::AddOrUpdateSvrData(FromPractice(stage.practice(), source));
    if (stage.has_adventure()) DataManager::AddOrUpdateSvrData(FromAdventure(stage.adventure()));
    return;
  }
  if (stage.has_adventure()) DataManager::AddOrUpdateSvrData(FromAdventure(stage.adventure()));
  StoreDungeons(stage);
  if (stage.has_practice()) DataManager::AddOrUpdateSvrData(FromPractice(stage.practice(), source));
}

std::shared_ptr<StageSvrData> LoginRecordRules::FromAbyss(const pb::AbyssPB& abyss) {
  auto stage = NewStage(StageSvrData::EST_Abyss);
  stage->StageId = abyss.id();
  // The current stage is the one after the reported id, unlike in FromAdventure, where it is the
  // id itself. It is 0 when the id has no row.
  stage->curStageId = NextStageOf(abyss.id());
  stage->FinishTime = abyss.finishtime();
  stage->MaxLayer = abyss.maxlayer();
  stage->ResetNum = abyss.resetnum();
  stage->ResetTime = abyss.resettime();
  stage->ReviveNum = abyss.revivenum();
  stage->ReviveTime = abyss.revivetime();
  stage->Continue = abyss.result();
  return stage;
}

// The type is used as the key unchecked. StoreDungeons filters it beforehand, and another caller
// has to do the same.
std::shared_ptr<StageSvrData> LoginRecordRules::FromDungeon(const pb::DungeonPB& dungeon) {
  auto stage = NewStage(dungeon.type());
  stage->ChallNum = dungeon.num();
  stage->ChallTime = dungeon.time();
  stage->listStageId.assign(dungeon.stageids().begin(), dungeon.stageids().end());
  return stage;
}

std::shared_ptr<StageSvrData> LoginRecordRules::FromSpread(const pb::SpreadPB& spread) {
  // The key is derived from the boss id, not from a fixed kind. On a null result StoreStages skips
  // this boss and goes on with the next.
  const std::optional<int32_t> key = StageSvrData::SpreadBossKey(spread.id());
  if (!key) {
    Debuger::LogError("散布首领编号越界，未记录：" + std::to_string(spread.id()));
    return nullptr;
  }
  auto stage = NewStage(*key);
  stage->curStageId = spread.stageid();
  stage->Star = spread.star();
  return stage;
}

std::shared_ptr<StageSvrData> LoginRecordRules::FromPractice(const pb::PracticePB& practice, StageSource source) {
  auto stage = NewStage(StageSvrData::EST_Practice);
  stage->StageId = practice.id();
  stage->curStageId = NextStageOf(practice.id());
  stage->Status = practice.status();
  stage->Score = practice.score();
  stage->Diff = practice.diff();
  if (stage->Diff == pb::EAD_None && source == StageSource::Snapshot) stage->Diff = pb::EAD_Simple;
  // Keyed by difficulty, so if one is sent twice the later score stays.
  for (const pb::PracticeScorePB& best : practice.maxscore()) stage->dicScore[best.diff()] = best.maxscore();
  return stage;
}

std::shared_ptr<StageSvrData> LoginRecordRules::FromAdventure(const pb::AdventurePB& adventure) {
  auto stage = NewStage(StageSvrData::EST_Adventure);
  stage->StageId = adventure.id();
  stage->lastStage = adventure.id();
  stage->curStageId = adventure.id();
  stage->FinishTime = adventure.finishtime();
  stage->Diff = adventure.diff();
  // This count goes through the limit from NetAPI; the other numbers of the message are stored as
  // sent.
  stage->continuNums = ServerBounds::AtMost(adventure.times(), NetAPI::AdventureTimesLimit(), "连续冒险次数", "登录数据");
  return stage;
}

void LoginRecordRules::StoreQuest(const pb::QuestPB& quest) {
  auto task = std::make_shared<TaskSvrData>();
  // The achievement rule's result announces nothing here.
  static_cast<void>(task->ApplyQuest(quest));
  // The new record is filled by ApplyQuest alone, so that call has to come before the pointer is
  // handed over.
  DataManager::AddOrUpdateSvrData(std::move(task));
}

void LoginRecordRules::RemoveTasksOfType(int32_t taskType) {
  const auto tasks = DataManager::GetList<TaskSvrData>();
  if (!tasks) return;
  // Ids first: removing while walking the table would change what is walked.
  std::vector<int32_t> doomed;
  for (const TaskSvrData* task : *tasks) {
    // The row is tested before its type is read, as a task may have none. With tasks 11 and 12 of
    // type 2 and task 13 of type 3, a call for type 2 collects 11 and 12.
    if (task->TaskCsv && task->TaskCsv->taskType == taskType) doomed.push_back(task->Id);
  }
  // The pointers in the list are not used again from here on, since a removal may end the record
  // they point to.
  for (const int32_t id : doomed) DataManager::Remove<TaskSvrData>(id);
}

std::shared_ptr<SkinSvrData> LoginRecordRules::FromSkin(const pb::SkinPB& skin) {
  auto record = std::make_shared<SkinSvrData>();
  record->Id = skin.id();
  record->isWear = skin.isup();
  record->Level = skin.level();
  // The record keeps the level as sent while the lookup raises it: level 0 is stored as 0 but gets
  // the row of level 1. The row is null when the table has no match, so readers have to test it.
  record->SkinCsv = GetSkinLevelCsv(skin.id(), skin.level());
  return record;
}

const SkinCsvData* LoginRecordRules::GetSkinLevelCsv(int32_t skinId, int32_t level) {
  const auto rows = DataManager::GetList<SkinCsvData>();
  if (!rows) return nullptr;
  const int32_t wanted = std::max(level, 1);
  // Both columns must match, because a skin has a row per level. The scan is linear and stops at
  // the first hit, so of two equal rows the earlier one counts.
  const auto found = std::find_if(rows->begin(), rows->end(), [&](const SkinCsvData* row) {
    return row->SkinId == skinId && row->Level == wanted;
  });
  return found == rows->end() ? nullptr : *found;
}

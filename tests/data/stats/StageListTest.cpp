/*
 * Checks which stage rows the DataAPI queries return for a given player and state of progress. The
 * fixture starts from an emptied store and fills it with a small stage table and a level 40 user;
 * the tests then add progress records or change the user between calls. Results are compared as id
 * lists, so the order of the rows counts as well. Some tests write to records that are already
 * stored, so they rely on the store sharing those objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/DataAPI.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/stats/StatFixtures.h"

namespace {

using namespace stat_fixtures;

std::vector<int32_t> Ids(const std::vector<const StageCsvData*>& rows) {
  std::vector<int32_t> ids;
  for (const StageCsvData* row : rows) ids.push_back(row->Id);
  return ids;
}

class StageListTest : public StatStoreTest {
 protected:
  // The base set-up empties the store, so it has to run before the first row is added.
  void SetUp() override {
    StatStoreTest::SetUp();
    AddStage({.id = 1001, .chapter = 1, .stage = 1, .nextStage = 1002});
    AddStage({.id = 1002, .chapter = 1, .stage = 2, .nextStage = 1003});
    AddStage({.id = 1003, .chapter = 1, .stage = 3, .nextStage = 1004});
    AddStage({.id = 1004, .chapter = 1, .stage = 4, .nextStage = 1011});
    // Ends the chain with nextStage 0. Its level 120 is above the user's 40, yet the type 1 list
    // must still hold it.
    AddStage({.id = 1011, .chapter = 2, .stage = 1, .nextStage = 0, .level = 120});
    // Gives ids 7100, 7300, 7500 and 7800, so the id tells the level.
    for (const int32_t level : {100, 300, 500, 800}) {
      AddStage({.id = 7000 + level, .type = 7, .chapter = 1, .stage = 1, .level = level});
    }
    // 2001 waits for adventure stage 1003, 2002 for 2001 and an entry level, 2003 has a level
    // above the user's, and 2004 waits for no stage.
    AddStage({.id = 2001, .type = 2, .chapter = 1, .level = 10, .unlockstage = 1003});
    AddStage({.id = 2002, .type = 2, .chapter = 2, .level = 20, .unlockstage = 2001, .entrylevel = "30|50"});
    AddStage({.id = 2003, .type = 2, .chapter = 3, .level = 120});
    AddStage({.id = 2004, .type = 2, .chapter = 4, .level = 30});
    // Stage 2 has the lower id and is stored first, so a lookup that just took the first row of
    // chapter 2 would be caught.
    AddStage({.id = 11001, .type = 11, .chapter = 2, .stage = 2});
    AddStage({.id = 11002, .type = 11, .chapter = 2, .stage = 1});
    user_ = std::make_shared<UserInfoData>();
    user_->userId = 1;
    user_->level = 40;
    DataManager::AddOrUpdateSvrData(user_);
  }

  // The kind becomes the record's Id, so adventure and dungeon progress are separate records.
  static std::shared_ptr<StageSvrData> AddRecord(int32_t kind, int32_t stageId) {
    auto record = std::make_shared<StageSvrData>();
    record->Id = kind;
    record->StageId = stageId;
    DataManager::AddOrUpdateSvrData(record);
    return record;
  }

  std::shared_ptr<UserInfoData> user_;
};

TEST_F(StageListTest, TypeListsLimitLevelsExceptAdventureTowerAndDeify) {
  EXPECT_EQ(Ids(DataAPI::GetStageTypeList(1)), (std::vector<int32_t>{1001, 1002, 1003, 1004, 1011}));
  EXPECT_EQ(Ids(DataAPI::GetStageTypeList(2)), (std::vector<int32_t>{2001, 2002, 2004}));
  EXPECT_EQ(Ids(DataAPI::GetStageTypeList(7)), (std::vector<int32_t>{7100, 7300, 7500, 7800}));
  EXPECT_EQ(Ids(DataAPI::GetStageTypeShowList(1)), (std::vector<int32_t>{1001, 1011}));
  EXPECT_EQ(Ids(DataAPI::GetAllCharpterList(1, 2)), (std::vector<int32_t>{1011}));
}

TEST_F(StageListTest, ChapterListShowsReachedStagesAndTheNextOne) {
  EXPECT_EQ(Ids(DataAPI::GetCharpterList(1, 1, 0)), (std::vector<int32_t>{1001}));
  AddRecord(StageSvrData::EST_Adventure, 1002);
  // Type 9 is passed, yet type 1 rows must come back, so diff 0 to 2 overrides the type. With 1002
  // recorded the list runs on to its nextStage 1003 and stops before 1004.
  for (const int32_t diff : {0, 1, 2}) {
    EXPECT_EQ(Ids(DataAPI::GetCharpterList(9, 1, diff)), (std::vector<int32_t>{1001, 1002, 1003})) << diff;
  }
  // From diff 3 on a single type 7 row is expected; 7 gives the same row as 6.
  const std::pair<int32_t, int32_t> deify[] = {{3, 7100}, {4, 7300}, {5, 7500}, {6, 7800}, {7, 7800}};
  for (const auto& [diff, id] : deify) {
    EXPECT_EQ(Ids(DataAPI::GetCharpterList(1, 1, diff)), (std::vector<int32_t>{id})) << diff;
  }
}

TEST_F(StageListTest, InstanceListFiltersByUnlockAndEntryLevel) {
  EXPECT_EQ(Ids(DataAPI::GetInstanceList(2, false)), (std::vector<int32_t>{2001, 2002, 2004}));
  EXPECT_EQ(Ids(DataAPI::GetInstanceList(2, true)), (std::vector<int32_t>{2004}));
  AddRecord(StageSvrData::EST_Adventure, 1003);
  EXPECT_EQ(Ids(DataAPI::GetInstanceList(2, true)), (std::vector<int32_t>{2001, 2004}));
  // A dungeon unlocked by another dungeon reads that dungeon kind's cleared list.
  AddRecord(StageSvrData::EST_DungeonCommon, 0)->listStageId = {2001};
  // Both ends of "30|50" are inside the range. The row's own level 20 is below all four values, so
  // only the entry range decides.
  for (const auto& [level, listed] : {std::pair{30, true}, {50, true}, {29, false}, {51, false}}) {
    user_->level = level;
    const std::vector<int32_t> ids = Ids(DataAPI::GetInstanceList(2, true));
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 2002) != ids.end(), listed) << level;
  }
}

TEST_F(StageListTest, StageUnlockTests) {
  EXPECT_TRUE(DataAPI::IsStageUnLock(1001));
  EXPECT_FALSE(DataAPI::IsStageUnLock(1002));
  EXPECT_FALSE(DataAPI::IsStageUnLock(9999));
  EXPECT_TRUE(DataAPI::IsNewAdventureStage(1003));
  AddRecord(StageSvrData::EST_Adventure, 1002);
  EXPECT_TRUE(DataAPI::IsStageUnLock(1002));
  EXPECT_TRUE(DataAPI::IsStageUnLock(1003));
  EXPECT_FALSE(DataAPI::IsStageUnLock(1004));
  EXPECT_TRUE(DataAPI::IsNewAdventureStage(1003));
  EXPECT_FALSE(DataAPI::IsNewAdventureStage(1002));
  // Same progress as two lines above; the deify level alone turns the answer to false.
  user_->deifylevel = 1;
  EXPECT_FALSE(DataAPI::IsNewAdventureStage(1003));
}

TEST_F(StageListTest, PracticeAndTowerLookups) {
  EXPECT_EQ(DataAPI::GetPracticeStage(2)->Id, 11002);
  EXPECT_EQ(DataAPI::GetPracticeStage(3), nullptr);

  AddStage({.id = 10001, .type = 5, .stage = 1});
  AddStage({.id = 10005, .type = 5, .stage = 5, .clearbonus = "100002|10"});
  AddStage({.id = 10010, .type = 5, .stage = 10, .clearbonus = "100002|20"});
  EXPECT_EQ(DataAPI::GetTowerNextPassReward(0)->Id, 10005);
  EXPECT_EQ(DataAPI::GetTowerNextPassReward(10005)->Id, 10010);
  // Past the last reward the last tower row is returned while it has a clearbonus. Once 10011
  // follows without one, the result is null.
  EXPECT_EQ(DataAPI::GetTowerNextPassReward(20000)->Id, 10010);
  AddStage({.id = 10011, .type = 5, .stage = 11});
  EXPECT_EQ(DataAPI::GetTowerNextPassReward(20000), nullptr);
}

}  // namespace

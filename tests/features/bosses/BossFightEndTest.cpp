/*
 * Feeds boss end pushes to BossFightEnd while a real battle window shows one fight or another.
 * LastResult tells whether that fight was ended: "none" means the push was ignored. Boss rows,
 * live boss records and the server clock are set up before a fight opens, and each test first
 * sends a push that does not match the fight and then one that does.
 */
#include "features/bosses/BossFightEnd.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/TimeManager.h"
#include "battle/screen/BattleScreenFixture.h"
#include "data/records/WildBossData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/GodSlainCsvData.h"
#include "data/tables/WorldBossCsvData.h"

namespace battlescreen {
namespace {

constexpr int32_t kBossLevel = 20;
constexpr int32_t kWildBossId = 3;

// The end pushes against the real battle window: each ends only the fight the
// window shows, and the speed is back to 1 whatever runs.
class BossFightEndTest : public BattleScreenTest {
 protected:
  // Fixes the server clock first, so that the world boss period, begun 600 seconds ago and ending
  // in 3600, is running. The table rows come before the records because the wild boss record keeps
  // the row it looks up.
  BossFightEndTest() {
    TimeManager::Instance()->SetServerNowTime(1700000000);
    AddRow<WorldBossCsvData>("20,8001,魔龙,boss/worldboss_idle,img,icon,1.6,2,1,20,"
                             "1|500000000;2|20;3|500;4|1000;5|0;6|0;7|0;8|0,,0");
    AddRow<GodSlainCsvData>("3,赤炎虎,boss/wild1_idle,i,s,1.3,2,30,1|5000000;2|20;3|500;4|1000;5|0;6|0;7|0;8|0,,0,"
                            "30|100,300,3600,,,,,,,,,");
    auto world = std::make_shared<WorldBossData>();
    // The world boss record is stored under a fixed key; its level is a separate field, which
    // selects the table row.
    world->Id = WorldBossData::kUpdatedKey;
    world->BossLv = kBossLevel;
    world->BossHp = 1000000;
    world->Live = true;
    world->startTime = 1700000000 - 600;
    world->endTime = 1700000000 + 3600;
    DataManager::AddOrUpdateSvrData(std::move(world));
    auto wild = std::make_shared<WildBossData>();
    wild->Id = kWildBossId;
    wild->godSlainCsvData = DataManager::Get<GodSlainCsvData>(RecordKey::Int(kWildBossId));
    wild->curHp = 4000000;
    wild->Live = true;
    DataManager::AddOrUpdateSvrData(std::move(wild));
  }
};

TEST_F(BossFightEndTest, TheWorldBossEndEndsOnlyAWorldBossFight) {
  ASSERT_NE(Open(Record(StageSvrData::kWildBossFight, kWildBossId)), nullptr);
  // Starts from double speed so that the reset is visible even though the wild boss fight is not
  // ended.
  engine::Time::SetTimeScale(2.0f);
  BossFightEnd::WorldBoss(true);
  EXPECT_EQ(LastResult(), "none");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  ASSERT_NE(Open(Record(StageSvrData::kWorldBossFight, kBossLevel)), nullptr);
  BossFightEnd::WorldBoss(true);
  EXPECT_EQ(LastResult(), "0,1");
}

TEST_F(BossFightEndTest, TheWildBossEndEndsOnlyTheFightAgainstThatBoss) {
  ASSERT_NE(Open(Record(StageSvrData::kWorldBossFight, kBossLevel)), nullptr);
  // The window is active: it decides, so no end event is due.
  EXPECT_TRUE(BossFightEnd::WildBoss(true, "100001|5", kWildBossId));
  EXPECT_EQ(LastResult(), "none");

  ASSERT_NE(Open(Record(StageSvrData::kWildBossFight, kWildBossId)), nullptr);
  engine::Time::SetTimeScale(2.0f);
  // The fight on screen is against boss 3 and the push names 4. It ends nothing, yet the speed is
  // reset and the call still returns true because a battle window is active.
  EXPECT_TRUE(BossFightEnd::WildBoss(true, "100001|5", kWildBossId + 1));
  EXPECT_EQ(LastResult(), "none");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(BossFightEnd::WildBoss(false, "100001|5", kWildBossId));
  // The text passed with the push comes through unchanged as the last part of the result.
  EXPECT_EQ(LastResult(), "81003,3,100001|5");
}

}  // namespace
}  // namespace battlescreen

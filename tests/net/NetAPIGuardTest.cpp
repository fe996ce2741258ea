/*
 * Checks when NetAPI holds a request back: adventure repeats above the bound, world boss reports
 * outside the fight's hours, stage starts with a full equipment bag, and entering the game without
 * a player. A test sets up the DataManager tables, calls the operation, and then looks at
 * sender_.sent for what went out or at log_, where sends, tips and popups stand in one order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BootServices.h"
#include "app/DateTime.h"
#include "data/DataHelper.h"
#include "data/DataManager.h"
#include "data/records/EquipSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/records/WorldBossData.h"
#include "data/tables/ConstantCsvData.h"
#include "data/tables/SysZhCNCsvData.h"
#include "net/NetAPI.h"
#include "net/NetAPITestSupport.h"
#include "support/StoreRows.h"

namespace {

using netapitest::NetAPIFixture;

class NetAPIGuardTest : public NetAPIFixture {};

// The bound is the largest VIP count, taken as at least 10, plus 10. Counts of 0, 30 and 12 give
// 30 + 10 = 40; 3 and 7 give 10 + 10 = 20, and so does a missing table. A call above the bound is
// dropped without a popup.
TEST_F(NetAPIGuardTest, AdventureRepeatsAreBoundByTheLargestVipCountPlusTen) {
  struct BoundCase {
    const char* name;
    std::optional<std::vector<int32_t>> vipRows;
    int32_t times;
    bool sent;
  };
  const std::vector<BoundCase> cases = {
      {"largest 30, at the bound", std::vector<int32_t>{0, 30, 12}, 40, true},
      {"largest 30, one above", std::vector<int32_t>{0, 30, 12}, 41, false},
      {"all below 10 count as 10", std::vector<int32_t>{3, 7}, 20, true},
      {"all below 10, one above", std::vector<int32_t>{3, 7}, 21, false},
      {"no VIP table", std::nullopt, 20, true},
      {"no VIP table, one above", std::nullopt, 21, false},
  };
  for (const BoundCase& bound : cases) {
    SCOPED_TRACE(bound.name);
    DataManager::RemoveTable<VipCsvData>();
    if (bound.vipRows) StoreVipRows(*bound.vipRows);
    sender_.sent.clear();
    NetAPI::BeginAdventure(10101, 1, bound.times);
    EXPECT_EQ(sender_.sent.size(), bound.sent ? 1u : 0u);
    EXPECT_TRUE(windows_.popups.empty());
  }
}

TEST_F(NetAPIGuardTest, AdventureBoundOfAnEmptyVipTableIsTwenty) {
  // Storing one row and removing it leaves a table that exists but is empty, which is a different
  // case from the missing table above.
  StoreVipRows({50});
  ASSERT_TRUE(DataManager::Remove<VipCsvData>(RecordKey::Int(0)));
  ASSERT_TRUE(DataManager::GetList<VipCsvData>().has_value());
  EXPECT_EQ(NetAPI::AdventureTimesLimit(), 20);
}

class WorldBossWindowTest : public NetAPIFixture {
 protected:
  // The fight runs from 20:00 to 20:30 on the server's day.
  static constexpr int64_t kStart = 1709640000;
  // The stamps are in seconds, so 1800 is the half hour. kStart is noon UTC, which makes 20:00 the
  // time on a clock eight hours ahead.
  static constexpr int64_t kEnd = kStart + 1800;

  static void StoreBoss(int32_t key, int64_t startTime, int64_t endTime) {
    auto boss = std::make_shared<WorldBossData>();
    boss->Id = key;
    boss->startTime = startTime;
    boss->endTime = endTime;
    DataManager::AddOrUpdateSvrData(boss);
  }

  // The clock is set before the call that reads it, and the list is cleared so that only this
  // report counts.
  bool ReportSentAt(int64_t stamp) {
    SetServerNow(DataHelper::TransTimeSpanToDateTime(stamp));
    sender_.sent.clear();
    NetAPI::WorldBossFight(500, false, 80);
    return sender_.sent.size() == 1;
  }
};

// The start belongs to the window and the end does not. The same time a day later is also refused,
// so the stamps do not repeat daily.
TEST_F(WorldBossWindowTest, ReportsGoOutOnlyBetweenStartAndEnd) {
  StoreBoss(WorldBossData::kUpdatedKey, kStart, kEnd);
  EXPECT_FALSE(ReportSentAt(kStart - 1));
  EXPECT_TRUE(ReportSentAt(kStart));
  EXPECT_TRUE(ReportSentAt(kEnd - 1));
  EXPECT_FALSE(ReportSentAt(kEnd));
  EXPECT_FALSE(ReportSentAt(kEnd + 86400));
}

// Stamps a thousand times larger must mean the same moments, while the clock is still set from
// seconds.
TEST_F(WorldBossWindowTest, MillisecondStampsBoundTheWindowToo) {
  StoreBoss(WorldBossData::kUpdatedKey, kStart * 1000, kEnd * 1000);
  EXPECT_FALSE(ReportSentAt(kStart - 1));
  EXPECT_TRUE(ReportSentAt(kStart));
  EXPECT_FALSE(ReportSentAt(kEnd));
}

TEST_F(WorldBossWindowTest, WithoutTheBossRecordReportsAlwaysGoOut) {
  EXPECT_TRUE(ReportSentAt(kStart - 1));
  // A panel record stored under its boss id is not the fight's record.
  StoreBoss(7, kStart, kEnd);
  EXPECT_TRUE(ReportSentAt(kEnd + 10));
}

// A bag of the given capacity holding that many loose pieces.
void FillEquipmentBag(int32_t capacity) {
  // Constant 16 holds the capacity, and the ids from 1 up to it fill the bag exactly.
  testsupport::AddRow<ConstantCsvData>("16,name," + std::to_string(capacity) + ",desc");
  for (int32_t id = 1; id <= capacity; ++id) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = id;
    DataManager::AddOrUpdateSvrData(piece);
  }
}

void EmptyEquipmentBag() {
  DataManager::RemoveTable<EquipSvrData>();
  DataManager::RemoveTable<ConstantCsvData>();
}

TEST_F(NetAPIGuardTest, FullEquipmentBagStopsEveryStageStartThatDropsEquipment) {
  testsupport::AddRow<SysZhCNCsvData>("10022,背包已满,背包已满,背包已满");
  const std::vector<std::pair<const char*, std::function<void()>>> starts = {
      {"BeginAbyss", [] { NetAPI::BeginAbyss(5001); }},
      {"SweepAbyss", [] { NetAPI::SweepAbyss(); }},
      {"BeginDungeon", [] { NetAPI::BeginDungeon(2001, 1); }},
      {"BeginDemon", [] { NetAPI::BeginDemon(9001); }},
      {"BeginSpread", [] { NetAPI::BeginSpread(4); }},
      {"BeginPractice", [] { NetAPI::BeginPractice(11001, 1); }},
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    FillEquipmentBag(3);
    log_.clear();
    start();
    // Comparing the whole log shows that the tip came and that nothing was sent, since a send
    // would add an entry of its own.
    EXPECT_EQ(log_, std::vector<std::string>{"tip 背包已满"});
    // The same call goes through once the bag is emptied, so it was the bag that stopped it.
    EmptyEquipmentBag();
    sender_.sent.clear();
    start();
    EXPECT_EQ(sender_.sent.size(), 1u);
  }
  DataManager::RemoveTable<SysZhCNCsvData>();
}

TEST_F(NetAPIGuardTest, AdventureAndTreasureStartsDoNotAskAboutTheBag) {
  FillEquipmentBag(3);
  NetAPI::BeginAdventure(10101, 1, 1);
  NetAPI::BeginTreasure(3);
  EXPECT_EQ(sender_.sent.size(), 2u);
  EXPECT_EQ(log_, (std::vector<std::string>{"send 451", "send 821"}));
  EmptyEquipmentBag();
}

TEST_F(NetAPIGuardTest, EnterGameClearsTheTapRecordsBeforeSending) {
  NetAPI::EnterGame(3);
  EXPECT_EQ(log_, (std::vector<std::string>{"resetClickData", "send 202"}));
}

TEST_F(NetAPIGuardTest, EnterGameWithoutPlayerShowsThePopupAndSendsNothing) {
  testsupport::AddRow<SysZhCNCsvData>("10002,请先登录,请先登录,请先登录");
  DataManager::RemoveTable<UserInfoData>();
  NetAPI::EnterGame(3);
  EXPECT_EQ(log_, (std::vector<std::string>{"resetClickData", "popup 请先登录"}));
  EXPECT_TRUE(sender_.sent.empty());
  DataManager::RemoveTable<SysZhCNCsvData>();
}

// With no services installed a tip or popup has nowhere to go, yet the full bag and the missing
// player must still stop the request. The list is not cleared between the calls, so the count
// stays at 1 after EnterGame.
TEST_F(NetAPIGuardTest, OperationsWithoutAWindowServiceStillSendAndNeverCrash) {
  const BootServices saved = BootServices::Current();
  BootServices::Install({});
  FillEquipmentBag(3);
  NetAPI::BeginDungeon(2001, 1);
  EXPECT_TRUE(sender_.sent.empty());
  EmptyEquipmentBag();
  NetAPI::BeginDungeon(2001, 1);
  EXPECT_EQ(sender_.sent.size(), 1u);
  DataManager::RemoveTable<UserInfoData>();
  NetAPI::EnterGame(3);
  EXPECT_EQ(sender_.sent.size(), 1u);
  // The checks above are EXPECTs, which do not leave the test, so the saved services are put back
  // even when one fails.
  BootServices::Install(saved);
}

}  // namespace

/*
 * Checks the DataHelper queries on small sets of table rows and server records that each test puts
 * into DataManager. The fixture adds an engine, needed before the server time can be set, and one
 * user record. That record stays shared with the store, so a test edits user_ between queries and
 * the next query sees the change. The card tests move the server time by hand, and the bag test
 * also records the tips that the query shows.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DateTime.h"
#include "app/TimeManager.h"
#include "data/DataHelper.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/SkinSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/stats/StatFixtures.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "support/RecordingWindowService.h"

namespace {

using namespace stat_fixtures;

class DataQueriesTest : public StatStoreTest {
 protected:
  void SetUp() override {
    StatStoreTest::SetUp();
    // The server clock lives on a manager singleton, which needs an engine.
    engine::EngineOptions options;
    // The engine keeps working with the fixture's own clock, passed by address, so the clock has
    // to live as long as the engine.
    options.clock = &clock_;
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    user_ = std::make_shared<UserInfoData>();
    user_->userId = 1;
    DataManager::AddOrUpdateSvrData(user_);
  }
  void TearDown() override {
    // Taken down in the reverse of SetUp: the engine first, then the store beneath it.
    engine_.reset();
    StatStoreTest::TearDown();
  }

  // Writes the server time straight into the manager, so the card tests depend on neither the wall
  // clock nor a running frame. Call it only after SetUp has built the engine.
  static void SetNow(int year, int month, int day, int hour, int minute, int second) {
    TimeManager::GetSingleton()->gameSeverTime = DateTime::Create(year, month, day, hour, minute, second);
  }

  // Declared before engine_ so that it is destroyed after it.
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<UserInfoData> user_;
};

TEST_F(DataQueriesTest, SystemOpensAtTheFirstRowNamingIt) {
  // The row of level 20 goes in first. System 7 therefore opens at 20, although the row of level
  // 10 names it too: the lowest level does not win.
  AddPlayer(20, "1|1", "7;8");
  AddPlayer(10, "1|1", "7");
  EXPECT_EQ(DataHelper::GetSystemOpenLevel(7), 20);
  EXPECT_EQ(DataHelper::GetSystemOpenLevel(8), 20);
  // No row names system 9. Its level of 0 means no restriction, so the level 19 player below has
  // it open.
  EXPECT_EQ(DataHelper::GetSystemOpenLevel(9), 0);
  user_->level = 19;
  EXPECT_FALSE(DataHelper::GetSystemOpenState(7));
  EXPECT_TRUE(DataHelper::GetSystemOpenState(9));
  user_->level = 20;
  EXPECT_TRUE(DataHelper::GetSystemOpenState(7));
}

TEST_F(DataQueriesTest, PetPositionsInTheTeams) {
  // No team record is stored yet. The answer is -1 because 0 is a real position, as pet 11 shows
  // below.
  EXPECT_EQ(DataHelper::GetPetFightPos(11), -1);
  auto team = std::make_shared<PetTeamData>();
  // The position is the map key. Pet 11 stands in both teams under different keys, and pet 12 only
  // in the adventure team, so a query that mixed up the two maps would fail.
  team->dicAdventureTeam = {{1, 12}, {3, 11}};
  team->dicFightTeam = {{0, 11}};
  DataManager::AddOrUpdateSvrData(team);
  EXPECT_EQ(DataHelper::GetPetAdventurePos(11), 3);
  EXPECT_EQ(DataHelper::GetPetFightPos(11), 0);
  EXPECT_EQ(DataHelper::GetPetFightPos(12), -1);
}

TEST_F(DataQueriesTest, EventByTypeAndLevel) {
  AddRandomEvent(1, 1, 10);
  AddRandomEvent(2, 2, 20);
  AddRandomEvent(3, 2, 10);
  EXPECT_EQ(DataHelper::GetEvent(2, 10)->Id, 3);
  // No row has level 0, yet the query finds row 2, the first one added for type 2. Level 0 thus
  // leaves the level open.
  EXPECT_EQ(DataHelper::GetEvent(2, 0)->Id, 2);
  EXPECT_EQ(DataHelper::GetEvent(3, 0), nullptr);
}

TEST_F(DataQueriesTest, GemListHoldsGemStacksWithACount) {
  const ItemCsvData* gem = AddItem(310001, 2);
  const ItemCsvData* potion = AddItem(100030, 1);
  int32_t id = 0;
  // Stacks 1 to 4 in this order. Stack 2 drops out as a potion and stack 3 for its count of 0,
  // which leaves 1 and 4.
  for (const auto& [row, count] : {std::pair{gem, 3}, {potion, 3}, {gem, 0}, {gem, 1}}) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = ++id;
    stack->ItemCsv = row;
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }
  std::vector<int32_t> ids;
  for (const ItemSvrData* stack : DataHelper::GetDiaList()) ids.push_back(stack->Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 4}));
}

TEST_F(DataQueriesTest, SkinRowsAndTheWardrobe) {
  // The arguments are row id, skin and level, so skin 3 has rows for levels 1 and 5 only.
  AddSkin(10, 3, 1);
  AddSkin(11, 3, 5);
  AddSkin(20, 1, 1);
  AddSkin(21, 1, 2);
  AddSkin(5, 7, 1);
  // Level 0 gives the same row as level 1. Level 2 lies between two existing levels and gives
  // null, not the nearest row.
  EXPECT_EQ(DataHelper::GetSkinLevelCsv(3, 0)->Id, 10);
  EXPECT_EQ(DataHelper::GetSkinLevelCsv(3, 1)->Id, 10);
  EXPECT_EQ(DataHelper::GetSkinLevelCsv(3, 5)->Id, 11);
  EXPECT_EQ(DataHelper::GetSkinLevelCsv(3, 2), nullptr);

  auto owned = std::make_shared<SkinSvrData>();
  owned->Id = 3;
  owned->SkinCsv = DataHelper::GetSkinLevelCsv(3, 5);
  DataManager::AddOrUpdateSvrData(owned);
  std::vector<int32_t> rows;
  for (const SkinCsvData* row : DataHelper::GetSkinShowList()) rows.push_back(row->Id);
  // One row for each skin: the owned skin 3 shows its current row 11, while skins 7 and 1, not
  // owned, show their level 1 rows 5 and 20.
  EXPECT_EQ(rows, (std::vector<int32_t>{5, 11, 20}));
}

TEST_F(DataQueriesTest, AlchemyCostRowFollowsTheAlchemyCount) {
  AddAlchemyCost(1, "100021|1");
  AddAlchemyCost(2, "100021|2");
  AddAlchemyCost(51, "100021|51");
  // The cases fit one row for every ten counts, count / 10 + 1, held at the last row 51: 9 gives
  // 1, 10 gives 2, 500 gives 51, and 90000 stays at 51.
  for (const auto& [count, row] : {std::pair{0, 1}, {9, 1}, {10, 2}, {500, 51}, {501, 51}, {90000, 51}}) {
    SCOPED_TRACE(count);
    user_->AlchemyCount = count;
    ASSERT_NE(DataHelper::GetAlchemy(7), nullptr);
    EXPECT_EQ(DataHelper::GetAlchemy(7)->Id, row);
  }
  // Count 30 leads to row 4, which was not added; there is no fallback to row 2.
  user_->AlchemyCount = 30;
  EXPECT_EQ(DataHelper::GetAlchemy(0), nullptr);
}

TEST_F(DataQueriesTest, AlchemyStateAndCost) {
  // Rank caps 100 and 150, cumulative 100 and 250.
  AddAlchemy(1, 1, 1, 60);
  // Rank 1 has two rows, whose caps of 60 and 40 add up to the 100 at which the rank is full.
  AddAlchemy(2, 2, 1, 40);
  AddAlchemy(3, 1, 2, 150);
  AddAlchemyCost(1, "100021|1;100001|1000");
  // Leaving rank 1 takes deify level 3. At a total of 100, level 3 therefore gets the advance cost
  // and level 2 gets none.
  AddAlchemyAdvance(1, 3, "100020|5");
  // State 1 means points can still be added, 2 that the rank is full and waits for its advance, 3
  // that the last rank is full. An empty cost means that no step can be paid for now.
  struct Case {
    int32_t total;
    int32_t alchemyLevel;
    int32_t deifylevel;
    int32_t state;
    std::optional<std::vector<std::vector<int32_t>>> cost;
  };
  const std::vector<std::vector<int32_t>> pointCost{{100021, 1}, {100001, 1000}};
  const std::vector<std::vector<int32_t>> advanceCost{{100020, 5}};
  const Case cases[] = {
      {0, 1, 0, 1, pointCost},
      {99, 1, 0, 1, pointCost},
      {100, 1, 3, 2, advanceCost},
      {100, 1, 2, 2, std::nullopt},  // the deify level is too low
      {100, 2, 0, 1, pointCost},     // the rank-1 advance is done
      {101, 2, 0, 1, pointCost},
      {250, 2, 9, 3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    // Splits the total over two entries without losing the odd point: 99 becomes 50 and 49. The
    // expected state depends on their sum, not on how the points are spread.
    user_->EditDicAlchemy() = {{1, c.total - c.total / 2}, {2, c.total / 2}};
    user_->alchemyLevel = c.alchemyLevel;
    user_->deifylevel = c.deifylevel;
    EXPECT_EQ(DataHelper::AlchemyUpState(), c.state);
    EXPECT_EQ(DataHelper::GetAlchemyCost(), c.cost);
  }
}

// The record carries nothing but its id, which is enough for a query that compares stored pieces
// with the ids placed in loadouts.
void AddPiece(int32_t id) {
  auto piece = std::make_shared<EquipSvrData>();
  piece->Id = id;
  DataManager::AddOrUpdateSvrData(piece);
}

TEST_F(DataQueriesTest, EquipBagIsFullAtItsCapacityOfLoosePieces) {
  // Row 16 holds the bag capacity, here also 16. The 15 loose pieces stay below it even though the
  // two placed ones bring the store to 17.
  AddConstant(16, "16");
  AddText(10022, "装备背包已满，请先清理");
  testsupport::RecordingWindowService windows;
  // The recorder is declared before the scope that installs it, so it outlives the installation.
  const testsupport::ScopedWindowService installed(windows);
  for (int32_t id = 1; id <= 15; ++id) AddPiece(id);
  // Placed pieces never count, whether their loadout is in use or not.
  auto inUse = std::make_shared<EquipTeamData>();
  inUse->Id = 1;
  inUse->isUse = true;
  inUse->dicEquipPos = {{1, 101}};
  auto spare = std::make_shared<EquipTeamData>();
  spare->Id = 2;
  spare->dicEquipPos = {{1, 102}};
  DataManager::AddOrUpdateSvrData(inUse);
  DataManager::AddOrUpdateSvrData(spare);
  AddPiece(101);
  AddPiece(102);
  EXPECT_FALSE(DataHelper::EquipFull());
  EXPECT_TRUE(windows.calls.empty());

  AddPiece(16);
  // The query has a side effect: when the bag is full it also shows text 10022 as a tip, while the
  // earlier negative answer recorded no call.
  EXPECT_TRUE(DataHelper::EquipFull());
  EXPECT_EQ(windows.calls, std::vector<std::string>{"tip 装备背包已满，请先清理"});
}

TEST_F(DataQueriesTest, EquipBagWithoutAReadableCapacityCountsAsNotFull) {
  // There is no capacity row at first, then one that is not a number. Neither is read as a
  // capacity of 0, which three pieces would already exceed.
  for (int32_t id = 1; id <= 3; ++id) AddPiece(id);
  EXPECT_FALSE(DataHelper::EquipFull());
  AddConstant(16, "many");
  EXPECT_FALSE(DataHelper::EquipFull());
}

TEST_F(DataQueriesTest, CardRunsThroughTheEndOfItsLastDay) {
  AddChargeCard(1001, 30);
  const ChargeCardCsvData* month = DataManager::Get<ChargeCardCsvData>(RecordKey::Int(1001));
  // The first time starts the card; the second is the last reward collection.
  user_->MonthCard = {DateTime::Create(2024, 3, 1, 10, 0, 0), DateTime::Create(2024, 3, 1, 10, 0, 0)};
  struct Case {
    int day;
    int hour, minute, second;
    bool runs;
    int32_t left;
  };
  // The start day counts as day 1 whatever its hour, so 30 days from 1 March end with 30 March and
  // the days left are 30 minus the day. The last day has 0 left and still runs; -1 follows at
  // midnight.
  const Case cases[] = {
      {1, 10, 0, 0, true, 29}, {1, 0, 0, 0, true, 29},   {15, 12, 0, 0, true, 15},
      {30, 23, 59, 59, true, 0}, {31, 0, 0, 0, false, -1}, {2, 0, 0, 0, true, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    SetNow(2024, 3, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(DataHelper::IsMonthCard(), c.runs);
    EXPECT_EQ(DataHelper::HasCardEnable(1001), c.runs);
    EXPECT_EQ(DataHelper::CardLeftDay(month), c.left);
  }
  // 10 April is day 41 of the card, and 30 - 41 = -11: the count goes on falling after the end.
  SetNow(2024, 4, 10, 12, 0, 0);
  EXPECT_EQ(DataHelper::CardLeftDay(month), -11);
  EXPECT_FALSE(DataHelper::IsYearCard());
  EXPECT_FALSE(DataHelper::HasCardEnable(1003));
}

TEST_F(DataQueriesTest, CardRewardWaitsUntilTheCalendarDateChanges) {
  AddChargeCard(1002, 365);
  user_->YearCard = {DateTime::Create(2024, 1, 1), DateTime::Create(2024, 3, 5, 15, 0, 0)};
  struct Case {
    int day;
    int hour;
    bool waiting;
  };
  // The reward was collected on 5 March at 15:00. It is back at midnight, nine hours later, so the
  // date decides and not a span of 24 hours.
  for (const auto& c : {Case{5, 16, false}, Case{5, 23, false}, Case{6, 0, true}, Case{6, 4, true}}) {
    SCOPED_TRACE(c.day * 100 + c.hour);
    SetNow(2024, 3, c.day, c.hour, 0, 0);
    EXPECT_EQ(DataHelper::IsHaveYearReward(), c.waiting);
    EXPECT_EQ(DataHelper::HasCardReward(1002), c.waiting);
    EXPECT_FALSE(DataHelper::IsHaveMonthReward());
    EXPECT_FALSE(DataHelper::HasCardReward(1001));
    EXPECT_FALSE(DataHelper::HasCardReward(7));
  }
  // An ended card has no reward waiting.
  SetNow(2025, 3, 6, 12, 0, 0);
  // Counted from 1 January 2024, a leap year, the 365 days end on 30 December.
  EXPECT_FALSE(DataHelper::IsHaveYearReward());
}

TEST_F(DataQueriesTest, CardsWithoutDataDoNotRun) {
  SetNow(2024, 3, 1, 12, 0, 0);
  EXPECT_FALSE(DataHelper::IsMonthCard());
  AddChargeCard(1001, 30);
  DataManager::RemoveTable<UserInfoData>();
  EXPECT_FALSE(DataHelper::IsMonthCard());
  // Without a user the result is 0, the same number as on a card's last running day. Only
  // IsMonthCard tells the two apart.
  EXPECT_EQ(DataHelper::CardLeftDay(DataManager::Get<ChargeCardCsvData>(RecordKey::Int(1001))), 0);
  EXPECT_EQ(DataHelper::CardLeftDay(nullptr), 0);
}

TEST_F(DataQueriesTest, ShowValueAbbreviatesTenThousandsAndHundredMillions) {
  AddText(1, "万");
  AddText(2, "亿");
  // Shortening starts at 100000, not at 10000, and cuts the remainder off: 123456 / 10000 gives
  // 12. Negative values stay written out.
  const std::pair<int64_t, std::string> cases[] = {
      {99999, "99999"},       {100000, "10万"},      {123456, "12万"},       {99999999, "9999万"},
      {100000000, "1亿"},     {-500000, "-500000"},  {250000000000, "2500亿"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(DataHelper::ShowValue(value), text) << value;
    // Runs the 32-bit overload too, leaving out 250000000000, which the cast would change.
    if (value >= INT32_MIN && value <= INT32_MAX) {
      EXPECT_EQ(DataHelper::ShowValue(static_cast<int32_t>(value)), text) << value;
    }
  }
}

}  // namespace

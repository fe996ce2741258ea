/*
 * Calls the pet rules directly, without a window, and compares their results with worked values.
 * The tests on list order use a fixture that fills the table store with three rows and owns the
 * pets it hands out. The others pass limits and level rows as plain arguments and need no store;
 * they form a suite of their own because GoogleTest does not allow TEST and TEST_F to share one
 * suite name.
 */
#include "features/pets/PetRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/PetCsvData.h"
#include "PetRecords.h"
#include "support/StoreRows.h"

namespace {

using testsupport::AddRow;

// The three rows differ only in their id, so an order between pets can come only from team
// position, quality, star, level or that id.
class PetRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is shared by the whole process, so rows left by an earlier test are dropped before
    // this one adds its own.
    DataManager::ReleaseStore();
    for (int32_t id : {300001, 300002, 300003}) {
      AddRow<PetCsvData>(std::to_string(id) + ",pet,res,icon,1,1|100,0,0,0,,0,0,0,0");
    }
  }
  void TearDown() override { DataManager::ReleaseStore(); }

  // The returned pointer stays valid while pets_ grows, because the vector moves the owning
  // pointers and not the pets themselves.
  const PetSvrData* Pet(int32_t id, int32_t csvId, int32_t quality, int32_t star, int32_t level) {
    pets_.push_back(pet_testing::MakePet(id, csvId, quality, star, level));
    return pets_.back().get();
  }
  static std::vector<int32_t> Ids(const std::vector<const PetSvrData*>& order) { return pet_testing::Ids(order); }

  std::vector<std::unique_ptr<PetSvrData>> pets_;
};

TEST_F(PetRulesTest, TeamsComeFirstByPositionThenTheRestDescending) {
  const std::vector<const PetSvrData*> pets{
      Pet(1, 300001, 1, 0, 1),  Pet(2, 300002, 1, 0, 1),  Pet(3, 300003, 1, 0, 1),
      Pet(4, 300001, 6, 5, 50),  // the strongest, in no team
      Pet(5, 300002, 3, 2, 10),  Pet(6, 300003, 3, 2, 10),  // equal but the table id
      Pet(7, 300001, 3, 2, 12),  Pet(8, 300001, 3, 3, 1),   Pet(9, 300001, 1, 0, 1),
  };
  PetTeamData team;
  // Inserted out of order: the window lists by position.
  team.dicFightTeam[2] = 3;
  team.dicFightTeam[0] = 2;
  // Neither the empty slot nor the unknown pet may leave a gap or an entry in the result.
  team.dicFightTeam[1] = 0;      // an empty slot
  team.dicFightTeam[3] = 4242;   // a pet no longer stored
  team.dicAdventureTeam[4] = 9;
  team.dicAdventureTeam[1] = 1;
  // Fight positions 0 and 2 give 2 and 3, then adventure positions 1 and 4 give 1 and 9. The rest
  // go by quality (4), star (8), level (7) and last the higher table id, 300003 before 300002 (6,
  // 5).
  EXPECT_EQ(Ids(PetRules::DisplayOrder(pets, &team)), (std::vector<int32_t>{2, 3, 1, 9, 4, 8, 7, 6, 5}));
  // Without a team record nothing is moved ahead, so the strongest pet leads.
  EXPECT_EQ(Ids(PetRules::DisplayOrder(pets, nullptr)).front(), 4);
}

TEST_F(PetRulesTest, ATeamPetWithoutItsRowIsNotListedFirst) {
  // Casting const away is allowed here because MakePet created the pet as a non-const object.
  auto* rowless = const_cast<PetSvrData*>(Pet(1, 300001, 1, 0, 1));
  rowless->PetCsv = nullptr;
  const std::vector<const PetSvrData*> pets{rowless, Pet(2, 300002, 2, 0, 1)};
  PetTeamData team;
  team.dicFightTeam[0] = 1;
  // Position 0 would put pet 1 first; without its row it falls behind pet 2, which has the higher
  // quality.
  EXPECT_EQ(Ids(PetRules::DisplayOrder(pets, &team)), (std::vector<int32_t>{2, 1}));
}

TEST(PetRules, CountIsNotCapped) {
  EXPECT_EQ(PetRules::CountText(0), "0/300");
  EXPECT_EQ(PetRules::CountText(301), "301/300");
}

// The first two flags are off at level 50 with star 5 and still on at 49 with 4. The third is off
// at quality 4 whatever the full growth, and at quality 6 it goes off once growth reaches 100,
// while 5 and 7 keep it at 100.
TEST(PetRules, DevelopButtonsByLevelStarQualityAndGrowth) {
  struct Case {
    int32_t quality, growth, level, star;
    PetRules::DevelopButtons shown;
  };
  // maxlevel 50, starmax 5
  const Case cases[] = {
      {4, 100, 1, 0, {true, true, false}},  {5, 100, 1, 0, {true, true, true}},
      {6, 99, 1, 0, {true, true, true}},    {6, 100, 1, 0, {true, true, false}},
      {7, 100, 1, 0, {true, true, true}},   {5, 1, 50, 5, {false, false, true}},
      {5, 1, 49, 4, {true, true, true}},
  };
  for (const Case& c : cases) {
    PetSvrData pet;
    pet.Quality = c.quality;
    pet.GrowthVal = c.growth;
    pet.Level = c.level;
    pet.Star = c.star;
    EXPECT_EQ(PetRules::ButtonsFor(pet, 50, 5), c.shown) << "quality " << c.quality << " growth " << c.growth
                                                         << " level " << c.level << " star " << c.star;
  }
}

// Earlier reasons win: the first call would also be refused for its second and third arguments,
// yet reports 10034. For those two, -1 means no objection while 0 already counts as one.
TEST(PetRules, FreeRefusalsInOrder) {
  EXPECT_EQ(PetRules::FreeRefusal(true, 1, 0), 10034);
  EXPECT_EQ(PetRules::FreeRefusal(false, 0, 0), 10100);
  EXPECT_EQ(PetRules::FreeRefusal(false, -1, 0), 10101);
  EXPECT_EQ(PetRules::FreeRefusal(false, -1, -1), std::nullopt);
}

// Experience needed to leave each level, so going from 5 to 8 takes 100 + 200 + 300 = 600. Levels
// below 5 and above 10 have no row on purpose.
const PetRules::LevelExp kRows{{5, 100}, {6, 200}, {7, 300}, {8, 400}, {9, 500}, {10, 600}};

// Below the level's need the line shows experience; once the need is met it shows levels instead.
// A gain of 150 at level 5 spends 100 and leaves 50, short of the 200 for level 6, hence "+1".
TEST(PetRules, LevelPreview) {
  struct Case {
    int32_t level, exp;
    int64_t gain;
    PetRules::ResultLine line;
  };
  const Case cases[] = {
      {5, 0, 50, {"经验：", "0/100", "+50"}},
      {5, 0, 99, {"经验：", "0/100", "+99"}},
      {5, 0, 100, {"等级：", "5/10", "+1"}},   // exactly the first level's need
      {5, 0, 150, {"等级：", "5/10", "+1"}},
      {5, 0, 300, {"等级：", "5/10", "+2"}},   // exactly the second as well
      {5, 0, 299, {"等级：", "5/10", "+1"}},
      {5, 0, 10000, {"等级：", "5/10", "+5"}}, // stops at maxlevel
      {10, 0, 10000, {"等级：", "10/10", "+1"}},
      {11, 0, 50, {"经验：", "0/0", ""}},     // no row: no increase
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PetRules::LevelPreview(kRows, 10, c.level, c.exp, c.gain), c.line)
        << "level " << c.level << " gain " << c.gain;
  }
}

TEST(PetRules, ItemsNeededAndTheFeedingBound) {
  // The third argument is the player's level, which is the target, and the fourth the pet's own.
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 8, 5, 30, 50), 12);  // ceil(570 / 50)
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 8, 5, 0, 50), 12);   // exactly 600 / 50
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 8, 5, 1, 50), 12);   // 599 / 50 rounds up
  // The target is 10 and not 20, so only the 500 of level 9 is missing: 500 / 50 = 10.
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 20, 9, 0, 50), 10);  // capped by maxlevel
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 5, 5, 0, 50), 0);    // at the player's level
  // Levels at the ends of 32 bits, as a server may send them: the rows alone count.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, kMin, 5, 0, 50), 0);
  // No row lies below 5, so both calls add up the same rows 5 to 7.
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 8, kMin, 0, 50),
            PetFeedRules::ItemsNeeded(kRows, 10, 8, 0, 0, 50));
  EXPECT_EQ(PetFeedRules::ItemsNeeded(kRows, 10, 8, 5, 0, 0), 0);     // an item without experience
  // The bound is the smaller of the two amounts, but at least 1.
  EXPECT_EQ(PetFeedRules::FeedBound(20, 12), 12);
  EXPECT_EQ(PetFeedRules::FeedBound(5, 12), 5);
  EXPECT_EQ(PetFeedRules::FeedBound(5, 0), 1);
}

TEST(PetRules, ExperienceItemsAreAboveTheFirstUpToTheLast) {
  EXPECT_FALSE(PetRules::IsExpItem(100178));
  EXPECT_TRUE(PetRules::IsExpItem(100179));
  EXPECT_TRUE(PetRules::IsExpItem(100182));
  EXPECT_FALSE(PetRules::IsExpItem(100183));
}

}  // namespace

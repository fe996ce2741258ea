/*
 * Checks the rules behind team selection, adventures and catching by calling them directly with
 * pets and team records built in memory. The fixture empties the table store, adds three pet rows
 * and keeps the created pets alive for the length of a test. Tests on candidates, exploration sums
 * and names need those rows; the ones on minutes and on stock texts work from plain values.
 */
#include "features/pets/PetTeamRules.h"

#include <gtest/gtest.h>

#include <memory>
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

// Pets of three rows whose exploration values are (5, 0, 0, 0), (0, 3, 1, 0)
// and all 0.
class PetTeamRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataManager::ReleaseStore();
    AddRow<PetCsvData>("300001,小火狐,res,icon,1,1|100,0,0,0,,5,0,0,0");
    AddRow<PetCsvData>("300002,灵猫,res,icon,1,1|100,0,0,0,,0,3,1,0");
    AddRow<PetCsvData>("300003,雷豹,res,icon,6,1|100,0,0,0,,0,0,0,0");
  }
  void TearDown() override { DataManager::ReleaseStore(); }

  // The defaults let a test that cares only about the table row name just the two ids.
  const PetSvrData* Pet(int32_t id, int32_t csvId, int32_t quality = 1, int32_t star = 0, int32_t level = 1) {
    pets_.push_back(pet_testing::MakePet(id, csvId, quality, star, level));
    return pets_.back().get();
  }
  static std::vector<int32_t> Ids(const std::vector<const PetSvrData*>& order) { return pet_testing::Ids(order); }

  std::vector<std::unique_ptr<PetSvrData>> pets_;
};

// Pets 4 and 5 drop out as team members. Pet 2 leads by quality, then those with star 3 go by
// level: 8, then 7 and 6 at level 7, then 3; pet 1 has only star 1. The tie goes to the lower
// table id, the reverse of the display order.
TEST_F(PetTeamRulesTest, CandidatesSitInNeitherTeamOnceEachInFightOrder) {
  const std::vector<const PetSvrData*> pets{
      Pet(1, 300001, 5, 1),       Pet(2, 300001, 6),          Pet(3, 300001, 5, 3),
      Pet(4, 300002, 6, 0, 9),    // fighting
      Pet(5, 300002, 6, 0, 9),    // adventuring
      Pet(6, 300002, 5, 3, 7),    Pet(7, 300001, 5, 3, 7),    // equal but the table id: ascending
      Pet(8, 300003, 5, 3, 8),
  };
  std::vector<const PetSvrData*> twice = pets;
  // The same pet is passed a second time, and the result must still list it once.
  twice.push_back(pets[0]);
  PetTeamData team;
  team.dicFightTeam[0] = 4;
  team.dicFightTeam[1] = 0;
  team.dicAdventureTeam[2] = 5;
  EXPECT_EQ(Ids(PetTeamRules::TeamCandidates(twice, &team)), (std::vector<int32_t>{2, 8, 7, 6, 3, 1}));
  EXPECT_EQ(Ids(PetTeamRules::TeamCandidates(pets, nullptr)).size(), pets.size()) << "no record excludes nothing";
}

TEST_F(PetTeamRulesTest, ExplorationSumsAddTheTeamsKnownPets) {
  const std::vector<const PetSvrData*> pets{Pet(1, 300001), Pet(2, 300002), Pet(3, 300003)};
  using Sums = PetTeamRules::ExploreSums;
  // The pairs map a position to a pet id: pet 1 adds (5, 0, 0, 0) and pet 2 adds (0, 3, 1, 0).
  EXPECT_EQ(PetTeamRules::SumExplore({{1, 1}, {3, 2}}, pets), (Sums{5, 3, 1, 0}));
  EXPECT_TRUE(PetTeamRules::CanAdventure(PetTeamRules::SumExplore({{1, 1}, {3, 2}}, pets)));
  // Id 0 at position 4 is an empty slot and adds nothing either.
  EXPECT_EQ(PetTeamRules::SumExplore({{1, 3}, {2, 4242}, {4, 0}}, pets), (Sums{0, 0, 0, 0}))
      << "a pet of no strength and one the store lacks";
  EXPECT_FALSE(PetTeamRules::CanAdventure(Sums{0, 0, 0, 0}));
  EXPECT_FALSE(PetTeamRules::CanAdventure(Sums{-1, 0, 0, 0}));
  // One positive sum is enough, whichever of the four it is.
  EXPECT_TRUE(PetTeamRules::CanAdventure(Sums{0, 0, 0, 1}));
}

// Part minutes are dropped, so 59 min 59 s counts as 59. The result stays between 0 and maxtime:
// 200 minutes become 120, and an end before the start gives 0.
TEST(PetTeamRules, AdventureMinutesAreWholeAndCapped) {
  const DateTime start = DateTime::Create(2026, 1, 1, 8, 0, 0);
  struct Case {
    double seconds;
    int32_t maxtime;
    int64_t minutes;
  };
  const Case cases[] = {
      {200 * 60, 120, 120}, {59 * 60 + 59, 120, 59}, {120 * 60, 120, 120}, {60, 120, 1},
      {59, 120, 0},         {-300, 120, 0},          {30 * 60, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PetTeamRules::AdventureMinutes(start, start.AddSeconds(c.seconds), c.maxtime), c.minutes)
        << c.seconds << " s, maxtime " << c.maxtime;
  }
}

TEST(PetTeamRules, CatchesLeftAndTheSoulStock) {
  PetTeamData team;
  team.CatchCount = 3;
  // The stored count is already what is left, so 3 comes back as 3 and not as 10 - 3. Without a
  // record the full allowance applies.
  EXPECT_EQ(PetTeamRules::CatchesLeft(&team, 10), 3);
  EXPECT_EQ(PetTeamRules::CatchesLeft(nullptr, 10), 10);
  // From ten thousand up the amount is shortened to whole units of 万, so 12000 reads 1万.
  EXPECT_EQ(PetTeamRules::SoulStockText(true, 12000), "<color=#4CFF51>1万</color>/1");
  EXPECT_EQ(PetTeamRules::SoulStockText(true, 7), "<color=#4CFF51>7</color>/1");
  EXPECT_EQ(PetTeamRules::SoulStockText(false, 0), "<color=#E93F48>0</color>/1");
  EXPECT_EQ(PetTeamRules::SoulStockText(true, 0), "<color=#E93F48>0</color>/1") << "an empty stack";
}

// The name comes from the table row and the colour from the pet's own quality: 6 gives red, 2
// gives green.
TEST_F(PetTeamRulesTest, TheCatchIsNamedInItsQualityColour) {
  EXPECT_EQ(PetTeamRules::CatchName(*Pet(1, 300003, 6)), "<color=#E93F48>雷豹</color>");
  EXPECT_EQ(PetTeamRules::CatchName(*Pet(2, 300001, 2)), "<color=#4CFF51>小火狐</color>");
}

}  // namespace

/*
 * Pins down the rules for using up pets in fusion and swallowing: which pets may serve as material
 * and in what order, what the result line shows, when a fusion is refused and what follows a
 * swallow. The rules get pets, rows and the team as arguments and are judged by what they return,
 * so no window is opened. The fixture owns the pets and hands them to Candidates as the stored
 * list.
 */
#include "features/pets/PetConsumeRules.h"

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
#include "data/tables/PetCultivateCsvData.h"
#include "data/tables/PetReconcileCsvData.h"
#include "PetRecords.h"
#include "support/StoreRows.h"

namespace {

using namespace PetConsumeRules;
using testsupport::AddRow;

class PetConsumeRulesTest : public ::testing::Test {
 protected:
  // Releases the store before the test as well as after it, so rows left by another test cannot be
  // found here.
  void SetUp() override {
    DataManager::ReleaseStore();
    for (int32_t id : {300001, 300002}) AddRow<PetCsvData>(std::to_string(id) + ",pet,res,icon,1,1|100,0,0,0,,0,0,0,0");
  }
  void TearDown() override { DataManager::ReleaseStore(); }

  // The fixture keeps ownership. The returned pointer stays valid while pets_ grows, because only
  // the unique_ptrs move, and so a test can hold a reference to the developed pet while it adds
  // others.
  PetSvrData* Pet(int32_t id, int32_t csvId, int32_t quality, int32_t star, int32_t level, bool locked = false) {
    auto pet = pet_testing::MakePet(id, csvId, quality, star, level);
    pet->isLock = locked;
    pets_.push_back(std::move(pet));
    return pets_.back().get();
  }
  // The developed pet is itself among the pets passed on, so Candidates has to leave it out. The
  // ids keep the order Candidates returned.
  std::vector<int32_t> CandidateIds(int32_t mode, const PetTeamData* team, const PetSvrData& developed) const {
    std::vector<const PetSvrData*> stored;
    for (const auto& pet : pets_) stored.push_back(pet.get());
    std::vector<int32_t> ids;
    for (const PetSvrData* pet : Candidates(mode, stored, team, developed)) ids.push_back(pet->Id);
    return ids;
  }

  std::vector<std::unique_ptr<PetSvrData>> pets_;
};

TEST_F(PetConsumeRulesTest, FusionTakesUnlockedPetsOfTheSameRowInNoTeamWeakestFirst) {
  const PetSvrData& developed = *Pet(1, 300001, 3, 1, 10);
  Pet(2, 300001, 3, 2, 1);         // 2 stars at level 1
  Pet(3, 300001, 3, 1, 30);        // 1 star at level 30: before it
  Pet(4, 300002, 1, 0, 1);         // another kind
  Pet(5, 300001, 1, 0, 1, true);   // locked
  Pet(6, 300001, 1, 0, 1);         // fighting
  Pet(7, 300001, 1, 0, 1);         // adventuring
  Pet(8, 300001, 9, 0, 1);         // quality is no key of fusion: by star and level it comes first
  PetTeamData team;
  team.dicFightTeam[0] = 6;
  team.dicAdventureTeam[1] = 7;
  // Pet 4 drops out by its kind, 5 by its lock, 6 and 7 by their teams. Stars then decide: 8 has
  // none, 3 has one and 2 has two, and the level 30 of pet 3 does not move it back.
  EXPECT_EQ(CandidateIds(kFusion, &team, developed), (std::vector<int32_t>{8, 3, 2}));
  // Pets 6, 7 and 8 tie on star and level and are expected in ascending id, which is also the
  // order they were stored in.
  EXPECT_EQ(CandidateIds(kFusion, nullptr, developed), (std::vector<int32_t>{6, 7, 8, 3, 2}))
      << "without a team record no pet sits in a team";
  EXPECT_TRUE(CandidateIds(5, &team, developed).empty()) << "the team modes pick their own pets";
}

TEST_F(PetConsumeRulesTest, SwallowTakesAnyOtherFreePetByQualityFirst) {
  const PetSvrData& developed = *Pet(1, 300001, 5, 0, 10);
  Pet(2, 300002, 5, 0, 1);        // fighting
  Pet(3, 300001, 2, 5, 50);
  Pet(4, 300002, 2, 5, 40);       // the lower level first
  Pet(5, 300002, 5, 0, 1, true);  // locked
  Pet(6, 300001, 2, 5, 40);       // equal to 4 but the lower row id
  Pet(7, 300002, 5, 0, 1);        // quality 5 after every quality 2 whatever the stars
  PetTeamData team;
  team.dicFightTeam[1] = 2;
  // The three pets of quality 2 come before pet 7. Their stars are equal, so level 40 goes before
  // 50, and between 4 and 6 the row id 300001 puts 6 ahead although it was stored later.
  EXPECT_EQ(CandidateIds(kSwallow, &team, developed), (std::vector<int32_t>{6, 4, 3, 7}));
}

TEST_F(PetConsumeRulesTest, ResultLinesShowWhatTheRowsPromise) {
  // The third column is the experience needed, and the number after the bar in the fourth is the
  // cost: 300 and 2 here.
  const auto* star2 = AddRow<PetReconcileCsvData>("2,2,300,100163|2,0.6");
  const auto* bare = AddRow<PetReconcileCsvData>("3,3,600,,0.85");
  PetSvrData& pet = *Pet(1, 300001, 5, 1, 10);
  pet.StarExp = 40;
  pet.GrowthVal = 40;
  EXPECT_EQ(FusionLine(pet, star2, true), (ResultLine{"40/300", "+1", 2}));
  EXPECT_EQ(FusionLine(pet, star2, false), (ResultLine{"40/300", "", 0}));
  EXPECT_EQ(FusionLine(pet, bare, true), (ResultLine{"40/600", "+1", 0})) << "a row without its cost";
  EXPECT_EQ(FusionLine(pet, nullptr, true), (ResultLine{"40/6", "+1", 0})) << "a missing row";

  // Gain 15 and cost 30 are read from the third and fourth columns. In the row below, a gain of 0
  // must give an empty text, not "+0", and a cost without a second number gives 0.
  const auto* quality3 = AddRow<PetCultivateCsvData>("3,3,15,100002|30,100179|3");
  const auto* none = AddRow<PetCultivateCsvData>("4,4,0,100002,100179|4");
  EXPECT_EQ(SwallowLine(pet, quality3, 100), (ResultLine{"40/100", "+15", 30}));
  EXPECT_EQ(SwallowLine(pet, none, 100), (ResultLine{"40/100", "", 0})) << "no gain, a cost list of one number";
  EXPECT_EQ(SwallowLine(pet, nullptr, 100), (ResultLine{"40/100", "", 0})) << "no material or no row";
}

TEST_F(PetConsumeRulesTest, RefusalsAndTheTipAfterASwallow) {
  // The arguments are whether a material is chosen, the pet's star and the highest star.
  EXPECT_EQ(FusionRefusal(false, 5, 5), kNoFusionPetText) << "no material comes first";
  EXPECT_EQ(FusionRefusal(true, 5, 5), kTopStarText);
  EXPECT_EQ(FusionRefusal(true, 4, 5), std::nullopt);

  struct Case {
    int32_t quality, growth, evolution;
    SwallowOutcome outcome;
  };
  // Growth before the swallow is 40 throughout, so 55 gives a gain of 15. Evolution 1 and 2 have
  // texts of their own without a gain, while 7 is treated like 0. Closing needs quality 6 together
  // with growth 100 and wins over evolution 1; growth 99 or quality 7 does not close.
  const Case cases[] = {
      {5, 55, 0, {false, kGrowthRaisedText, 15}},
      {5, 55, 1, {false, kEvolvedText, std::nullopt}},
      {5, 55, 2, {false, kGrowthFullText, std::nullopt}},
      {5, 55, 7, {false, kGrowthRaisedText, 15}},
      {6, 100, 1, {true, 0, std::nullopt}},
      {6, 99, 0, {false, kGrowthRaisedText, 59}},
      {7, 100, 0, {false, kGrowthRaisedText, 60}},
  };
  for (const Case& c : cases) {
    PetSvrData pet;
    pet.Quality = c.quality;
    pet.GrowthVal = c.growth;
    pet.Evolution = c.evolution;
    EXPECT_EQ(AfterSwallow(pet, 40), c.outcome) << "quality " << c.quality << " growth " << c.growth;
  }
  // Growths at the ends of 32 bits, as a server may send them: the gain is held.
  PetSvrData grown;
  grown.GrowthVal = std::numeric_limits<int32_t>::max();
  // The largest value minus the smallest is 2^32 - 1, so the gain stops at the upper limit; the
  // smallest minus 1 stops at the lower one. A plain 32-bit subtraction would overflow, which is
  // undefined for signed integers.
  EXPECT_EQ(AfterSwallow(grown, std::numeric_limits<int32_t>::min()).gained, std::numeric_limits<int32_t>::max());
  grown.GrowthVal = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(AfterSwallow(grown, 1).gained, std::numeric_limits<int32_t>::min());
}

}  // namespace

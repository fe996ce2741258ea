/*
 * Drives the pet requests of a role, from catching, teams and adventures to locking, freeing,
 * fusing, swallowing and feeding, and tests the growth arithmetic of a swallow without a server.
 * Tests prepare exact stocks, dice draws or pet values in the stored role, send a request, and
 * read the item and property updates before the reply. Helpers build the requests and read the
 * common answers. Many refusals are paired with a nearly equal request that succeeds, so that one
 * condition alone explains the refusal.
 */
#include <optional>
#include <string>
#include <vector>

#include "GameServerFixture.h"
#include "RolePets.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPet;
using testsupport::kCoin;
using testsupport::kPetFood;  // 500 experience a unit

// The game server's pet area, played by a bare client on the role's own pets.
class SandboxPetTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // An ASSERT that fails in the base SetUp ends that call and not this one, so the failure has
    // to be checked before Enter uses the connection.
    if (HasFatalFailure()) return;
    Enter();
  }

  // Sets the stack to this count instead of adding to it. The exact remainders the tests expect,
  // such as 5 gold left of 35, depend on that.
  void Give(int32_t csvId, int64_t count) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, [&](sandbox::Role& role) { role.items[csvId] = count; }));
  }
  // For requests answered by the reply alone. Where item or property updates come first, the tests
  // send by hand and read those before the reply.
  template <typename Reply, typename Request>
  std::optional<Reply> Ask(int32_t csId, int32_t scId, const Request& request) {
    probe_->Send(csId, request);
    return probe_->Expect<Reply>(scId);
  }
  std::optional<pb::SCPetFightTeam> FightTeam(std::vector<int32_t> ids) {
    // Fills the positions not given with 0, which means empty: {kFree, kFighter} becomes {kFree,
    // kFighter, 0, 0, 0}. It also keeps the indexing below in range for shorter lists.
    ids.resize(5);
    pb::CSPetFightTeam request;
    pb::PetFightPB* team = request.mutable_petfightteam();
    team->set_imainpos(ids[0]);
    team->set_ipos1(ids[1]);
    team->set_ipos2(ids[2]);
    team->set_ipos3(ids[3]);
    team->set_ipos4(ids[4]);
    return Ask<pb::SCPetFightTeam>(pb::CS_PET_FIGHT_TEAM, pb::SC_PET_FIGHT_TEAM, request);
  }
  // A request the server must refuse with the plain failure.
  template <typename Request>
  void Refused(int32_t csId, const Request& request) {
    probe_->Send(csId, request);
    ExpectPlainFailure();
  }
  // Operation 1 starts the adventure and 2 ends it.
  static pb::CSPetAdventure AdventureRequest(int32_t op) {
    pb::CSPetAdventure request;
    request.set_ioperator(op);
    return request;
  }
  static pb::CSPetFree FreeRequest(int32_t petId) {
    pb::CSPetFree request;
    request.set_ipetid(petId);
    return request;
  }
  // The first pet is kept and raised; the material is consumed when the fusion succeeds.
  static pb::CSPetFusion Fusion(int32_t petId, int32_t material) {
    pb::CSPetFusion request;
    request.set_ipetid(petId);
    request.set_ibepetid(material);
    return request;
  }
  static pb::CSPetSwallow Swallow(int32_t petId, int32_t material) {
    pb::CSPetSwallow request;
    request.set_ipetid(petId);
    request.set_ibepetid(material);
    return request;
  }
  // A new pet of the same kind as the pet, in no team; its id.
  int32_t Twin(int32_t petId) {
    // Kind and quality are taken from the pet as it is now, but not its star, level or growth. The
    // id stays 0 if the update does not run. EXPECT is used because the ASSERT macros cannot stand
    // in a function that returns a value.
    int32_t twin = 0;
    EXPECT_TRUE(server_->Roles().Update(kUserId, [&](sandbox::Role& role) {
      const pb::PetInfoPB& pet = role.pets.pets.at(petId);
      twin = sandbox::GivePet(role.pets, pet.icsvid(), pet.iquality()).id();
    }));
    return twin;
  }
  // A fusion the server takes, with the soul stones left after it.
  std::optional<pb::SCPetFusion> Fused(int32_t petId, int32_t material, std::optional<int64_t> stonesLeft = {}) {
    probe_->Send(pb::CS_PET_FUSION, Fusion(petId, material));
    // Each accepted fusion spends stones, so the stack update has to be read even when the caller
    // gives no count to compare.
    const auto stacks = ExpectStacks();
    if (stonesLeft) {
      // A stack that runs out is reported here as 0, although the role itself then no longer has
      // an entry for it.
      EXPECT_EQ(stacks.at(sandbox::kSoulItem), *stonesLeft);
    }
    const auto fused = probe_->Expect<pb::SCPetFusion>(pb::SC_PET_FUSION);
    if (fused) {
      EXPECT_EQ(fused->ibepetid(), material);
    }
    return fused;
  }
};

TEST_F(SandboxPetTest, ANewRoleHasAFighterAnAdventurerAndAFreePet) {
  const pb::PetPB& pets = detail_.pets();
  ASSERT_EQ(pets.pets_size(), 3);
  EXPECT_EQ(pets.pets(0).icsvid(), 300001);
  // Teams hold the pets' own ids, not the ids of their kinds.
  EXPECT_EQ(pets.petfightteam().imainpos(), kFighter);
  EXPECT_EQ(pets.petadventureinfo().ipos1(), kAdventurer);
  // A start time of 0 means that no adventure is running.
  EXPECT_EQ(pets.petadventureinfo().iadventurestarttime(), 0);
  EXPECT_EQ(pets.ishengyucatchcount(), testsupport::kDailyCatches);
}

// The sample catch events by their weights (100, 80, 50 and 60; with a soul
// stone 110, 80, 90 and 60): a pet of a quality drawn by the event's own
// weights, nothing, or items. Each catch spends one of the day's catches.
TEST_F(SandboxPetTest, ACatchBringsWhatTheDrawnEventGives) {
  // The drop is 0 for nothing, 1 for a pet and 2 for items; a pet of 0 means that the reply must
  // carry none.
  struct Case {
    const char* what;
    bool soul;
    // Handed to the role's dice in order: the first number picks the event by the summed weights,
    // the second the quality when the event brings a pet.
    std::vector<uint32_t> draws;
    int32_t event;
    int32_t drop;
    int32_t pet;
  };
  // Without a stone the events cover 0-99, 100-179, 180-229 and 230-289, so draws 99, 100 and 289
  // test the edges. With a stone they cover 0-109, 110-189, 190-279 and 280-339: draw 260 falls in
  // the third event, where without the stone it would fall in the fourth.
  const std::vector<Case> cases = {
      {"the first event, quality 1 of its weights", false, {0, 0, 0}, 1, 1, 300001},
      {"its last quality weight", false, {99, 99, 0}, 1, 1, 300003},
      {"the escape: nothing", false, {100}, 2, 0, 0},
      {"the items", false, {289}, 4, 2, 0},
      {"a soul stone widens the third event over the fourth", true, {260, 95, 0}, 3, 1, 300006},
  };
  // Counts down across all cases, since they share one role and its catches of the day.
  int32_t left = testsupport::kDailyCatches;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Setting 0 or 1 for each case keeps the stock independent of the case before, and makes 0 the
    // right remainder after a stone is used.
    Give(sandbox::kSoulItem, c.soul ? 1 : 0);
    ASSERT_TRUE(server_->Roles().Update(kUserId, [&](sandbox::Role& role) { role.dice.Fix(c.draws); }));
    pb::CSPetCatch request;
    request.set_isusejinhun(c.soul ? 1 : 0);
    probe_->Send(pb::CS_PET_CATCH, request);
    // A stack update comes when a stone is spent or items are gained. A pet or an escape without a
    // stone changes no stack, so waiting for an update there would fail.
    if (c.soul || c.drop == 2) {
      const auto stacks = ExpectStacks();
      if (c.soul) {
        EXPECT_EQ(stacks.at(sandbox::kSoulItem), 0) << "the soul stone goes";
      }
      if (c.drop == 2) {
        EXPECT_EQ(stacks.at(100179), 2);
        ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE)) << "coin too";
      }
    }
    const auto caught = probe_->Expect<pb::SCPetCatch>(pb::SC_PET_CATCH);
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->ieventid(), c.event);
    EXPECT_EQ(caught->iisdrop(), c.drop);
    // Tests that the field is present, since an unset message would otherwise read as a pet with
    // default values.
    EXPECT_EQ(caught->has_newpet(), c.pet != 0);
    if (c.pet != 0) {
      EXPECT_EQ(caught->newpet().icsvid(), c.pet);
    }
    EXPECT_EQ(caught->items_size(), c.drop == 2 ? 2 : 0);
    // Lowered before the comparison: the first catch must report one less than the daily count.
    // The escape costs a catch as well.
    EXPECT_EQ(caught->ishengyucount(), --left);
  }
  // Leaves one catch and draws 100, the escape, so the last catch brings no item updates to read
  // before its reply.
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.pets.catchesLeft = 1;
    role.dice.Fix({100});
  }));
  probe_->Send(pb::CS_PET_CATCH, pb::CSPetCatch());
  ASSERT_TRUE(probe_->Expect<pb::SCPetCatch>(pb::SC_PET_CATCH)) << "the day's last catch";
  probe_->Send(pb::CS_PET_CATCH, pb::CSPetCatch());
  ExpectTextCode(10097);
}

TEST_F(SandboxPetTest, TeamsNameOwnPetsOnceAndStayWhileTheAdventureRuns) {
  // The fighter moves from the main position to the first side position, so a pet already in the
  // team may change places.
  const auto set = FightTeam({kFree, kFighter});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->petfightteam().imainpos(), kFree);
  EXPECT_EQ(set->petfightteam().ipos1(), kFighter);
  // No position is set, so this clears the fight team. It also leaves kFree in neither team, which
  // the change of the adventure team at the end needs.
  probe_->Send(pb::CS_PET_FIGHT_TEAM, pb::CSPetFightTeam());
  EXPECT_TRUE(probe_->Expect<pb::SCPetFightTeam>(pb::SC_PET_FIGHT_TEAM)) << "an empty team is a team";
  // The first value repeats the pet in the main position; the second is the id of a pet the role
  // does not own.
  for (const int32_t second : {kFree, 99}) {
    pb::CSPetFightTeam request;
    request.mutable_petfightteam()->set_imainpos(kFree);
    request.mutable_petfightteam()->set_ipos1(second);
    Refused(pb::CS_PET_FIGHT_TEAM, request);
  }

  const auto started = Ask<pb::SCPetAdventure>(pb::CS_PET_ADVENTURE, pb::SC_PET_ADVENTURE, AdventureRequest(1));
  ASSERT_TRUE(started);
  EXPECT_GT(started->operatortime(), 0);
  Refused(pb::CS_PET_ADVENTURE, AdventureRequest(1));
  // Refused while the adventure runs and sent again unchanged after it has ended, where it is
  // accepted: the running adventure was the only obstacle.
  pb::CSPetAdventureTeam team;
  team.set_ipos1id(kFree);
  Refused(pb::CS_PET_ADVENTURE_TEAM, team);

  // Ending pays coin, so an item update and a property update come before the reply, and Ask would
  // not fit here.
  probe_->Send(pb::CS_PET_ADVENTURE, AdventureRequest(2));
  const auto coins = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->items(0).csvid(), kCoin);
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE)) << "coin is a property too";
  const auto ended = probe_->Expect<pb::SCPetAdventure>(pb::SC_PET_ADVENTURE);
  ASSERT_TRUE(ended);
  ASSERT_EQ(ended->items_size(), 1);
  EXPECT_EQ(ended->items(0).count(), 200) << "one adventurer";
  // The adventure has just ended, so there is none left to end.
  Refused(pb::CS_PET_ADVENTURE, AdventureRequest(2));
  const auto changed = Ask<pb::SCPetAdventureTeam>(pb::CS_PET_ADVENTURE_TEAM, pb::SC_PET_ADVENTURE_TEAM, team);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->ipos1id(), kFree);
}

TEST_F(SandboxPetTest, NoPetSitsInBothTeams) {
  // The fighter may be named, being in the fight team already; the adventurer in the second side
  // position is what gets the request refused.
  Refused(pb::CS_PET_FIGHT_TEAM, [] {
    pb::CSPetFightTeam request;
    request.mutable_petfightteam()->set_imainpos(kFighter);
    request.mutable_petfightteam()->set_ipos2(kAdventurer);
    return request;
  }());
  pb::CSPetAdventureTeam team;
  team.set_ipos3id(kFighter);
  Refused(pb::CS_PET_ADVENTURE_TEAM, team);
  // The request replaces the whole adventure team. Position 1 is left unset, so the adventurer
  // drops out and becomes free for the fight team below.
  team.set_ipos3id(kFree);
  ASSERT_TRUE((Ask<pb::SCPetAdventureTeam>(pb::CS_PET_ADVENTURE_TEAM, pb::SC_PET_ADVENTURE_TEAM, team)));
  const auto moved = FightTeam({kFighter, kAdventurer});
  ASSERT_TRUE(moved) << "the adventurer left its team above";
  EXPECT_EQ(moved->petfightteam().ipos1(), kAdventurer);
}

TEST_F(SandboxPetTest, OnlyAnUnlockedPetInNoTeamOfTheSameKindIsFreedOrFused) {
  const int32_t twin = Twin(kFighter);
  // Enough stones that none of the refusals below can be put down to a lack of them.
  Give(sandbox::kSoulItem, 5);
  // The fighter is in the fight team, which bars it from being freed.
  Refused(pb::CS_PET_FREE, FreeRequest(kFighter));
  // Operation 1 locks the pet and 2 unlocks it.
  pb::CSPetLock lock;
  lock.set_ioperator(1);
  lock.set_ipetid(twin);
  const auto locked = Ask<pb::SCPetLock>(pb::CS_PET_LOCK, pb::SC_PET_LOCK, lock);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->istate(), 1);
  Refused(pb::CS_PET_FUSION, Fusion(kFighter, twin));
  Refused(pb::CS_PET_FUSION, Fusion(kFighter, kFree));  // another kind
  lock.set_ioperator(2);
  ASSERT_TRUE(Ask<pb::SCPetLock>(pb::CS_PET_LOCK, pb::SC_PET_LOCK, lock));
  // The same pair that was refused under the lock now fuses, so the lock was the reason. The
  // fighter's place in a team bars it as material, not as the pet being raised.
  ASSERT_TRUE(Fused(kFighter, twin));
  Refused(pb::CS_PET_FREE, FreeRequest(twin));  // consumed by the fusion

  // Raised by swallowing from its kind's quality 3 to 5.
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) { role.pets.pets.at(kFree).set_iquality(5); }));
  probe_->Send(pb::CS_PET_FREE, FreeRequest(kFree));
  // The gift reaches the stacks first, so its update is read before the reply.
  const auto gift = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(gift);
  const auto freed = probe_->Expect<pb::SCPetFree>(pb::SC_PET_FREE);
  ASSERT_TRUE(freed);
  ASSERT_EQ(freed->items_size(), 1);
  EXPECT_EQ(freed->items(0).csvid(), 100179);
  EXPECT_EQ(freed->items(0).count(), 3) << "what freeing a pet of table quality 3 gives, as the window shows";
}

// A fusion pays the soul stones of the next star's row and gives one point
// of star experience; the star rises when the row's experience is reached
// (the sample rows: star 1 needs one point and one stone, star 2 two points
// and one stone, star 3 three points and two stones).
TEST_F(SandboxPetTest, AFusionPaysItsStarsSoulStonesAndGivesOnePointOfStarExperience) {
  // Exactly what three fusions cost: one stone by the row of star 1, then two at one stone each by
  // the row of star 2. The remainders are 2, 1 and 0.
  Give(sandbox::kSoulItem, 3);
  // Each fusion consumes its material, so every call needs a new twin.
  const auto first = Fused(kFighter, Twin(kFighter), 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->istart(), 1) << "the one point star 1 needs";
  // The experience starts over when the star rises; the next fusion counts from 0 towards star 2.
  EXPECT_EQ(first->istarexp(), 0);

  const auto second = Fused(kFighter, Twin(kFighter), 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->istart(), 1);
  EXPECT_EQ(second->istarexp(), 1) << "one of the two points star 2 needs";
  const auto risen = Fused(kFighter, Twin(kFighter), 0);
  ASSERT_TRUE(risen);
  EXPECT_EQ(risen->istart(), 2);
  EXPECT_EQ(risen->istarexp(), 0);

  // Star 3 costs two stones; none is left, so nothing happens.
  const int32_t twin = Twin(kFighter);
  probe_->Send(pb::CS_PET_FUSION, Fusion(kFighter, twin));
  ExpectTextCode(10089);
  const auto role = server_->Roles().Find(kUserId);
  ASSERT_TRUE(role);
  EXPECT_TRUE(role->pets.pets.contains(twin)) << "a refused fusion consumes nothing";
  // The role drops a stack that has run out instead of keeping it at 0.
  EXPECT_FALSE(role->items.contains(sandbox::kSoulItem));

  // The role still has no stones, yet the code differs from the one above: the limit of five stars
  // is checked before the cost.
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.pets.pets.at(kFighter).set_istar(5);
  }));
  probe_->Send(pb::CS_PET_FUSION, Fusion(kFighter, twin));
  ExpectTextCode(10092);
}

// What a new role holds is enough for a first star: its starting score buys
// the exchange's pet, a twin of its own third pet, and one of its starting
// soul stones pays the fusion that raises the star.
TEST_F(SandboxPetTest, ANewRoleRaisesAFirstStarWithItsStartingGoods) {
  // Pet ids of a new role start at 1 and the list at 0, hence the subtraction. The reference
  // points into the fixture's detail, so it must not be used after another Enter.
  const pb::PetInfoPB& own = detail_.pets().pets(kFree - 1);
  pb::CSItemExchange exchange;
  exchange.set_id(301);
  exchange.set_count(1);
  probe_->Send(pb::CS_ITEM_EXCHANGE, exchange);
  // The exchange answers with the stacks, the properties, the new pet and then the reply, and is
  // read in that order.
  ExpectStacks();
  ExpectProps();
  const auto bought = probe_->Expect<pb::SCPetAdd>(pb::SC_PET_ADD);
  ASSERT_TRUE(bought);
  ASSERT_EQ(bought->petinfo_size(), 1);
  EXPECT_EQ(bought->petinfo(0).icsvid(), own.icsvid()) << "a twin";
  ASSERT_TRUE(probe_->Expect<pb::SCItemExchange>(pb::SC_ITEM_EXCHANGE));

  // No stones are given in this test, so the fusion shows that the starting stock is enough. The
  // bought pet's id comes from the update, as the server assigns it.
  const auto fused = Fused(kFree, bought->petinfo(0).id());
  ASSERT_TRUE(fused);
  EXPECT_EQ(fused->istart(), 1);
}

// Growth, quality and the outcome code of a swallow, at the boundaries of
// the most growth (100) and the top quality (6).
TEST(SwallowOutcomeTest, GrowthBelowTheMostGrowsAtTheMostEvolvesAndAtTheTopStops) {
  using sandbox::SwallowOutcome;
  // The expected outcome lists quality, growth and code, in that order.
  struct Case {
    int32_t quality, growth, gained;
    SwallowOutcome expected;
  };
  // Reaching 100 is enough to evolve, and what goes past it carries over: 90 and 25 make 115, so
  // quality 5 becomes 6 with growth 15. At quality 6 the same sum is held at 100 and reported as
  // full. A gain of 0 still counts as grown.
  for (const Case& c : {Case {2, 40, 15, {2, 55, SwallowOutcome::kGrown}},
                        Case {1, 98, 1, {1, 99, SwallowOutcome::kGrown}},
                        Case {1, 99, 1, {2, 0, SwallowOutcome::kEvolved}},
                        Case {5, 90, 25, {6, 15, SwallowOutcome::kEvolved}},
                        Case {6, 90, 25, {6, 100, SwallowOutcome::kFull}},
                        Case {6, 99, 1, {6, 100, SwallowOutcome::kFull}},
                        Case {3, 10, 0, {3, 10, SwallowOutcome::kGrown}}}) {
    SCOPED_TRACE(std::to_string(c.quality) + "/" + std::to_string(c.growth) + "+" + std::to_string(c.gained));
    EXPECT_EQ(sandbox::Grow(c.quality, c.growth, c.gained, 100), c.expected);
  }
}

// A swallow pays the gold of the material's kind and adds its growth; a pet
// at the top quality and the most growth, or gold short, is refused with
// the text the player reads.
TEST_F(SandboxPetTest, ASwallowPaysItsGoldAndRaisesGrowthAndQuality) {
  // Pays for one swallow at 30 and leaves 5, too little for the next one.
  Give(100002, 35);
  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.pets.pets.at(kFighter).set_igrowthvalue(97);
  }));
  probe_->Send(pb::CS_PET_SWALLOW, Swallow(kFighter, kFree));
  EXPECT_EQ(ExpectStacks().at(100002), 5) << "the quality 3 row costs 30";
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE));
  const auto swallowed = probe_->Expect<pb::SCPetSwallow>(pb::SC_PET_SWALLOW);
  ASSERT_TRUE(swallowed);
  EXPECT_EQ(swallowed->iquality(), 2);
  // The sum is 112, so the quality rises by one and 12 is carried into it.
  EXPECT_EQ(swallowed->igrowthvaule(), 12) << "97 and the 15 of quality 3, past the most 100";
  EXPECT_EQ(swallowed->ievolution(), sandbox::SwallowOutcome::kEvolved);

  const int32_t cheap = Twin(kFighter);
  probe_->Send(pb::CS_PET_SWALLOW, Swallow(kFighter, cheap));
  ExpectTextCode(10029);

  ASSERT_TRUE(server_->Roles().Update(kUserId, [](sandbox::Role& role) {
    role.pets.pets.at(kFighter).set_iquality(6);
    role.pets.pets.at(kFighter).set_igrowthvalue(100);
  }));
  // The gold is still short for the same material, yet the answer is now the code for a fully
  // grown pet: that limit is checked before the price.
  probe_->Send(pb::CS_PET_SWALLOW, Swallow(kFighter, cheap));
  ExpectTextCode(10087);
}

TEST_F(SandboxPetTest, FeedingSpendsPetFoodAndLevelsByTheLevelTable) {
  // Two units at 500 make 1000 experience. Levels 2 and 3 take 100 and 400 of it, and the
  // remaining 500 is reported as progress within level 3.
  Give(kPetFood, 2);
  pb::CSPetUpgrade request;
  request.set_ipetid(kFighter);
  request.mutable_costs()->set_id(kPetFood);
  request.mutable_costs()->set_count(2);
  probe_->Send(pb::CS_PET_UPGRADE, request);
  ASSERT_TRUE(probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE));
  const auto fed = probe_->Expect<pb::SCPetUpgrade>(pb::SC_PET_UPGRADE);
  ASSERT_TRUE(fed);
  EXPECT_EQ(fed->ilv(), 3) << "1000 experience: 100 to level 2, 400 to level 3";
  EXPECT_EQ(fed->iexp(), 500);
  // The first feeding used up both units, so the same request can no longer be paid.
  Refused(pb::CS_PET_UPGRADE, request);
}

}  // namespace
}  // namespace e2e

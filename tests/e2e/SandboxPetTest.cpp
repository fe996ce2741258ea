#include <optional>
#include <vector>

#include "GameServerFixture.h"
#include "RolePets.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using namespace sandbox::StartingPet;
constexpr int32_t kCoin = 100001;
constexpr int32_t kPetFood = 100180;  // 500 experience a unit

// The game server's pet area, played by a bare client on the role's own pets.
class SandboxPetTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    if (HasFatalFailure()) return;
    Enter();
  }

  void Give(int32_t csvId, int64_t count) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, [&](sandbox::Role& role) { role.items[csvId] = count; }));
  }
  template <typename Reply, typename Request>
  std::optional<Reply> Ask(int32_t csId, int32_t scId, const Request& request) {
    probe_->Send(csId, request);
    return probe_->Expect<Reply>(scId);
  }
  std::optional<pb::SCPetFightTeam> FightTeam(std::vector<int32_t> ids) {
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
};

TEST_F(SandboxPetTest, ANewRoleHasAFighterAnAdventurerAndAFreePet) {
  const pb::PetPB& pets = detail_.pets();
  ASSERT_EQ(pets.pets_size(), 3);
  EXPECT_EQ(pets.pets(0).icsvid(), 300001);
  EXPECT_EQ(pets.petfightteam().imainpos(), kFighter);
  EXPECT_EQ(pets.petadventureinfo().ipos1(), kAdventurer);
  EXPECT_EQ(pets.petadventureinfo().iadventurestarttime(), 0);
  EXPECT_EQ(pets.ishengyucatchcount(), sandbox::RolePets::kDailyCatches);
}

TEST_F(SandboxPetTest, CatchesBringTheTableSPetsInTurnUntilTheDayIsUsedUp) {
  Give(sandbox::kSoulItem, 1);
  pb::CSPetCatch request;
  request.set_isusejinhun(1);
  probe_->Send(pb::CS_PET_CATCH, request);
  const auto spent = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(spent) << "the soul item goes first";
  EXPECT_EQ(spent->items(0).count(), 0);
  const auto first = probe_->Expect<pb::SCPetCatch>(pb::SC_PET_CATCH);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->iisdrop(), 1);
  EXPECT_EQ(first->newpet().id(), 4);
  EXPECT_EQ(first->newpet().icsvid(), 300001);
  EXPECT_EQ(first->ishengyucount(), 4);
  request.set_isusejinhun(0);
  for (int32_t left = 3; left >= 0; --left) {
    const auto caught = Ask<pb::SCPetCatch>(pb::CS_PET_CATCH, pb::SC_PET_CATCH, request);
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->ishengyucount(), left);
  }
  probe_->Send(pb::CS_PET_CATCH, request);
  ExpectPlainFailure();
}

TEST_F(SandboxPetTest, TeamsNameOwnPetsOnceAndStayWhileTheAdventureRuns) {
  const auto set = FightTeam({kFree, kFighter});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->petfightteam().imainpos(), kFree);
  EXPECT_EQ(set->petfightteam().ipos1(), kFighter);
  probe_->Send(pb::CS_PET_FIGHT_TEAM, pb::CSPetFightTeam());
  EXPECT_TRUE(probe_->Expect<pb::SCPetFightTeam>(pb::SC_PET_FIGHT_TEAM)) << "an empty team is a team";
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
  pb::CSPetAdventureTeam team;
  team.set_ipos1id(kFree);
  Refused(pb::CS_PET_ADVENTURE_TEAM, team);

  probe_->Send(pb::CS_PET_ADVENTURE, AdventureRequest(2));
  const auto coins = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->items(0).csvid(), kCoin);
  ASSERT_TRUE(probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE)) << "coin is a property too";
  const auto ended = probe_->Expect<pb::SCPetAdventure>(pb::SC_PET_ADVENTURE);
  ASSERT_TRUE(ended);
  ASSERT_EQ(ended->items_size(), 1);
  EXPECT_EQ(ended->items(0).count(), 200) << "one adventurer";
  Refused(pb::CS_PET_ADVENTURE, AdventureRequest(2));
  const auto changed = Ask<pb::SCPetAdventureTeam>(pb::CS_PET_ADVENTURE_TEAM, pb::SC_PET_ADVENTURE_TEAM, team);
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->ipos1id(), kFree);
}

TEST_F(SandboxPetTest, NoPetSitsInBothTeams) {
  Refused(pb::CS_PET_FIGHT_TEAM, [] {
    pb::CSPetFightTeam request;
    request.mutable_petfightteam()->set_imainpos(kFighter);
    request.mutable_petfightteam()->set_ipos2(kAdventurer);
    return request;
  }());
  pb::CSPetAdventureTeam team;
  team.set_ipos3id(kFighter);
  Refused(pb::CS_PET_ADVENTURE_TEAM, team);
  team.set_ipos3id(kFree);
  ASSERT_TRUE((Ask<pb::SCPetAdventureTeam>(pb::CS_PET_ADVENTURE_TEAM, pb::SC_PET_ADVENTURE_TEAM, team)));
  const auto moved = FightTeam({kFighter, kAdventurer});
  ASSERT_TRUE(moved) << "the adventurer left its team above";
  EXPECT_EQ(moved->petfightteam().ipos1(), kAdventurer);
}

TEST_F(SandboxPetTest, OnlyAnUnlockedPetInNoTeamIsFreedFusedOrSwallowed) {
  Refused(pb::CS_PET_FREE, FreeRequest(kFighter));
  pb::CSPetLock lock;
  lock.set_ioperator(1);
  lock.set_ipetid(kFree);
  const auto locked = Ask<pb::SCPetLock>(pb::CS_PET_LOCK, pb::SC_PET_LOCK, lock);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->istate(), 1);
  pb::CSPetFusion fusion;
  fusion.set_ipetid(kFighter);
  fusion.set_ibepetid(kFree);
  Refused(pb::CS_PET_FUSION, fusion);
  lock.set_ioperator(2);
  ASSERT_TRUE(Ask<pb::SCPetLock>(pb::CS_PET_LOCK, pb::SC_PET_LOCK, lock));

  const auto fused = Ask<pb::SCPetFusion>(pb::CS_PET_FUSION, pb::SC_PET_FUSION, fusion);
  ASSERT_TRUE(fused);
  EXPECT_EQ(fused->istart(), 1);
  EXPECT_EQ(fused->ibepetid(), kFree);
  Refused(pb::CS_PET_FREE, FreeRequest(kFree));  // consumed by the fusion

  ASSERT_TRUE(Ask<pb::SCPetCatch>(pb::CS_PET_CATCH, pb::SC_PET_CATCH, pb::CSPetCatch()));  // pet 4
  ASSERT_TRUE(Ask<pb::SCPetCatch>(pb::CS_PET_CATCH, pb::SC_PET_CATCH, pb::CSPetCatch()));  // pet 5
  pb::CSPetSwallow swallow;
  swallow.set_ipetid(kFighter);
  swallow.set_ibepetid(4);
  const auto swallowed = Ask<pb::SCPetSwallow>(pb::CS_PET_SWALLOW, pb::SC_PET_SWALLOW, swallow);
  ASSERT_TRUE(swallowed);
  EXPECT_EQ(swallowed->igrowthvaule(), 1 + 5) << "the growth a quality 1 pet gives";
  Refused(pb::CS_PET_SWALLOW, swallow);  // pet 4 is gone

  probe_->Send(pb::CS_PET_FREE, FreeRequest(5));
  const auto gift = probe_->Expect<pb::SCItemUpdate>(pb::SC_ITEM_UPDATE);
  ASSERT_TRUE(gift);
  const auto freed = probe_->Expect<pb::SCPetFree>(pb::SC_PET_FREE);
  ASSERT_TRUE(freed);
  ASSERT_EQ(freed->items_size(), 1);
  EXPECT_EQ(freed->items(0).csvid(), 100179) << "what freeing a quality 1 pet gives";
}

TEST_F(SandboxPetTest, FeedingSpendsPetFoodAndLevelsByTheLevelTable) {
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
  Refused(pb::CS_PET_UPGRADE, request);
}

}  // namespace
}  // namespace e2e

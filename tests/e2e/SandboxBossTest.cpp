/*
 * Fights the world boss and the wild bosses by protobuf messages, and edits the saved role between
 * requests to reach states that play would take long to bring about, such as a boss with little HP
 * left or tickets used up. For both kinds a fight panel opens the fight, turns report damage, and
 * the blow that fells the boss is answered first and followed by an end push. Most requests go
 * through Ask, which reads past other pushes and notes their ids in skipped_.
 */
#include <optional>
#include <string>
#include <vector>

#include "GameServerFixture.h"
#include "RoleBook.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/WildBoss.pb.h"
#include "proto/client/WorldBoss.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kGold;

// The game server's world boss and wild bosses, played by a bare client.
class SandboxBossTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // The ASSERTs of the base SetUp end only that function, and Enter() needs the connection it
    // sets up.
    if (HasFatalFailure()) return;
    Enter();
  }
  // Changes the role inside the running server, so the next request sees the new state. A failed
  // ASSERT here ends this helper only, not the test that called it.
  void Change(const std::function<void(sandbox::Role&)>& change) {
    ASSERT_TRUE(server_->Roles().Update(kUserId, change));
  }
  // The replies up to the one with the id, which is parsed; the ids of the
  // others are kept in skipped_.
  template <typename Reply>
  std::optional<Reply> Until(int32_t scId) {
    skipped_.clear();
    // Eight messages at most, so a reply that never comes among other pushes ends in nullopt
    // instead of an endless loop. The result is also nullopt when no message is left or the body
    // does not parse.
    for (int i = 0; i < 8; ++i) {
      const auto reply = probe_->Next();
      if (!reply) return std::nullopt;
      if (reply->id != scId) {
        skipped_.push_back(reply->id);
        continue;
      }
      Reply message;
      if (!message.ParseFromString(reply->body)) return std::nullopt;
      return message;
    }
    return std::nullopt;
  }
  // Since the wait goes through Until, skipped_ describes the latest request only and has to be
  // checked before the next one.
  template <typename Reply, typename Request>
  std::optional<Reply> Ask(int32_t csId, int32_t scId, const Request& request) {
    probe_->Send(csId, request);
    return Until<Reply>(scId);
  }
  std::optional<pb::SCWorldBossPanel> WorldPanel() {
    return Ask<pb::SCWorldBossPanel>(pb::CS_WORLD_BOSS_PANEL, pb::SC_WORLD_BOSS_PANEL, pb::CSWorldBossPanel());
  }
  std::optional<pb::SCWorldBossFight> WorldTurn(int32_t damage, bool heroDied) {
    pb::CSWorldBossFight turn;
    turn.set_damage(damage);
    turn.set_killed(heroDied);
    return Ask<pb::SCWorldBossFight>(pb::CS_WORLD_BOSS_FIGHT, pb::SC_WORLD_BOSS_FIGHT, turn);
  }
  // For the requests that need nothing but a boss id, or as a start to which the caller adds the
  // damage.
  template <typename Request>
  static Request ForBoss(int32_t id) {
    Request request;
    request.set_bossid(id);
    return request;
  }
  std::optional<pb::SCHumanTextCode> TextCode() {
    return probe_->Expect<pb::SCHumanTextCode>(pb::SC_HUMAN_TEXT_CODE);
  }
  // Tells a property sent as 0 from one that was not sent, which the value alone would not show.
  static bool Has(const pb::SCHumanDetailInfo& info, pb::EHumanPropLong type) {
    for (const auto& prop : info.longprops()) {
      if (prop.type() == type) return true;
    }
    return false;
  }

  std::vector<int32_t> skipped_;
};

TEST_F(SandboxBossTest, TheWorldBossOpensAtFullHpAndFallsToTheRoleSBlowsWithTheEndPush) {
  const auto panel = WorldPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->boospb().bossid(), 1);
  EXPECT_EQ(panel->boospb().bosslevel(), 20) << "the first row, whose fighter the fight shows at the same level";
  EXPECT_EQ(panel->boospb().bosscurrhp(), 30'000);
  EXPECT_EQ(panel->endtime() - panel->starttime(), sandbox::RoleBosses::kPeriodSeconds);
  EXPECT_EQ(panel->personalpb().rank(), -1);
  EXPECT_EQ(panel->rank_size(), 0);

  // With 150 HP two blows of 100 are enough: the first leaves 50, the second takes those and stops
  // at 0.
  Change([](sandbox::Role& role) { role.bosses.world.hp = 150; });
  ASSERT_TRUE(Ask<pb::SCWorldBossFightPanel>(pb::CS_WORLD_BOSS_FIGHT_PANEL, pb::SC_WORLD_BOSS_FIGHT_PANEL,
                                             pb::CSWorldBossFightPanel()));
  const auto first = WorldTurn(100, false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bosscurrhp(), 50);
  EXPECT_EQ(first->mydamage(), 100);
  ASSERT_EQ(first->rolls_size(), 1);
  const auto last = WorldTurn(100, false);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->bosscurrhp(), 0);
  const auto end = probe_->Expect<pb::SCWorldBossEnd>(pb::SC_WORLD_BOSS_END);
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->bosskilled());

  const auto after = WorldPanel();
  ASSERT_TRUE(after);
  // Ranks count from 0, so this is first place; -1 in the first panel meant no rank yet.
  EXPECT_EQ(after->personalpb().rank(), 0);
  // 100 + 50: the last blow counts only for the HP that was left, not for the 100 it reported.
  EXPECT_EQ(after->personalpb().damage(), 150);
  ASSERT_TRUE(after->has_final());
  EXPECT_EQ(after->rank_size(), 1);
  // A fallen boss cannot be fought again.
  probe_->Send(pb::CS_WORLD_BOSS_FIGHT_PANEL, pb::CSWorldBossFightPanel());
  ExpectPlainFailure();
}

TEST_F(SandboxBossTest, AFallenHeroWaitsOutTheCooldownOrPaysGoldToClearIt) {
  ASSERT_TRUE(WorldPanel());
  ASSERT_TRUE(Ask<pb::SCWorldBossFightPanel>(pb::CS_WORLD_BOSS_FIGHT_PANEL, pb::SC_WORLD_BOSS_FIGHT_PANEL,
                                             pb::CSWorldBossFightPanel()));
  // The flag says that the hero died, not the boss: 10 damage leaves the boss nearly all of its
  // HP.
  const auto turn = WorldTurn(10, true);
  ASSERT_TRUE(turn);
  EXPECT_TRUE(turn->killed());
  const auto panel = WorldPanel();
  ASSERT_TRUE(panel);
  // A point in time, not a duration; it is back to 0 once the cooldown is cleared.
  EXPECT_GT(panel->personalpb().killedcdtime(), panel->starttime());
  probe_->Send(pb::CS_WORLD_BOSS_FIGHT_PANEL, pb::CSWorldBossFightPanel());
  ExpectPlainFailure();

  // One gold short of the price of 30, so the request is answered by a text code and the cooldown
  // stays.
  Change([](sandbox::Role& role) { role.items[kGold] = 29; });
  probe_->Send(pb::CS_WORLD_BOSS_CLEAN_CD, pb::CSWorldBossCleanCd());
  const auto poor = TextCode();
  ASSERT_TRUE(poor);
  EXPECT_EQ(poor->id(), 10029);
  Change([](sandbox::Role& role) { role.items[kGold] = 30; });
  ASSERT_TRUE(
      Ask<pb::SCWorldBossCleanCd>(pb::CS_WORLD_BOSS_CLEAN_CD, pb::SC_WORLD_BOSS_CLEAN_CD, pb::CSWorldBossCleanCd()));
  // A stack spent to nothing is removed from the map, so the test looks for the missing key
  // instead of a 0.
  EXPECT_EQ(server_->Roles().Find(kUserId)->items.count(kGold), 0u) << "the 30 gold were spent";
  EXPECT_EQ(WorldPanel()->personalpb().killedcdtime(), 0);
}

// A role saved under tables that gave a boss more HP sees the boss at no
// more than its row's HP now (赤炎虎: 5,000).
TEST_F(SandboxBossTest, AWildBossIsNeverAboveItsRowsHp) {
  Change([](sandbox::Role& role) { role.bosses.wild[1].hp = 5'000'000; });
  const auto boss = Ask<pb::SCWildBossOne>(pb::CS_WILD_BOSS_ONE, pb::SC_WILD_BOSS_ONE, ForBoss<pb::CSWildBossOne>(1));
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->boss().bosscurrhp(), 5'000);
}

TEST_F(SandboxBossTest, WildBossesTakeATicketForANewBossFallWithTheirDropsAndRevive) {
  // Both counters are listed at entry, before any ticket has been used or bought.
  EXPECT_TRUE(Has(detail_, pb::WILD_BOSS_FINISH_NUM));
  EXPECT_TRUE(Has(detail_, pb::WILD_BOSS_BUY_NUM));
  const auto panel = Ask<pb::SCWildBossPanel>(pb::CS_WILD_BOSS_PANEL, pb::SC_WILD_BOSS_PANEL, pb::CSWildBossPanel());
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->boss_size(), 4);
  EXPECT_EQ(panel->boss(0).status(), 1);
  EXPECT_EQ(panel->fight_size(), 0);

  // Low enough for a single blow of 100 to fell the boss.
  Change([](sandbox::Role& role) { role.bosses.wild[1].hp = 70; });
  const auto held = server_->Roles().Find(kUserId)->items;
  // at() throws for a key that is missing, and a role may hold none of the drop yet.
  const int64_t dropsBefore = held.count(100020) ? held.at(100020) : 0;
  const auto begun = Ask<pb::SCWildBossAttackPanel>(pb::CS_WILD_BOSS_ATTACK_PANEL, pb::SC_WILD_BOSS_ATTACK_PANEL,
                                                    ForBoss<pb::CSWildBossAttackPanel>(1));
  ASSERT_TRUE(begun);
  // Exactly one push came before the reply. This has to be checked here, as the next Ask clears
  // the list.
  EXPECT_EQ(skipped_, (std::vector<int32_t>{pb::SC_HUMAN_PROP_LONG_UPDATE})) << "the ticket used";
  pb::CSWildBossAttack turn = ForBoss<pb::CSWildBossAttack>(1);
  turn.set_damage(100);
  const auto hit = Ask<pb::SCWildBossAttack>(pb::CS_WILD_BOSS_ATTACK, pb::SC_WILD_BOSS_ATTACK, turn);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->bosscurrhp(), 0);
  // The end push follows the reply to the blow, so it is waited for without sending anything.
  const auto end = Until<pb::SCWildBossEnd>(pb::SC_WILD_BOSS_END);
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->bosskilled());
  ASSERT_EQ(end->items_size(), 2);
  EXPECT_EQ(end->items(0).csvid(), 100020);
  // The drops are already in the saved role when the end push arrives.
  EXPECT_EQ(server_->Roles().Find(kUserId)->items.at(100020), dropsBefore + 1);

  const auto dead = Ask<pb::SCWildBossOne>(pb::CS_WILD_BOSS_ONE, pb::SC_WILD_BOSS_ONE, ForBoss<pb::CSWildBossOne>(1));
  ASSERT_TRUE(dead);
  EXPECT_EQ(dead->boss().status(), 0);
  EXPECT_GT(dead->boss().revivetime(), 0);
  probe_->Send(pb::CS_WILD_BOSS_ATTACK_PANEL, ForBoss<pb::CSWildBossAttackPanel>(1));
  ASSERT_EQ(TextCode()->id(), 1573);
  const auto history =
      Ask<pb::SCWildBossKilled>(pb::CS_WILD_BOSS_KILLED, pb::SC_WILD_BOSS_KILLED, ForBoss<pb::CSWildBossKilled>(1));
  ASSERT_TRUE(history);
  EXPECT_EQ(history->rank_size(), 1);
  const auto rank =
      Ask<pb::SCWildBossRank>(pb::CS_WILD_BOSS_RANK, pb::SC_WILD_BOSS_RANK, ForBoss<pb::CSWildBossRank>(1));
  ASSERT_TRUE(rank);
  ASSERT_EQ(rank->rank_size(), 1);
  // The score is the 70 HP the boss had left, not the 100 sent.
  EXPECT_EQ(rank->rank(0).score(), 70);

  // A time long past, so the boss is due to revive: the next look at it finds status 1 and the
  // full HP of its row.
  Change([](sandbox::Role& role) { role.bosses.wild[1].reviveTime = 1; });
  const auto revived =
      Ask<pb::SCWildBossOne>(pb::CS_WILD_BOSS_ONE, pb::SC_WILD_BOSS_ONE, ForBoss<pb::CSWildBossOne>(1));
  ASSERT_TRUE(revived);
  EXPECT_EQ(revived->boss().status(), 1);
  EXPECT_EQ(revived->boss().bosscurrhp(), 5'000);
}

TEST_F(SandboxBossTest, TicketsRunOutAndPurchasesStopAtTheLimit) {
  Change([](sandbox::Role& role) {
    // Three challenges use up what the role has without buying, so a new boss is refused until a
    // ticket is bought; 1000 - 20 = 980 gold remain after that.
    role.bosses.challengesUsed = 3;
    role.items[kGold] = 1000;
  });
  probe_->Send(pb::CS_WILD_BOSS_ATTACK_PANEL, ForBoss<pb::CSWildBossAttackPanel>(2));
  ASSERT_EQ(TextCode()->id(), 10027);
  ASSERT_TRUE(Ask<pb::SCWildBossBuy>(pb::CS_WILD_BOSS_BUY, pb::SC_WILD_BOSS_BUY, pb::CSWildBossBuy()));
  EXPECT_EQ(server_->Roles().Find(kUserId)->items.at(kGold), 980);
  ASSERT_TRUE(Ask<pb::SCWildBossAttackPanel>(pb::CS_WILD_BOSS_ATTACK_PANEL, pb::SC_WILD_BOSS_ATTACK_PANEL,
                                             ForBoss<pb::CSWildBossAttackPanel>(2)));
  // The bought ticket is used; a boss fought already needs none, another one does.
  ASSERT_TRUE(Ask<pb::SCWildBossAttackPanel>(pb::CS_WILD_BOSS_ATTACK_PANEL, pb::SC_WILD_BOSS_ATTACK_PANEL,
                                             ForBoss<pb::CSWildBossAttackPanel>(2)));
  probe_->Send(pb::CS_WILD_BOSS_ATTACK_PANEL, ForBoss<pb::CSWildBossAttackPanel>(3));
  ASSERT_EQ(TextCode()->id(), 10027);
  // With 980 gold left the price is no obstacle, so it is the 15 tickets already bought that stop
  // this purchase.
  Change([](sandbox::Role& role) { role.bosses.ticketsBought = 15; });
  probe_->Send(pb::CS_WILD_BOSS_BUY, pb::CSWildBossBuy());
  ASSERT_EQ(TextCode()->id(), 10036);
}

}  // namespace
}  // namespace e2e

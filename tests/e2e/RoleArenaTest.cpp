/*
 * Checks the arena rules of a role directly on the server's functions, with no client or
 * connection. Each case builds a fresh role on the ladder, bends it to the situation, calls one
 * function and looks at both the answer and the role. Refusals matter as much as successes: a
 * refused worship or purchase must leave a snapshot of the arena state and stacks unchanged, and a
 * refused challenge must use nothing up. Time is a fixed value passed in, so the day's counters do
 * not depend on the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardBatch.h"
#include "RoleArena.h"
#include "RoleBook.h"
#include "RoleStacks.h"
#include "SampleWorld.h"
#include "StackChanges.h"

namespace e2e {
namespace {

namespace pb = com::halcyon::protomsg;

constexpr int64_t kRoleArenaNow = 1'700'000'000;
// The same number as the coin item below, but the two never meet: this one names a role, the other
// a stack.
constexpr int64_t kRoleArenaId = 100001;
constexpr int32_t kRoleArenaGold = 100002;
constexpr int32_t kRoleArenaCoin = 100001;
constexpr int64_t kFirstRival = 900001;

// A role below the ten rivals, as a new role stands.
sandbox::Role RoleArenaRole() {
  // The id is set before Ensure, which is given the role to place it on the ladder; the cases
  // below look for the role there under this id.
  sandbox::Role role;
  role.roleId = kRoleArenaId;
  role.arena.Ensure(role, kRoleArenaNow);
  return role;
}

// What a refusal must leave as it was.
struct RoleArenaState {
  // The defaulted comparison takes in every member, so a failed check means at least one of them
  // moved.
  std::vector<int64_t> ladder;
  int32_t used, bought, worshipped, kingWorships;
  int64_t gold, coin;
  friend bool operator==(const RoleArenaState&, const RoleArenaState&) = default;
};
RoleArenaState RoleArenaStateOf(const sandbox::Role& role) {
  // The values are matched to the members by position. A member added at the end of the struct but
  // not here would be zero in both snapshots and its changes would go unnoticed.
  return {role.arena.ladder,     role.arena.used,
          role.arena.bought,     role.arena.worshipped,
          role.arena.kingWorships, sandbox::Held(role, kRoleArenaGold),
          sandbox::Held(role, kRoleArenaCoin)};
}

// The king is worshipped once a day, by another than himself, and gives his
// coins; any other worship is refused and changes nothing.
TEST(RoleArenaTest, TheKingIsWorshippedOnceADayByAnotherThanHimself) {
  struct Case {
    const char* name;
    bool worshippedToday;
    bool roleIsKing;
    int64_t kingNamed;
    bool taken;
  };
  // Each refused case breaks a single condition: the wrong king, a second worship on the day, or
  // the role worshipping itself.
  const Case cases[] = {
      {"the king, first today", false, false, kFirstRival, true},
      {"someone who is not the king", false, false, kFirstRival + 1, false},
      {"the king, again today", true, false, kFirstRival, false},
      {"the role itself as king", false, true, kRoleArenaId, false},
  };
  const sandbox::SampleWorld world;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    sandbox::Role role = RoleArenaRole();
    role.arena.worshipped = test.worshippedToday ? 1 : 0;
    // Beating the first rival puts the role at the top, so the king it names is the right one and
    // only the rule against worshipping oneself can refuse it.
    if (test.roleIsKing) role.arena.Win(kRoleArenaId, kFirstRival, kRoleArenaNow);
    // Taken after the case is set up, so the comparison covers only what WorshipKing does.
    const RoleArenaState before = RoleArenaStateOf(role);
    sandbox::RewardBatch rewards(world);
    const auto worship = sandbox::WorshipKing(role, world, test.kingNamed, kRoleArenaNow, rewards);
    ASSERT_EQ(static_cast<bool>(worship), test.taken) << worship.Error();
    if (!test.taken) {
      EXPECT_EQ(RoleArenaStateOf(role), before);
      continue;
    }
    // The setup gives the role no coins, so what it holds now is the king's gift alone.
    EXPECT_EQ(sandbox::Held(role, kRoleArenaCoin), 2000);
    EXPECT_EQ(role.arena.worshipped, 1);
    EXPECT_EQ(worship.Value().reply.king().num(), 1) << "the king counts the worship";
    ASSERT_EQ(worship.Value().worshipped.props_size(), 1);
    EXPECT_EQ(worship.Value().worshipped.props(0).type(), pb::ARENA_WORSHIP_NUM);
    // The update carries the day's new count, 1, matching the counter kept on the role.
    EXPECT_EQ(worship.Value().worshipped.props(0).value(), 1);
  }
}

// A challenge is bought for its price in gold, and only when the gold is
// held.
TEST(RoleArenaTest, AChallengeIsBoughtOnlyForItsWholePrice) {
  // One gold short and the exact price: the two sides of the limit, which show that holding just
  // enough is enough.
  for (const int64_t gold : {sandbox::kArenaChallengePrice - 1, sandbox::kArenaChallengePrice}) {
    SCOPED_TRACE(gold);
    sandbox::Role role = RoleArenaRole();
    role.items[kRoleArenaGold] = gold;
    const RoleArenaState before = RoleArenaStateOf(role);
    sandbox::StackChanges changes;
    const auto bought = sandbox::BuyArenaChallenge(role, kRoleArenaNow, changes);
    if (gold < sandbox::kArenaChallengePrice) {
      EXPECT_FALSE(bought);
      // The snapshot includes gold, so a refusal that still took the 99 percent it could get, or
      // counted a purchase, would fail here.
      EXPECT_EQ(RoleArenaStateOf(role), before);
      continue;
    }
    ASSERT_TRUE(bought) << bought.Error();
    EXPECT_EQ(sandbox::Held(role, kRoleArenaGold), 0);
    EXPECT_EQ(role.arena.bought, 1);
    // A bought challenge adds to the free ones: with none used and one bought, one more than the
    // free number is left.
    EXPECT_EQ(role.arena.FreeLeft(), sandbox::RoleArena::kFreeChallenges + 1);
    ASSERT_EQ(bought.Value().props_size(), 1);
    EXPECT_EQ(bought.Value().props(0).type(), pb::ARENA_BUY_NUM);
    EXPECT_EQ(bought.Value().props(0).value(), 1);
  }
}

// A challenge takes one of the day's and names an opponent still offered at
// the rank the list showed; otherwise its status says why and nothing is
// used. The new role, at rank 11, is offered ranks 8 to 10.
TEST(RoleArenaTest, AChallengeNeedsOneLeftAndAnOpponentStillOfferedAtItsRank) {
  struct Case {
    const char* name;
    int32_t used;
    int64_t opponent;
    int32_t rankShown;
    int32_t status;
  };
  // Rivals are numbered by rank from 900001, so 900010 stands at rank 10 and 900008 at rank 8. The
  // fourth case names a rival who is on offer but with rank 9, and so is refused for the rank
  // alone.
  const Case cases[] = {
      {"the nearest rival above", 0, 900010, 10, 0},
      {"the farthest one offered", 2, 900008, 8, 0},
      {"no challenge left", sandbox::RoleArena::kFreeChallenges, 900010, 10, sandbox::kNoChallengeLeft},
      {"a rank the ladder no longer has him at", 0, 900010, 9, sandbox::kOpponentBusy},
      {"a rival above those offered", 0, 900007, 7, sandbox::kOpponentBusy},
      {"the role itself", 0, kRoleArenaId, 11, sandbox::kOpponentBusy},
      {"nobody on the ladder", 0, 42, 0, sandbox::kOpponentBusy},
  };
  const sandbox::SampleWorld world;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    sandbox::Role role = RoleArenaRole();
    role.arena.used = test.used;
    pb::CSArenaFightBegin request;
    request.set_id(test.opponent);
    request.set_rank(test.rankShown);
    const sandbox::ArenaFightStart start = sandbox::BeginArenaFight(role, world, request, kRoleArenaNow);
    EXPECT_EQ(start.reply.status(), test.status);
    // The reply names the requested opponent even when the challenge is refused.
    EXPECT_EQ(start.reply.id(), test.opponent);
    if (test.status != 0) {
      EXPECT_EQ(role.arena.used, test.used);
      // No opponent may be remembered after a refusal, and no update of the used count is sent.
      EXPECT_FALSE(role.arena.opponent);
      EXPECT_FALSE(start.used);
      continue;
    }
    // One challenge is spent when the fight begins, not when it ends: the case that starts at 2
    // used stands at 3 here.
    EXPECT_EQ(role.arena.used, test.used + 1);
    EXPECT_EQ(role.arena.opponent, test.opponent);
    EXPECT_EQ(start.reply.offlinehumanmirror().id(), test.opponent);
    // Asserted, not just expected, because the optional is dereferenced next.
    ASSERT_TRUE(start.used);
    EXPECT_EQ(start.used->props(0).type(), pb::ARENA_NUM);
    EXPECT_EQ(start.used->props(0).value(), test.used + 1);
  }
}

}  // namespace
}  // namespace e2e

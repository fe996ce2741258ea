/*
 * Plays one arena fight from the rank list to the new place, as protobuf requests and replies on
 * the game server's connection. SetUp enters the game first, and each step then relies on the one
 * before: the opponent list gives the id to fight, the begin opens the fight and the end settles
 * it.
 */
#include <optional>
#include <set>

#include "GameServerFixture.h"
#include "RoleArena.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Rank.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

// The game server's arena, boards and details, played by a bare client: a
// new role starts below the ten rivals, beats the weakest and takes its
// place.
class SandboxArenaTest : public GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before entering.
    if (HasFatalFailure()) return;
    Enter();
  }
  template <typename Reply, typename Request>
  std::optional<Reply> Ask(int32_t csId, int32_t scId, const Request& request) {
    // Reads one reply only; the fight's begin is sent without Ask because a property update comes
    // ahead of its reply.
    probe_->Send(csId, request);
    return probe_->Expect<Reply>(scId);
  }
};

TEST_F(SandboxArenaTest, ABeatenOpponentsPlaceIsTakenAndOnlyABegunFightIsReported) {
  const auto ranks = Ask<pb::SCArenaRank>(pb::CS_ARENA_RANK, pb::SC_ARENA_RANK, pb::CSArenaRank());
  ASSERT_TRUE(ranks);
  ASSERT_EQ(ranks->ranklist_size(), 10);
  EXPECT_EQ(ranks->myrank(), 11) << "below the listed places";
  EXPECT_EQ(ranks->king().id(), sandbox::Rivals().front().roleId);

  const auto list = Ask<pb::SCArenaList>(pb::CS_ARENA_LIST, pb::SC_ARENA_LIST, pb::CSArenaList());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ranklist_size(), 3);
  EXPECT_EQ(list->ranklist(2).rank(), 10);
  // Side by side, the three opponents wear skins of their own.
  std::set<int32_t> skins;
  for (const auto& opponent : list->ranklist()) skins.insert(opponent.baseinfo().skinid());
  EXPECT_EQ(skins.size(), 3u);
  const int64_t weakest = list->ranklist(2).baseinfo().id();

  // This same message is sent twice: refused now, accepted once the fight has begun.
  pb::CSArenaFightEnd unbegun;
  unbegun.set_id(weakest);
  unbegun.set_result(true);
  probe_->Send(pb::CS_ARENA_FIGHT_END, unbegun);
  ExpectPlainFailure();

  pb::CSArenaFightBegin begin;
  begin.set_id(weakest);
  begin.set_rank(10);
  probe_->Send(pb::CS_ARENA_FIGHT_BEGIN, begin);
  const auto used = probe_->Expect<pb::SCHumanPropLongUpdate>(pb::SC_HUMAN_PROP_LONG_UPDATE);
  ASSERT_TRUE(used);
  EXPECT_EQ(used->props(0).type(), pb::ARENA_NUM);
  EXPECT_EQ(used->props(0).value(), 1);
  const auto begun = probe_->Expect<pb::SCArenaFightBegin>(pb::SC_ARENA_FIGHT_BEGIN);
  ASSERT_TRUE(begun);
  EXPECT_EQ(begun->status(), 0);
  EXPECT_EQ(begun->offlinehumanmirror().id(), weakest);

  const auto ended = Ask<pb::SCArenaFightEnd>(pb::CS_ARENA_FIGHT_END, pb::SC_ARENA_FIGHT_END, unbegun);
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->myrank(), 10);
  // The opponents are the three places just above the role: 8 to 10 from place 11, so 7 to 9 from
  // place 10.
  EXPECT_EQ(ended->ranklist(0).rank(), 7);
}

}  // namespace
}  // namespace e2e

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Result.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/HumanProp.pb.h"
#include "proto/client/Rank.pb.h"

namespace sandbox {

class RewardBatch;
class SampleWorld;
class StackChanges;
struct Role;

// One of the local world's other players: a fixed rival on every role's
// arena ladder and leaderboards. Immutable.
struct Rival {
  int64_t roleId = 0;
  const char* name = "";
  int32_t level = 1;
  int32_t vipLevel = 0;
  int32_t deifyLevel = 0;
  int32_t arenaScore = 0;
  int32_t towerLayer = 0;
  int32_t achievementPoints = 0;
  // Index into the world's skins and into its pets; -1: no pet.
  int32_t skinIndex = 0;
  int32_t petIndex = -1;
  // Whether the rival wears the world's sample piece.
  bool equipped = false;
};

// The rivals, strongest first: their order is the ladder a new role starts
// below.
[[nodiscard]] const std::vector<Rival>& Rivals();
[[nodiscard]] const Rival* FindRival(int64_t roleId);

// A role's arena on the local game server: the ladder of role ids by rank
// (the role's own among the rivals), the day's challenges used and bought,
// the worship and the fight begun and not yet reported. Kept in the role;
// the game server's thread only.
struct RoleArena {
  // The rank list shows this many places.
  static constexpr size_t kListed = 10;
  static constexpr int32_t kChallengers = 3;
  static constexpr int32_t kFreeChallenges = 3;

  // Role ids, rank 1 first; empty until the role first asks.
  std::vector<int64_t> ladder;
  int32_t used = 0;
  int32_t bought = 0;
  int32_t worshipped = 0;
  // The king's worships and the time he took the throne.
  int32_t kingWorships = 0;
  int64_t kingSince = 0;
  std::optional<int64_t> opponent;

  // The ladder for a role that has none: the rivals, then the role.
  void Ensure(const Role& role, int64_t now);
  // 1-based; 0 when not on the ladder.
  [[nodiscard]] int32_t RankOf(int64_t roleId) const;
  [[nodiscard]] int32_t FreeLeft() const { return bought - used + kFreeChallenges; }
  // The places just above the role (below it for the king).
  [[nodiscard]] std::vector<int32_t> ChallengerRanks(int64_t roleId) const;
  // The role takes the opponent's place when it lay above; the opponent and
  // those between move one down.
  void Win(int64_t roleId, int64_t opponentId, int64_t now);

  friend bool operator==(const RoleArena&, const RoleArena&) = default;
};

// The entry of a ladder place as the arena lists it.
[[nodiscard]] com::halcyon::protomsg::ArenaPB ArenaEntry(const Role& role, const SampleWorld& world, int64_t roleId,
                                                         int32_t rank);
// A player's details as the client draws them: the role itself or a rival;
// nothing for a role id of neither.
[[nodiscard]] std::optional<com::halcyon::protomsg::OfflineHumanMirror> Mirror(const Role& role,
                                                                                const SampleWorld& world,
                                                                                int64_t roleId);
// A leaderboard of type 0 (level), 1 (tower) or 2 (achievement points): the
// rivals and the role, best first; the role is left out where it has
// nothing to show. myRank is the role's 0-based place, -1 when not listed.
[[nodiscard]] com::halcyon::protomsg::SCRankHuman Leaderboard(const Role& role, const SampleWorld& world,
                                                              int32_t type);

// The arena's requests as changes of the role. Each first makes the ladder
// of a role that has none, then is checked whole before anything else
// changes, so a refused request leaves the arena as it was. Pure over the
// role and the sample world; the game server's thread (inside
// RoleBook::Update).

// The first kListed places, the role's rank and the king.
[[nodiscard]] com::halcyon::protomsg::SCArenaRank ArenaRanks(Role& role, const SampleWorld& world, int64_t now);
// The places the role may challenge and its rank.
[[nodiscard]] com::halcyon::protomsg::SCArenaList ArenaChallengers(Role& role, const SampleWorld& world, int64_t now);
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCArenaHumanDetail> ArenaDetail(Role& role,
                                                                                     const SampleWorld& world,
                                                                                     int64_t roleId, int64_t now);

// A challenge's answer, and the challenges used when one was taken.
struct ArenaFightStart {
  com::halcyon::protomsg::SCArenaFightBegin reply;
  std::optional<com::halcyon::protomsg::SCHumanPropLongUpdate> used;
};
// A challenge takes a free one of the day and an opponent still offered at
// the rank the list showed; otherwise the reply's status says why
// (kNoChallengeLeft, kOpponentBusy: the ladder moved and the client asks
// again).
inline constexpr int32_t kOpponentBusy = 1;
inline constexpr int32_t kNoChallengeLeft = 2;
[[nodiscard]] ArenaFightStart BeginArenaFight(Role& role, const SampleWorld& world,
                                              const com::halcyon::protomsg::CSArenaFightBegin& request, int64_t now);
// Only the opponent of the challenge begun is reported; a win takes its
// place. The reply lists the challengers anew.
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCArenaFightEnd> EndArenaFight(
    Role& role, const SampleWorld& world, const com::halcyon::protomsg::CSArenaFightEnd& request, int64_t now);
// One more challenge for kArenaChallengePrice gold; the challenges bought.
inline constexpr int64_t kArenaChallengePrice = 10;
[[nodiscard]] platform::Result<com::halcyon::protomsg::SCHumanPropLongUpdate> BuyArenaChallenge(
    Role& role, int64_t now, StackChanges& changes);

// A worship's reply and the worships used, sent before it.
struct ArenaWorship {
  com::halcyon::protomsg::SCArenaWorship reply;
  com::halcyon::protomsg::SCHumanPropLongUpdate worshipped;
};
// The king, once a day, by another than the king himself; it gives 2000
// coins.
[[nodiscard]] platform::Result<ArenaWorship> WorshipKing(Role& role, const SampleWorld& world, int64_t kingId,
                                                         int64_t now, RewardBatch& rewards);

}  // namespace sandbox

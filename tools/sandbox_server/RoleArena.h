#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "proto/client/Arena.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Rank.pb.h"

namespace sandbox {

class SampleWorld;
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

}  // namespace sandbox

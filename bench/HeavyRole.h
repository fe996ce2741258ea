#pragma once

#include <cstdint>
#include <filesystem>

#include "RoleBook.h"
#include "SampleWorld.h"
#include "proto/client/Rank.pb.h"

namespace bench {

// What a long-played role holds, for the benchmarks that open every window:
// thousands of mails, the most pets a player may hold, a stack of every
// item, a thousand pieces of equipment, and leaderboards a thousand entries
// long. Built from the sample tables, so every id names a row the client
// knows.
struct HeavyRoleSize {
  static constexpr int kMails = 3003;
  static constexpr int kPieces = 1000;
  static constexpr int kRankEntries = 1011;
};

// The role of an account that has played for long: named (so entering the
// game goes straight to the main screen), level 60, and everything above.
[[nodiscard]] sandbox::Role HeavyRole(const sandbox::SampleWorld& world, const std::filesystem::path& rawFolder,
                                      int32_t userId, int64_t now);

// A leaderboard of the type (0 level, 1 tower, 2 achievement points) as long
// as HeavyRoleSize::kRankEntries, the role among them.
[[nodiscard]] com::halcyon::protomsg::SCRankHuman LongLeaderboard(const sandbox::Role& role,
                                                                  const sandbox::SampleWorld& world, int32_t type);

}  // namespace bench

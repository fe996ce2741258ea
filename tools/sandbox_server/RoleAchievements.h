#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "SampleWorld.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/Title.pb.h"

namespace sandbox {

class GameConnection;
struct Role;

// A role's achievements and collection on the local game server. An
// achievement's progress is read from the role's real state by its goal
// kind (5 the level, 6 the pets held, 7 the titles owned); one that reaches
// its goal is finished once, at that time, and stays so, and one without a
// reward is taken at once, since there is nothing to claim. Titles in a
// claimed reward are given to the role. Kept in the role; the game server's
// thread only.
struct RoleAchievements {
  static constexpr int32_t kAchievementTask = 3;
  static constexpr int32_t kLevelGoal = 5;
  static constexpr int32_t kPetsGoal = 6;
  static constexpr int32_t kTitlesGoal = 7;

  // Achievement id -> when it reached its goal, in server seconds.
  std::map<int32_t, int64_t> finishedAt;
};

[[nodiscard]] int32_t AchievementProgress(const QuestFacts& quest, const Role& role);
// Finishes the achievements that reached their goal since the last look and
// returns them as the quest update shows them.
std::vector<com::halcyon::protomsg::QuestPB> SettleAchievements(const SampleWorld& world, Role& role, int64_t now);
// Every achievement with its progress, status and finish time, and the
// collection: the pieces taken from mail, the pets held and the red ones.
void AddAchievementsTo(com::halcyon::protomsg::SCHumanDetailInfo& info, const SampleWorld& world, const Role& role);
// Gives the titles among the reward groups the role does not own yet and
// returns them as the title update shows them.
std::vector<com::halcyon::protomsg::TitlePB> GrantTitles(Role& role, const RewardGroups& groups, int64_t now);

// Sends the titles gained and the achievements reached, before the claim's
// reply, so the reply's redraw shows them.
void SendAchievementNews(GameConnection& connection, const std::vector<com::halcyon::protomsg::TitlePB>& titles,
                         const std::vector<com::halcyon::protomsg::QuestPB>& reached);

}  // namespace sandbox

/*
 * Derives achievement progress from the role on demand instead of counting it, and stores only the
 * finish time and the status. SettleAchievements turns reached goals into those stored facts, and
 * Shown reads them back both for the news and for the full list in AddAchievementsTo. GrantTitles
 * can itself raise the titles goal, so achievements must be settled after it for a new title to
 * count at once.
 */
#include "RoleAchievements.h"

#include "GameConnection.h"
#include "RoleBook.h"
#include "proto/client/MessageType.pb.h"

namespace pb = com::halcyon::protomsg;

namespace sandbox {
namespace {

constexpr int32_t kFirstTitle = 500001;
constexpr int32_t kLastTitle = 599999;
constexpr int32_t kRedQuality = 6;

// An achievement without a stored status is shown as in progress, and the finish time is left
// unset until there is one.
pb::QuestPB Shown(int32_t id, const QuestFacts& quest, const Role& role) {
  pb::QuestPB shown;
  shown.set_id(id);
  shown.set_progress(AchievementProgress(quest, role));
  const auto status = role.questStatus.find(id);
  shown.set_status(status == role.questStatus.end() ? pb::EQS_InProgress
                                                    : static_cast<pb::EQuestStatus>(status->second));
  const auto finished = role.achievements.finishedAt.find(id);
  if (finished != role.achievements.finishedAt.end()) shown.set_finishtime(finished->second);
  return shown;
}

}  // namespace

int32_t AchievementProgress(const QuestFacts& quest, const Role& role) {
  switch (quest.require) {
    case RoleAchievements::kLevelGoal:
      return role.level;
    case RoleAchievements::kPetsGoal:
      return static_cast<int32_t>(role.pets.pets.size());
    case RoleAchievements::kTitlesGoal:
      return static_cast<int32_t>(role.panels.titles.size());
    default:
      // A goal kind not handled above stays at 0, so it is reached only if its total is 0 or less.
      return 0;
  }
}

std::vector<pb::QuestPB> SettleAchievements(const SampleWorld& world, Role& role, int64_t now) {
  std::vector<pb::QuestPB> reached;
  for (const auto& [id, quest] : world.quests) {
    // The stored finish time, not the progress, makes this happen once: a role that later holds
    // fewer pets keeps the achievement.
    if (quest.taskType != RoleAchievements::kAchievementTask || role.achievements.finishedAt.contains(id)) continue;
    if (AchievementProgress(quest, role) < quest.totalProgress) continue;
    // Time and status are written before Shown is called, because Shown reads both from the role.
    role.achievements.finishedAt[id] = now;
    role.questStatus[id] = quest.items.empty() ? pb::EQS_Reward : pb::EQS_Finish;
    reached.push_back(Shown(id, quest, role));
  }
  return reached;
}

void AddAchievementsTo(pb::SCHumanDetailInfo& info, const SampleWorld& world, const Role& role) {
  for (const auto& [id, quest] : world.quests) {
    if (quest.taskType == RoleAchievements::kAchievementTask) *info.add_quests() = Shown(id, quest, role);
  }
  pb::AtlasPB* atlas = info.mutable_atlas();
  for (const int32_t piece : role.mail.collectedEquip) atlas->add_suitcsvids(piece);
  for (const auto& [id, pet] : role.pets.pets) {
    // Goes pet by pet, so two pets of the same table id list that id twice.
    atlas->add_petcsvids(pet.icsvid());
    if (pet.iquality() >= kRedQuality) atlas->add_redpetcsvids(pet.icsvid());
  }
}

std::vector<pb::TitlePB> GrantTitles(Role& role, const RewardGroups& groups, int64_t now) {
  std::vector<pb::TitlePB> granted;
  for (const auto& group : groups) {
    // Only the id counts here; a group of one number is enough, and ids outside the title range
    // are left to other code.
    if (group.empty() || group[0] < kFirstTitle || group[0] > kLastTitle) continue;
    // An owned title keeps its first time, and a title repeated within the groups is granted and
    // reported once.
    if (!role.panels.titles.try_emplace(group[0], RoleTitle{false, now}).second) continue;
    pb::TitlePB& title = granted.emplace_back();
    title.set_id(group[0]);
    title.set_time(now);
  }
  return granted;
}

void SendAchievementNews(GameConnection& connection, const std::vector<pb::TitlePB>& titles,
                         const std::vector<pb::QuestPB>& reached) {
  // A title update holds one title, so several go out as separate messages, while the achievements
  // share one.
  for (const pb::TitlePB& title : titles) {
    pb::SCTitleUpdate update;
    *update.mutable_title() = title;
    connection.Send(pb::SC_HUMAN_TITLE_UPDATE, update);
  }
  if (reached.empty()) return;
  pb::SCQuestUpdate update;
  for (const pb::QuestPB& quest : reached) *update.add_quests() = quest;
  connection.Send(pb::SC_QUEST_UPDATE, update);
}

}  // namespace sandbox

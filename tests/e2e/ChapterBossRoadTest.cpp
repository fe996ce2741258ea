#include <string>

#include "RandomDraws.h"
#include "RoleBook.h"
#include "StagePlayRoad.h"
#include "battle/screen/StageFightStart.h"
#include "data/records/StageSvrData.h"
#include "net/NetAPI.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

struct ChapterBossCase {
  const char* name;
  int32_t stageId;
  // The level of the boss's stage: a role that has climbed to it, in the
  // new role's gear, must be able to win the chapter's end.
  int32_t level;
};

class ChapterBossRoadTest : public StagePlayRoadTest, public ::testing::WithParamInterface<ChapterBossCase> {};

// A role of the boss stage's level, wearing what a new role wears, wins the
// chapter's boss against the local servers: the chapter's end, which the
// next ten levels wait for, is never out of reach.
TEST_P(ChapterBossRoadTest, ARoleOfTheStagesLevelInTheStartingGearWinsTheBoss) {
  const ChapterBossCase c = GetParam();
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  MoveRoleOn([&](sandbox::Role& role) {
    role.level = c.level;
    role.clearedStage = c.stageId - 1;
  });
  ASSERT_FALSE(HasFatalFailure());
  // Blows land and none is critical, so the outcome is the rows' own.
  const MiddleDraws draws;
  NetAPI::BeginAdventure(c.stageId, pb::EAD_Simple, 1);
  ASSERT_TRUE(FramesUntil([this] { return !requests_.Bodies(pb::CS_STAGE_ADVENTURE_BEGIN).empty(); }));
  UntilNothingWaits();
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_Adventure));
  ASSERT_TRUE(record && record->curStageId == c.stageId) << "the begin was not answered";
  ASSERT_TRUE(StageFightStart::Open(StageSvrData::EST_Adventure, ePVEType::Adventure));
  input_->StepFrames(3);
  Shot(std::string("chapter_boss_") + c.name);
  FightUntilReported(pb::CS_STAGE_ADVENTURE_END, 1);
  ASSERT_FALSE(HasFatalFailure());
  pb::CSStageAdventureEnd end;
  ASSERT_TRUE(end.ParseFromString(requests_.Bodies(pb::CS_STAGE_ADVENTURE_END).back()));
  EXPECT_TRUE(end.result()) << c.name << " lost at level " << c.level;
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
  Settle();
  Shot(std::string("chapter_boss_") + c.name + "_result");
  LeaveResult(end.result());
  ExpectNothingRefused();
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterBossRoadTest,
                         ::testing::Values(ChapterBossCase{"WolfKing", 1005, 5},
                                           ChapterBossCase{"GiantScorpion", 1015, 15},
                                           ChapterBossCase{"FrostGiant", 1025, 25}),
                         [](const ::testing::TestParamInfo<ChapterBossCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e

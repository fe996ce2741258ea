#include <string>

#include "RoleBook.h"
#include "StagePlayRoad.h"
#include "battle/core/FightManager.h"
#include "data/records/ItemSvrData.h"
#include "data/records/StageSvrData.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Toggle.h"
#include "features/stages/InstanceElement.h"
#include "features/stages/InstanceWindow.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Stage.pb.h"
#include "support/SampleIds.h"

namespace pb = com::halcyon::protomsg;

namespace e2e {
namespace {

using testsupport::kGoldTicket;
constexpr const char* kFirstItem = "Center/Scroll View/Viewport/Content/0/quill0/";

class DungeonRoadTest : public StagePlayRoadTest {
 protected:
  static int32_t Tickets() {
    const ItemSvrData* stack = DataManager::Get<ItemSvrData>(RecordKey::Int(kGoldTicket));
    return stack ? stack->Count : 0;
  }
};

// A five-fold series of the first gold dungeon, entered from the main screen
// with the continuous toggle, runs five fights one after the other and
// brings the dungeon window back on its tab.
TEST_F(DungeonRoadTest, AFiveFoldEntryRunsAsASeriesAndTheDungeonTabComesBack) {
  ReachTheGame();
  ASSERT_FALSE(HasFatalFailure());
  MoveRoleOn([](sandbox::Role& role) {
    role.level = 10;
    role.clearedStage = 1003;
  });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Tickets(), 10);

  OpenMainScreen();
  ASSERT_FALSE(HasFatalFailure());
  Tap(WindowID::MainWindow, "Btns/btn_World");
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::InstanceWindow); })) << "the dungeon button opened nothing";
  input_->StepFrames(2);
  Shot("dungeon");

  // The entry popup of the same dungeon, as it shows its five-fold entry.
  ASSERT_NE(Windows().OpenWindow(WindowID::InstancePropWindow,
                                 {static_cast<const StageCsvData*>(DataManager::Get<StageCsvData>(RecordKey::Int(2001)))}),
            nullptr);
  input_->StepFrames(2);
  Shot("dungeon_entry");
  Tap(WindowID::InstancePropWindow, "Center/btnClose");
  EXPECT_FALSE(IsOpen(WindowID::InstancePropWindow));

  Tap(WindowID::InstanceWindow, std::string(kFirstItem) + "Normal/continuEnter");
  Tap(WindowID::InstanceWindow, std::string(kFirstItem) + "Normal/btnEnter");
  EXPECT_EQ(FightManager::Instance()->DungeonTotal, 5);
  for (size_t run = 1; run <= 5; ++run) {
    SCOPED_TRACE(run);
    FightUntilReported(pb::CS_STAGE_DUNGEON_END, run);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::FightResultWindow); })) << "no result window";
    if (run == 1) Shot("dungeon_series");
    if (run < 5) {
      // The series goes on by itself from the result window.
      ASSERT_TRUE(FramesUntil([&] { return requests_.Bodies(pb::CS_STAGE_DUNGEON_BEGIN).size() > run; }, 10 * 1000))
          << "the series stopped";
    }
  }
  // The last result waits for the player, who goes back to the dungeons.
  pb::CSStageDungeonEnd last;
  ASSERT_TRUE(last.ParseFromString(requests_.Bodies(pb::CS_STAGE_DUNGEON_END).back()));
  LeaveResult(last.result());
  ASSERT_TRUE(FramesUntil([] { return IsOpen(WindowID::InstanceWindow); })) << "the dungeon window did not come back";
  EXPECT_EQ(requests_.Bodies(pb::CS_STAGE_DUNGEON_BEGIN).size(), 5u);
  ASSERT_TRUE(FramesUntil([] { return Tickets() == 5; })) << "five tickets spent";
  const auto* window = dynamic_cast<InstanceWindow*>(Windows().GetWindow(WindowID::InstanceWindow));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->winType, 1);
  EXPECT_TRUE(IsOpen(WindowID::MainWindow));
  const auto* record = DataManager::Get<StageSvrData>(RecordKey::Int(StageSvrData::EST_DungeonCommon));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ChallNum, 5);
  input_->StepFrames(2);
  Shot("dungeon_back");
  ExpectNothingRefused();
}

}  // namespace
}  // namespace e2e

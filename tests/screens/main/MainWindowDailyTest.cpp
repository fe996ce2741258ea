// The developer mode's daily routine on the main screen, under a stepped
// clock: when it runs at all, each chore's requests and waits, and the busy
// overlay closing however the run ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Debuger.h"
#include "app/GameSettings.h"
#include "data/records/ArenaKingData.h"
#include "data/records/LoginInfoData.h"
#include "data/records/PetTeamData.h"
#include "data/records/StageSvrData.h"
#include "data/records/TaskSvrData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/StageCsvData.h"
#include "data/tables/TaskCsvData.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Quest.pb.h"
#include "proto/client/SignIn.pb.h"
#include "proto/client/Stage.pb.h"
#include "screens/main/DailyRoutineRules.h"
#include "screens/main/MainScreenFixture.h"
#include "support/RecordingWindowService.h"

namespace mainscreen_testing {
namespace {

// Message ids of the routine's requests. Run copies just these into requests_, so a new chore
// needs its id here and in that filter, or tests that expect no requests would pass without
// noticing it.
constexpr int32_t kSignIn = 232;
constexpr int32_t kCatch = 621;
constexpr int32_t kWorship = 717;
constexpr int32_t kAbyssBegin = 453;
constexpr int32_t kAbyssEnd = 454;
constexpr int32_t kAbyssSweep = 455;
constexpr int32_t kClaim = 502;
// Converts seconds to stepped frames: half a second is 15 frames and two seconds are 60. The gap
// checks allow one frame of difference for rounding.
constexpr int kFramesPerSecond = 30;

// The frame is the number of steps Run has made since the test began, so the difference between
// two entries is a wait under the stepped clock.
struct Request {
  int32_t id;
  int frame;
};

// Fixture for the routine, which starts when the main screen opens. The constructor sets up a
// player and both switches so that the routine is allowed to run; tests then take chores away
// through records, open the screen and call Run. Run fills requests_ with ids and frames, Ids
// gives their order, and Body decodes what was sent. Tests may clear requests_ between openings,
// but sender_.sent keeps growing.
class MainWindowDailyTest : public MainScreenTest {
 protected:
  MainWindowDailyTest() {
    // Feature 4, the pets, opens at level 1 here, so catching is possible from the start. A test
    // that wants no catches calls NoCatches or replaces the level rows.
    AddLevel(1, "4");
    AddUser(1).roleId = 500;
    auto login = std::make_shared<LoginInfoData>();
    login->type = 0;
    DataManager::AddOrUpdateSvrData(std::move(login));
    AddFeature(WindowID::ConnectServerWindow, eWindowLayer::Toast);
    LoadSampleTable("signinconfig");
    // The routine needs both switches. They are static, so the destructor turns them off again;
    // otherwise tests that run later would start the routine as well.
    GameSettings::SetEggshell(true);
    Debuger::ConnectRelease = true;
  }
  ~MainWindowDailyTest() override {
    GameSettings::SetEggshell(false);
    Debuger::ConnectRelease = false;
  }

  // Steps frame by frame, noting the frame of each request of the routine.
  void Run(double seconds) {
    // The product is cut to whole frames. Stepping one frame at a time, instead of passing the
    // whole number to StepFrames, is what lets a request be tied to the frame that sent it.
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      ++frame_;
      // seen_ moves past the messages that the filter drops and keeps its value between calls.
      // Clearing requests_ therefore does not bring old requests back in the next Run.
      for (; seen_ < sender_.sent.size(); ++seen_) {
        const int32_t id = sender_.sent[seen_];
        if (id == kSignIn || id == kCatch || id == kWorship || id == kAbyssBegin || id == kAbyssEnd ||
            id == kAbyssSweep || id == kClaim) {
          requests_.push_back({id, frame_});
        }
      }
    }
  }
  [[nodiscard]] std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const Request& r : requests_) ids.push_back(r.id);
    return ids;
  }
  template <typename Message>
  [[nodiscard]] Message Body(int32_t id, int index = 0) const {
    Message message;
    for (std::size_t i = 0; i < sender_.sent.size(); ++i) {
      // The index is compared and lowered only when the id matches, because the first half of the
      // condition skips other messages. With index 1 the first match is passed over and the second
      // returned. The search covers what was sent since the test began, not since requests_ was
      // cleared.
      if (sender_.sent[i] != id || index-- != 0) continue;
      EXPECT_TRUE(message.ParseFromArray(sender_.bodies[i].data(), static_cast<int>(sender_.bodies[i].size())));
      return message;
    }
    ADD_FAILURE() << "no request " << id;
    return message;
  }
  [[nodiscard]] bool OverlayOpen() {
    Window* overlay = Manager().GetWindow(WindowID::ConnectServerWindow);
    // The manager may have no overlay window yet, before the first opening, and keeps a closed one
    // as inactive. Both count as not open.
    return overlay && overlay->IsActive;
  }
  // A record with a count of zero stops the catching. Having no record is a different case, in
  // which the routine falls back to ten catches.
  static void NoCatches() {
    auto team = std::make_shared<PetTeamData>();
    team->CatchCount = 0;
    DataManager::AddOrUpdateSvrData(std::move(team));
  }

  std::vector<Request> requests_;
  std::size_t seen_ = 0;
  int frame_ = 0;
};

TEST_F(MainWindowDailyTest, OffOrAgainstTestServersItDoesNothing) {
  // Each round lacks one of the two conditions: first the developer mode is off with
  // ConnectRelease on, then the reverse. The journal is checked too, since an overlay that opened
  // and closed within the 20 seconds would look inactive at the end.
  for (const bool eggshell : {false, true}) {
    GameSettings::SetEggshell(eggshell);
    Debuger::ConnectRelease = !eggshell;
    OpenMain();
    Run(20);
    EXPECT_TRUE(requests_.empty()) << "developer mode " << eggshell;
    EXPECT_EQ(Manager().GetWindow(WindowID::ConnectServerWindow) != nullptr &&
                  Manager().GetWindow(WindowID::ConnectServerWindow)->IsActive,
              false);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "ConnectServerWindow()"), 0);
    Manager().CloseWindow(WindowID::MainWindow);
  }
}

TEST_F(MainWindowDailyTest, SignsInOnceADayAndCatchesTenTimesHalfASecondApartWithoutATeamRecord) {
  // Two days were signed and the last was two days ago, so today's request must carry day 3.
  User().signDay = 2;
  User().signTime = StampIn(-2 * 24 * 3600);
  OpenMain();
  Run(3);
  EXPECT_TRUE(OverlayOpen());
  Run(10);
  ASSERT_EQ(Ids(), (std::vector<int32_t>{kSignIn, kCatch, kCatch, kCatch, kCatch, kCatch, kCatch, kCatch, kCatch,
                                         kCatch, kCatch}));
  EXPECT_EQ(Body<com::halcyon::protomsg::CSSignIn>(kSignIn).day(), 3);
  // Entry 0 is the sign-in and entry 1 the first catch, so the comparison starts at 2 to measure
  // gaps between catches alone. Ten catches half a second apart take about five seconds, well
  // within the 13 that were stepped.
  for (std::size_t i = 2; i < requests_.size(); ++i) {
    EXPECT_NEAR(requests_[i].frame - requests_[i - 1].frame, kFramesPerSecond / 2, 1) << "catch " << i;
  }
  EXPECT_FALSE(OverlayOpen()) << "the overlay closes at the end";

  // Signed in today: no sign-in on the next opening.
  requests_.clear();
  User().signTime = StampIn(0);
  NoCatches();
  Manager().CloseWindow(WindowID::MainWindow);
  OpenMain();
  Run(5);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(MainWindowDailyTest, WorshipsAnotherKingOnceAndNeverOneself) {
  NoCatches();
  User().signTime = StampIn(0);
  auto king = std::make_shared<ArenaKingData>();
  king->Id = 900;
  // The store keeps the same object after the move, so this pointer lets the cases below change
  // the king in place.
  ArenaKingData* held = king.get();
  DataManager::AddOrUpdateSvrData(std::move(king));
  struct Case {
    int64_t kingId;
    int32_t adore;
    bool worships;
  };
  // The player's roleId is 500 from the constructor. King 900 is worshipped, king 500 is the
  // player and is not, and king 900 with ArenaAdore at 1 has already had today's worship.
  for (const Case& c : {Case{900, 0, true}, Case{500, 0, false}, Case{900, 1, false}}) {
    requests_.clear();
    held->Id = c.kingId;
    User().ArenaAdore = c.adore;
    OpenMain();
    Run(4);
    EXPECT_EQ(Ids(), c.worships ? std::vector<int32_t>{kWorship} : std::vector<int32_t>{})
        << "king " << c.kingId << ", worshipped " << c.adore;
    if (c.worships) {
      EXPECT_EQ(Body<com::halcyon::protomsg::CSArenaWorship>(kWorship).id(), 900);
    }
    Manager().CloseWindow(WindowID::MainWindow);
  }
}

TEST_F(MainWindowDailyTest, ClimbsTheTowerLayersLeftTwoSecondsAMonsterAndNothingAtTheFirstBest) {
  NoCatches();
  User().signTime = StampIn(0);
  for (const int32_t layer : {10004, 10005, 10006}) {
    // The monsters are separated by semicolons and their number sets the wait. Layer 10005 gets
    // two, so its wait differs from that of its neighbours.
    const std::string monsters = layer == 10005 ? "1;2" : "1";
    AddRow<StageCsvData>(std::to_string(layer) + ",,,5,1,1,0,," + monsters + ",1,0,0" + std::string(16, ','));
  }
  auto tower = std::make_shared<StageSvrData>();
  tower->Id = StageSvrData::EST_Abyss;
  // The climb includes both ends: from 10004 to the best layer 10006 makes three layers, each with
  // a begin and an end request. The random code 77 of the record must come back in the end
  // requests.
  tower->curStageId = 10004;
  tower->MaxLayer = 10006;
  tower->randomCode = 77;
  StageSvrData* record = tower.get();
  DataManager::AddOrUpdateSvrData(std::move(tower));
  OpenMain();
  Run(20);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{kAbyssBegin, kAbyssEnd, kAbyssBegin, kAbyssEnd, kAbyssBegin, kAbyssEnd}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Body<com::halcyon::protomsg::CSStageAbyssBegin>(kAbyssBegin, i).stageid(), 10004 + i);
    const auto end = Body<com::halcyon::protomsg::CSStageAbyssEnd>(kAbyssEnd, i);
    EXPECT_EQ(end.stageid(), 10004 + i);
    EXPECT_TRUE(end.result());
    EXPECT_EQ(end.randomcode(), 77);
  }
  // Two seconds for the one monster of 10004, four for the two of 10005.
  ASSERT_EQ(requests_.size(), 6u);
  EXPECT_NEAR(requests_[1].frame - requests_[0].frame, 2 * kFramesPerSecond, 1);
  EXPECT_NEAR(requests_[3].frame - requests_[2].frame, 4 * kFramesPerSecond, 1);
  EXPECT_FALSE(OverlayOpen());

  requests_.clear();
  // With a best layer of 10001, the first one, the routine leaves the tower alone, so neither a
  // sweep nor a climb is sent.
  record->curStageId = 10000;
  record->MaxLayer = 10001;
  Manager().CloseWindow(WindowID::MainWindow);
  OpenMain();
  Run(10);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(MainWindowDailyTest, NoSignInPastTheLastDayAndNoCatchesBeforePetsOpen) {
  // Pets open at level 2; the player is at level 1 with no team record.
  DataManager::RemoveTable<PlayerCsvData>();
  AddLevel(1);
  AddLevel(2, "4");
  User().signDay = 30;  // the last row of the sign-in table
  User().signTime = StampIn(-2 * 24 * 3600);
  OpenMain();
  Run(15);
  EXPECT_TRUE(requests_.empty());
  EXPECT_FALSE(OverlayOpen()) << "the run went to its end";
}

TEST_F(MainWindowDailyTest, FromTheSeventhBestLayerTheTowerIsSweptHalfASecondBeforeTheClimb) {
  NoCatches();
  User().signTime = StampIn(0);
  auto tower = std::make_shared<StageSvrData>();
  tower->Id = StageSvrData::EST_Abyss;
  // The climb covers 10006 and 10007, which gives the two pairs after the sweep. A best layer of
  // 10006 in the climbing test above brings no sweep, so these two tests hold the threshold from
  // both sides. No stage rows are added here, and the layers are still begun and ended.
  tower->curStageId = 10006;
  tower->MaxLayer = 10007;
  DataManager::AddOrUpdateSvrData(std::move(tower));
  OpenMain();
  Run(10);
  ASSERT_EQ(Ids(), (std::vector<int32_t>{kAbyssSweep, kAbyssBegin, kAbyssEnd, kAbyssBegin, kAbyssEnd}));
  EXPECT_NEAR(requests_[1].frame - requests_[0].frame, kFramesPerSecond / 2, 1);
}

TEST_F(MainWindowDailyTest, FinishedTasksAreClaimedOneByOneHalfASecondApartThenTheAutomaticRunsTakeOver) {
  NoCatches();
  User().signTime = StampIn(0);
  User().WildBossFinish = 0;
  // The task records hold plain pointers to these rows, so the rows are declared outside the loop
  // and stay alive through both openings. Tasks 11 and 13 are finished (status 1) and task 12 is
  // still in progress (status 2), so two claims are expected.
  const TaskCsvData achievement(CsvCells::Split("11,3,1,5,100010,5,0,100002|5,d,n,0,,"));
  const TaskCsvData running(CsvCells::Split("12,1,1,2,100010,5,0,100002|5,d,n,0,,"));
  const TaskCsvData daily(CsvCells::Split("13,1,1,2,100010,5,0,100003|1,d,n,0,,"));
  for (const auto& [row, status] : {std::pair{&achievement, 1}, std::pair{&running, 2}, std::pair{&daily, 1}}) {
    auto task = std::make_shared<TaskSvrData>();
    task->Id = row->Id;
    task->Status = status;
    task->TaskCsv = row;
    DataManager::AddOrUpdateSvrData(std::move(task));
  }
  for (const bool handOver : {false, true}) {
    SCOPED_TRACE(handOver ? "handing over" : "not handing over");
    requests_.clear();
    // A fresh recorder for each round keeps the count of opened windows from carrying over. The
    // overlay is still looked up through Manager().
    testsupport::RecordingWindowService windows;
    testsupport::ScopedWindowService installed(windows);
    Debuger::autoCon = handOver;
    OpenMain();
    Run(5);
    ASSERT_EQ(Ids(), (std::vector<int32_t>{kClaim, kClaim}));
    // Body counts from the start of the test and the first round has already sent claims 0 and 1,
    // so the second round reads 2 and 3.
    EXPECT_EQ(Body<com::halcyon::protomsg::CSQuestReward>(kClaim, handOver ? 2 : 0).questid(), 11);
    EXPECT_EQ(Body<com::halcyon::protomsg::CSQuestReward>(kClaim, handOver ? 3 : 1).questid(), 13);
    EXPECT_NEAR(requests_[1].frame - requests_[0].frame, kFramesPerSecond / 2, 1);
    EXPECT_FALSE(OverlayOpen());
    // The wild bosses come first while fights of the day are left.
    EXPECT_EQ(windows.Count("open 69"), handOver ? 1 : 0);
    Debuger::autoCon = false;
    Manager().CloseWindow(WindowID::MainWindow);
  }
}

TEST_F(MainWindowDailyTest, TheOverlayClosesWhenTheMainScreenClosesMidRun) {
  OpenMain();
  Run(2);
  ASSERT_TRUE(OverlayOpen());
  // With no pet team record the catches alone last about five seconds, so the run is still busy
  // after two. The later Run(10) would pick up the remaining catches if closing the screen did not
  // end the run.
  const std::size_t sent = requests_.size();
  Manager().CloseWindow(WindowID::MainWindow);
  Run(1);
  EXPECT_FALSE(OverlayOpen());
  Run(10);
  EXPECT_EQ(requests_.size(), sent) << "the run ends with the screen";
}

// Tests the rules directly, without a screen or a clock. A require value of 1 marks a hand-in
// task. Other tasks are claimed on status 1 alone, while for hand-ins the first reward and the
// number of items held also count.
TEST(DailyRoutineRulesTest, ClaimsByKindStatusRequirementAndFirstReward) {
  struct Case {
    const char* what;
    int32_t taskType;
    int32_t require;
    const char* items;
    int32_t status;
    int32_t held;
    bool claims;
  };
  // The hand-in rows differ in one respect at a time. In progress (status 2), a daily hand-in for
  // gold is claimed with 5 items held and not with 4. The same state fails for another reward, for
  // a weekly task, and once the status is 3.
  const Case cases[] = {
      {"finished achievement", 3, 5, "", 1, 0, true},
      {"achievement in progress", 3, 5, "100002|5", 2, 0, false},
      {"finished daily task", 1, 2, "100003|1", 1, 0, true},
      {"finished weekly task", 2, 4, "100016|1", 1, 0, true},
      {"finished hand-in for gold", 1, 1, "100002|5", 1, 0, true},
      {"finished hand-in for score", 2, 1, "100005|5", 1, 0, true},
      {"finished hand-in for another item", 1, 1, "100016|5", 1, 0, false},
      {"daily hand-in held in full for gold", 1, 1, "100002|5", 2, 5, true},
      {"daily hand-in held short", 1, 1, "100002|5", 2, 4, false},
      {"daily hand-in held in full for another item", 1, 1, "100016|5", 2, 9, false},
      {"weekly hand-in held in full", 2, 1, "100002|5", 2, 9, false},
      {"daily hand-in already taken", 1, 1, "100002|5", 3, 9, false},
  };
  for (const Case& c : cases) {
    const TaskCsvData row(CsvCells::Split("9," + std::to_string(c.taskType) + ",1," + std::to_string(c.require) +
                                          ",100010,5,0," + c.items + ",d,n,0,,"));
    TaskSvrData task;
    task.Id = 9;
    task.Status = c.status;
    EXPECT_EQ(DailyRoutineRules::Claims(task, row, c.held), c.claims) << c.what;
  }
  const int32_t left = 3;
  // The argument is a pointer so that a missing record can be told from a count of zero: a given 3
  // is used as it is, and null means ten.
  EXPECT_EQ(DailyRoutineRules::Catches(&left), 3);
  EXPECT_EQ(DailyRoutineRules::Catches(nullptr), 10);
}

}  // namespace
}  // namespace mainscreen_testing

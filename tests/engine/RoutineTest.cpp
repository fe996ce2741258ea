/*
 * Runs coroutines on a host behaviour, steps the engine frame by frame and compares the frame
 * numbers they record with the expected ones. A routine runs inside StartRoutine up to its first
 * wait; the scheduler resumes it in later frames, after the updates. Besides the kinds of wait,
 * the tests cover nesting, exceptions and routines cut short by a stop call or by their object's
 * deactivation or destruction. The expected numbers count from frame 0 and take a frame as 1/30 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "engine/Destroy.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace engine::testing {
namespace {

// Records the frame number at each step of its routines.
class Host : public Behaviour {
 public:
  std::vector<int64_t> marks;

  Routine Seconds(float seconds) {
    // Marked before the wait as well as after it, so a test can tell a routine that is still
    // waiting from one that never ran.
    marks.push_back(Time::FrameCount());
    co_await WaitForSeconds(seconds);
    marks.push_back(Time::FrameCount());
  }
  Routine Realtime(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    marks.push_back(Time::FrameCount());
  }
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      co_await NextFrame();
      // The mark follows the wait, so Frames(3) started in frame 1 records 2, 3 and 4, and nothing
      // for frame 1.
      marks.push_back(Time::FrameCount());
    }
  }
  // The flag is only pointed to, so it must outlive the wait.
  Routine Until(const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    marks.push_back(Time::FrameCount());
  }
  // The condition owns what it reads: the frame must release it exactly once.
  Routine UntilShared(std::shared_ptr<bool> flag) {
    // A named local lives in the coroutine frame across the wait, and its captured pointer holds a
    // reference until that frame is destroyed.
    auto ready = [flag] { return *flag; };
    co_await WaitUntil(ready);
    marks.push_back(Time::FrameCount());
  }
  Routine Outer() {
    co_await Frames(2);
    // A negative mark cannot be mistaken for a frame number.
    marks.push_back(-1);
  }
  Routine Failing() {
    // Waiting first makes the throw happen when the scheduler resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  }
  Routine CatchesChild() {
    try {
      co_await Failing();
    } catch (const std::exception&) {
      marks.push_back(-2);
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    // Stopping does not cut off the running stretch: the 1 below is still recorded, and the
    // routine ends at the next wait, so the 2 is not.
    StopAllRoutines();
    marks.push_back(1);
    co_await NextFrame();
    marks.push_back(2);
  }
};

class RoutineTest : public EngineTest {
 protected:
  // The base fixture is constructed before this member, so the engine already exists when the host
  // is created.
  Host& host_ = GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, AScaledWaitEndsInTheFirstFrameThatReachesItsEnd) {
  // The frame count is seconds times 30 divided by scale: at scale 2 a frame counts for 2/30 s, so
  // 1 s takes 15 frames.
  struct WaitCase {
    float scale;
    float seconds;
    int frames;
  };
  // Thirty steps of 1/30 s sum to a hair below 1 s; the wait still ends on
  // the thirtieth frame, not a frame late.
  for (const WaitCase& wait : {WaitCase{2, 1, 15}, WaitCase{1, 1, 30}, WaitCase{1, 0.5f, 15}, WaitCase{1, 2, 60}}) {
    SCOPED_TRACE(std::to_string(wait.scale) + " x " + std::to_string(wait.seconds));
    Time::SetTimeScale(wait.scale);
    // Lets one frame pass at the new scale before the wait begins. The host is shared by the
    // cases, so its marks are cleared too.
    Step();
    host_.marks.clear();
    host_.StartRoutine(host_.Seconds(wait.seconds));
    const int64_t start = Time::FrameCount();
    // Stopping one frame short catches a wait that ends early; the single step after it catches
    // one that ends late.
    StepFrames(wait.frames - 1);
    EXPECT_EQ(host_.marks, (std::vector<int64_t>{start}));
    Step();
    EXPECT_EQ(host_.marks, (std::vector<int64_t>{start, start + wait.frames}));
  }
}

TEST_F(RoutineTest, ARealTimeWaitIgnoresTheTimeScale) {
  Time::SetTimeScale(4);
  host_.StartRoutine(host_.Realtime(0.5f));
  // At scale 4 a scaled wait of 0.5 s would be over after 4 frames; in real time it needs 15.
  StepFrames(14);
  EXPECT_TRUE(host_.marks.empty());
  Step();
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{15}));
}

TEST_F(RoutineTest, WaitsNeverEndInTheFrameTheyBegan) {
  // Even a wait of no length gives up the rest of the frame.
  host_.StartRoutine(host_.Seconds(0));
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{0})) << "the first stretch runs inside StartRoutine";
  Step();
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{0, 1}));

  host_.marks.clear();
  host_.StartRoutine(host_.Frames(3));
  StepFrames(3);
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{2, 3, 4}));
}

// Starts a one-frame wait from its Start and from its first Update.
class FrameStarter : public Behaviour {
 public:
  std::vector<std::string> marks;

 protected:
  void Start() override { StartRoutine(Mark("start")); }
  void Update() override {
    // The flag limits this to the first Update; otherwise each frame would start another routine.
    if (!updated_) StartRoutine(Mark("update"));
    updated_ = true;
  }

 private:
  Routine Mark(std::string from) {
    const int64_t began = Time::FrameCount();
    co_await NextFrame();
    marks.push_back(from + " " + std::to_string(began) + "->" + std::to_string(Time::FrameCount()));
  }
  bool updated_ = false;
};

TEST_F(RoutineTest, AFrameWaitStartedInsideAFrameResumesInTheNextOne) {
  auto& starter = GameObject::Create("Starter").AddComponent<FrameStarter>();
  Step();
  // Both waits began in frame 1 before the scheduler had its turn, and that turn must not resume
  // them.
  EXPECT_TRUE(starter.marks.empty()) << "the routines of the frame come after its updates";
  Step();
  EXPECT_EQ(starter.marks, (std::vector<std::string>{"start 1->2", "update 1->2"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool ready = false;
  host_.StartRoutine(host_.Until(&ready));
  StepFrames(3);
  ready = true;
  Step();
  // The flag is set between frames 3 and 4, so the check in frame 4 is the first to see it.
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{4}));
}

TEST_F(RoutineTest, AConditionOwningItsStateIsReleasedOnce) {
  auto ready = std::make_shared<bool>(false);
  host_.StartRoutine(host_.UntilShared(ready));
  StepFrames(2);
  *ready = true;
  Step();
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{3}));
  // Only the test's own pointer is left; a condition still held somewhere would make the count 2.
  EXPECT_EQ(ready.use_count(), 1);
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndFirst) {
  host_.StartRoutine(host_.Outer());
  StepFrames(3);
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{1, 2, -1}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  host_.StartRoutine(host_.Frames(5));
  Step();
  host_.GetGameObject().SetActive(false);
  // The count falls to zero without a step, and reactivating the object does not bring the routine
  // back: the mark from frame 1 stays the only one.
  EXPECT_EQ(engine_->Routines().Count(), 0u);
  host_.GetGameObject().SetActive(true);
  StepFrames(5);
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{1}));
}

TEST_F(RoutineTest, DisablingTheBehaviourDoesNotStopItsRoutines) {
  host_.StartRoutine(host_.Frames(2));
  host_.SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{1, 2}));
}

TEST_F(RoutineTest, StopRoutineAndStopAllEndOnlyWhatTheyName) {
  const RoutineId first = host_.StartRoutine(host_.Frames(3));
  host_.StartRoutine(host_.Seconds(10));
  host_.StopRoutine(first);
  EXPECT_EQ(engine_->Routines().Count(), 1u);
  host_.StopAllRoutines();
  StepFrames(3);
  // The 0 is what Seconds recorded on starting; Frames was stopped before its first resume and
  // left no mark.
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{0}));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsOnlyToItsNextWait) {
  host_.StartRoutine(host_.StopsItself());
  StepFrames(3);
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{1}));
  EXPECT_EQ(engine_->Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutinesAtOnce) {
  host_.StartRoutine(host_.Frames(3));
  // From here on only the scheduler is asked, since the host goes with its object.
  Destroy(host_.GetGameObject());
  StepFrames(3);
  EXPECT_EQ(engine_->Routines().Count(), 0u);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndTheLoopGoesOn) {
  LogCapture log;
  host_.StartRoutine(host_.Failing());
  host_.StartRoutine(host_.Frames(2));
  StepFrames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Host"));
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{1, 2}));
}

TEST_F(RoutineTest, AnAwaitingRoutineCanCatchWhatItsChildThrew) {
  LogCapture log;
  host_.StartRoutine(host_.CatchesChild());
  Step();
  EXPECT_EQ(host_.marks, (std::vector<int64_t>{-2}));
  // An exception the awaiting routine catches never reaches the scheduler's error log.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectRefusesToStartARoutine) {
  LogCapture log;
  host_.GetGameObject().SetActive(false);
  // A refused start returns the id 0.
  EXPECT_EQ(host_.StartRoutine(host_.Frames(1)), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not started"));
  EXPECT_TRUE(host_.marks.empty());
}

}  // namespace
}  // namespace engine::testing

/*
 * Drives whole frames on the fixture's manual clock and checks what one Step does: the order of
 * phases, what happens to a system that throws, how the time values follow the clock, and headless
 * runs. Frame systems and behaviours write into the fixture's one journal, so the order of its
 * entries is the order in which things ran. Tests that need only a settled frame step once, clear
 * the journal and step again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Destroy.h"
#include "engine/FrameRunner.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Time.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// The journal is held by reference and must outlive the engine that owns the system.
class Note final : public FrameSystem {
 public:
  Note(Journal& journal, std::string text) : journal_(journal), text_(std::move(text)) {}
  void Tick() override { journal_.push_back(text_); }

 private:
  Journal& journal_;
  std::string text_;
};

// Notes its updates, starts a routine and destroys another object on request.
class Worker : public Recorder {
 public:
  using Recorder::Recorder;
  Handle<GameObject> victim;

  // The wait comes before the note, so starting the routine writes nothing by itself.
  Routine Resume() {
    while (true) {
      co_await NextFrame();
      journal_->push_back("routine");
    }
  }

 protected:
  void Start() override {
    Recorder::Start();
    StartRoutine(Resume());
  }
  void Update() override {
    Recorder::Update();
    // The handle is empty once the victim is gone, so later updates skip this.
    if (victim) Destroy(*victim);
  }
};

class FrameLoopTest : public EngineTest {};

TEST_F(FrameLoopTest, PhasesRunInTheFrameOrder) {
  // Added out of order on purpose: the phase decides, not the order of adding.
  engine_->Loop().Emplace<Note>(FramePhase::Render, journal_, "render");
  engine_->Loop().Emplace<Note>(FramePhase::Layout, journal_, "layout");
  engine_->Loop().Emplace<Note>(FramePhase::Animation, journal_, "animation");
  engine_->Loop().Emplace<Note>(FramePhase::Input, journal_, "input");
  engine_->Loop().Emplace<Note>(FramePhase::Input, journal_, "input 2");
  Worker& worker = GameObject::Create("W").AddComponent<Worker>(&journal_);
  GameObject& doomed = GameObject::Create("X");
  doomed.AddComponent<Recorder>(&journal_);
  // The first frame uses up Start, which also starts the routine; the entries compared below come
  // from the second frame alone.
  Step();
  journal_.clear();
  worker.victim = doomed;
  Step();
  // W asks for X's end in its Update, yet X still gets Update and LateUpdate; its closing hooks
  // run after rendering.
  EXPECT_EQ(journal_, (Journal{"input", "input 2", "W.Update", "X.Update", "routine", "animation", "W.LateUpdate",
                              "X.LateUpdate", "layout", "render", "X.OnDisable", "X.OnDestroy"}));
  EXPECT_EQ(static_cast<NullRenderer&>(engine_->GetRenderer()).FramesRendered(), 2);
}

class Failing final : public FrameSystem {
 public:
  void Tick() override { throw std::runtime_error("system broke"); }
  [[nodiscard]] std::string SystemName() const override { return "failing system"; }
};

TEST_F(FrameLoopTest, ASystemThatThrowsIsLoggedAndCanBeFoundAndRemoved) {
  LogCapture log;
  Failing& failing = engine_->Loop().Emplace<Failing>(FramePhase::Layout);
  // Added to the same phase behind the failing system, so its entry proves that the rest of the
  // phase still runs.
  engine_->Loop().Emplace<Note>(FramePhase::Layout, journal_, "after");
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "failing system: system broke"));
  EXPECT_EQ(journal_, (Journal{"after"}));
  EXPECT_EQ(engine_->Loop().Find<Failing>(), &failing);
  engine_->Loop().Remove(failing);
  EXPECT_EQ(engine_->Loop().Find<Failing>(), nullptr);
}

TEST_F(FrameLoopTest, TimeFollowsTheClockAndTheTimeScale) {
  EXPECT_EQ(Time::FrameCount(), 0);
  Step(0.1);
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  Time::SetTimeScale(2);
  Step(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  // 0.1 s at scale 1 plus 0.1 s at scale 2 gives 0.3 s of game time, against 0.2 s unscaled.
  EXPECT_FLOAT_EQ(Time::GameTime(), 0.3f);
  EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.2f);

  // A stall is capped for frame times but not for real time.
  Step(5);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), static_cast<float>(Time::kMaxDeltaTime));
  // Real time counts the stall in full: 0.1 + 0.1 + 5 = 5.2 s.
  EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 5.2f);
  clock_.Advance(0.05);
  EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 5.25f) << "real time is read when asked";

  LogCapture log;
  Time::SetTimeScale(-1);
  // A negative scale is refused and the earlier 2 stays, while zero is accepted and stops scaled
  // time.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 2);
  Time::SetTimeScale(0);
  Step(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0);
}

TEST_F(FrameLoopTest, HeadlessRunsStepTheTargetFrameTimeAndStopOnQuit) {
  Application::SetTargetFrameRate(30);
  FrameRunner::RunHeadless(*engine_, clock_, 60);
  EXPECT_EQ(Time::FrameCount(), 60);
  // 60 frames of 1/30 s make 2 s.
  EXPECT_NEAR(Time::GameTime(), 2.0f, 1e-4f);

  Application::Quit();
  // After Quit none of the 10 requested frames runs, so the count stays at 60.
  FrameRunner::RunHeadless(*engine_, clock_, 10);
  EXPECT_EQ(Time::FrameCount(), 60);
}

}  // namespace
}  // namespace engine::testing

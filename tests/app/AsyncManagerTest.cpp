/*
 * Checks how AsyncManager queues, starts and collects jobs, and how a ThreadTask ends while its
 * job is running. Gated jobs hold their worker until released, so a test can look at the counters
 * with a known set of jobs running. Step drives the manager: it starts waiting jobs while slots
 * are free and runs the callbacks of finished ones. The tests therefore wait with Eventually for a
 * worker to get somewhere, then call Step to collect its result.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AsyncManager.h"
#include "app/ThreadTask.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "data/LogFileCapture.h"

namespace {

// A job that waits for the test to let it finish and says when it began.
struct GatedJob {
  std::promise<void> release;
  // Must stay declared after release, because members are initialised in declaration order and the
  // gate is taken from that promise.
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<bool> began{false};

  ThreadHandler Handler(std::string result) {
    // Captures this, so the GatedJob must outlive the worker that runs the handler.
    return [this, result](std::any) -> std::any {
      // Set before the wait: once a test sees began, the job holds its slot until release is
      // fulfilled.
      began = true;
      gate.wait();
      return result;
    };
  }
};

// Waits for worker threads to reach a state; bounded so a fault fails, never hangs.
template <typename Predicate>
bool Eventually(Predicate predicate) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The predicate runs before the deadline is checked, and again on each round, so it may do work
  // such as calling Step.
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

class AsyncManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One processor still gives two slots, as the first test confirms through MAX_PROC.
    AsyncManager::SetProcessorCount(1);
    // The counter is static and would otherwise carry over from an earlier test.
    AsyncManager::cur_proc = 0;
  }
  void TearDown() override {
    // Opens every gate, even after a failed assertion, since a blocked worker would keep its job
    // in the queue and still point into this fixture.
    for (GatedJob* job : {&a_, &b_, &c_, &d_}) {
      try {
        job->release.set_value();
      } catch (const std::future_error&) {
      }
    }
    // Steps until the queue is empty, so late callbacks write to results_ while it still exists.
    Eventually([] {
      AsyncManager::Step();
      return AsyncManager::QueuedCount() == 0;
    });
  }

  ThreadCallback Collect(std::vector<std::string>& into) {
    return [&into](std::any result) { into.push_back(std::any_cast<std::string>(result)); };
  }

  GatedJob a_, b_, c_, d_;
  std::vector<std::string> results_;
};

TEST_F(AsyncManagerTest, AtLeastTwoRunAtOnceTheRestWaitInOrder) {
  EXPECT_EQ(AsyncManager::MAX_PROC, 2);
  AsyncManager::StartThread(a_.Handler("a"), Collect(results_), {});
  AsyncManager::StartThread(b_.Handler("b"), Collect(results_), {});
  AsyncManager::StartThread(c_.Handler("c"), Collect(results_), {});
  EXPECT_FALSE(a_.began) << "nothing starts before a step";
  AsyncManager::Step();
  ASSERT_TRUE(Eventually([this] { return a_.began && b_.began; }));
  EXPECT_EQ(AsyncManager::cur_proc, 2);
  EXPECT_FALSE(c_.began);

  a_.release.set_value();
  // FinishedCount rises without a step, which shows that the worker has ended but its callback has
  // not run yet.
  ASSERT_TRUE(Eventually([] { return AsyncManager::FinishedCount() == 1; }));
  AsyncManager::Step();
  EXPECT_EQ(results_, std::vector<std::string>{"a"});
  ASSERT_TRUE(Eventually([this] { return c_.began.load(); }));
  // Still 2: collecting a brought the count down to 1, and starting c brought it back up.
  EXPECT_EQ(AsyncManager::cur_proc, 2);
}

TEST_F(AsyncManagerTest, ASlotFreedByACollectIsTakenInTheSameWalk) {
  // Queue: a (runs), b (runs), d (waits), c (waits). Collecting b frees a slot
  // that d, behind it, takes in the same step; c waits for the next free one.
  AsyncManager::StartThread(a_.Handler("a"), Collect(results_), {});
  AsyncManager::StartThread(b_.Handler("b"), Collect(results_), {});
  AsyncManager::StartThread(d_.Handler("d"), Collect(results_), {});
  AsyncManager::StartThread(c_.Handler("c"), Collect(results_), {});
  AsyncManager::Step();
  ASSERT_TRUE(Eventually([this] { return a_.began && b_.began; }));
  b_.release.set_value();
  ASSERT_TRUE(Eventually([] { return AsyncManager::FinishedCount() == 1; }));
  EXPECT_TRUE(results_.empty()) << "a finished job waits for the next step";
  AsyncManager::Step();
  EXPECT_EQ(results_, std::vector<std::string>{"b"});
  ASSERT_TRUE(Eventually([this] { return d_.began.load(); }));
  EXPECT_FALSE(c_.began);
  EXPECT_EQ(AsyncManager::cur_proc, 2);
}

TEST_F(AsyncManagerTest, ThrowingJobGetsNoCallbackAndIsLogged) {
  LogFileCapture log;
  bool called = false;
  AsyncManager::StartThread([](std::any) -> std::any { throw std::runtime_error("解码失败"); },
                            [&called](std::any) { called = true; }, {});
  ASSERT_TRUE(Eventually([] {
    AsyncManager::Step();
    return AsyncManager::QueuedCount() == 0;
  }));
  EXPECT_FALSE(called);
  // The slot is given back even though the job threw.
  EXPECT_EQ(AsyncManager::cur_proc, 0);
  EXPECT_TRUE(log.Contains("解码失败"));
}

TEST_F(AsyncManagerTest, EmptyResultStillReachesTheCallbackOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  bool called = false;
  // A default id matches no running thread, so the comparison below holds only if the callback
  // stored its own.
  std::thread::id callbackThread;
  // The argument 5 is greater than 0, so the job returns an empty std::any.
  AsyncManager::StartThread([](std::any argument) -> std::any { return std::any_cast<int>(argument) > 0 ? std::any() : 1; },
                            [&](std::any result) {
                              called = true;
                              callbackThread = std::this_thread::get_id();
                              EXPECT_FALSE(result.has_value());
                            },
                            5);
  // No callback takes this result, yet the job must leave the queue for the wait below to end.
  AsyncManager::StartThread([](std::any) -> std::any { return 1; }, 0);
  ASSERT_TRUE(Eventually([] {
    AsyncManager::Step();
    return AsyncManager::QueuedCount() == 0;
  }));
  EXPECT_TRUE(called);
  EXPECT_EQ(callbackThread, mainThread);
}

TEST_F(AsyncManagerTest, TheManagerGoingWithItsEngineDropsWaitingJobsAndWaitsForRunningOnes) {
  std::atomic<bool> ended{false};
  std::thread releaser;
  {
    engine::ManualClock clock;
    engine::EngineOptions options;
    options.clock = &clock;
    engine::Engine engine(std::move(options));
    // Creates the manager inside this engine, so that it goes when the engine does at the end of
    // the block.
    static_cast<void>(AsyncManager::GetSingleton());
    AsyncManager::SetProcessorCount(1);
    AsyncManager::StartThread(
        [&](std::any argument) -> std::any {
          std::any result = a_.Handler("a")(std::move(argument));
          // Set after the gated part returns, so it proves that the job ran through and not merely
          // that it was released.
          ended = true;
          return result;
        },
        Collect(results_), {});
    // Two run at once; the third waits for a slot.
    AsyncManager::StartThread(b_.Handler("b"), Collect(results_), {});
    AsyncManager::StartThread(c_.Handler("c"), Collect(results_), {});
    AsyncManager::Step();
    ASSERT_TRUE(Eventually([this] { return a_.began.load() && b_.began.load(); }));
    // Released from another thread because the main thread goes on to destroy the engine, which
    // waits for both running jobs.
    releaser = std::thread([this] {
      a_.release.set_value();
      b_.release.set_value();
    });
  }
  EXPECT_TRUE(ended) << "the running job ended before the engine was gone";
  EXPECT_EQ(AsyncManager::QueuedCount(), 0u);
  EXPECT_FALSE(c_.began) << "the waiting job never started";
  // Jobs a and b did finish, but no step followed to collect them.
  EXPECT_TRUE(results_.empty()) << "no callback ran without its engine";
  releaser.join();
}

TEST_F(AsyncManagerTest, MissingHandlerIsRefused) {
  try {
    AsyncManager::StartThread(nullptr, {});
    FAIL() << "a job needs a handler";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "执行体不能为null");
  }
  // The refusal happens before anything is queued.
  EXPECT_EQ(AsyncManager::QueuedCount(), 0u);
}

}  // namespace

namespace {

// A task dropped while its job runs (the program ending with a reply still
// being decoded) waits for the job: a thread left to itself ran on into the
// exit and crashed there.
TEST(ThreadTaskTest, ATaskDroppedWhileItsJobRunsWaitsForTheJob) {
  // The job, the flag and the releaser are declared outside the block so that they outlive the
  // task and its thread.
  GatedJob job;
  std::atomic<bool> ended{false};
  std::thread releaser;
  {
    ThreadTask task(
        [&](std::any argument) -> std::any {
          std::any result = job.Handler("done")(std::move(argument));
          ended = true;
          return result;
        },
        nullptr, {});
    task.Start();
    ASSERT_TRUE(Eventually([&] { return job.began.load(); }));
    // The release may come before or during the task's destruction; ended must be true after the
    // block either way.
    releaser = std::thread([&] { job.release.set_value(); });
  }
  EXPECT_TRUE(ended) << "the job ended before its task was gone";
  releaser.join();
}

}  // namespace

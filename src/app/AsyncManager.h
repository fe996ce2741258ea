#pragma once

#include <any>
#include <cstdint>
#include <list>
#include <memory>

#include "app/Singleton.h"
#include "app/ThreadTask.h"

// Runs short jobs off the main thread: each job on a new thread of its own, at
// most MAX_PROC at once (the processor count, never fewer than two), the rest
// waiting in the order they were queued. Once per frame the manager starts
// waiting jobs while slots are free and collects finished ones, handing each
// result to its callback on the main thread; a job that threw gets no callback
// and is logged. Queue and counters are class-wide and main-thread only.
class AsyncManager : public Singleton<AsyncManager> {
 public:
  // Sets MAX_PROC from the device's processor count.
  void Initialize() override;

  static void StartThread(ThreadHandler handler, std::any arg);
  // Queues the job; nothing starts before the next per-frame step. A missing
  // handler throws std::invalid_argument.
  static void StartThread(ThreadHandler handler, ThreadCallback callback, std::any arg);

  // The per-frame step: one walk over the queue, first to last.
  static void Step();

  // Sets MAX_PROC from a processor count.
  static void SetProcessorCount(int32_t processors);

  static inline int32_t MAX_PROC = 2;
  static inline int32_t cur_proc = 0;

  [[nodiscard]] static std::size_t QueuedCount() { return listTask.size(); }
  // Jobs whose thread has ended and that the next step will collect.
  [[nodiscard]] static std::size_t FinishedCount();

 protected:
  void Update() override { Step(); }
  // The manager goes with its engine, at the latest when the program ends:
  // jobs not started are dropped and running ones waited for, so no job runs
  // on into the program's exit (their callbacks would have nothing to run in).
  void OnDestroy() override;

 private:
  static inline std::list<std::unique_ptr<ThreadTask>> listTask;
};

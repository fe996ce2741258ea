#pragma once

#include <any>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

// A job's function, run on its worker thread: takes the job's argument, returns
// its result. It must not touch the store or engine objects.
using ThreadHandler = std::function<std::any(std::any)>;
// Receives a job's result on the main thread.
using ThreadCallback = std::function<void(std::any)>;

// One queued worker job: waiting until AsyncManager starts it on a thread of
// its own, running, finished, then collected by AsyncManager on the main
// thread. The worker writes only the job's result or exception, then marks it
// finished; the main thread reads them only after seeing that mark.
class ThreadTask {
 public:
  ThreadTask(ThreadHandler handler, ThreadCallback callback, std::any arg);
  // A task dropped while its job still runs waits for the job to end.
  ~ThreadTask();
  ThreadTask(const ThreadTask&) = delete;
  ThreadTask& operator=(const ThreadTask&) = delete;

  void Start();
  [[nodiscard]] bool Started() const { return thread_.joinable() || collected_; }
  // Started and ended (returned or threw).
  [[nodiscard]] bool Finished() const;
  // Waits for the ended thread; afterwards the result can be read.
  void Join();

  [[nodiscard]] const ThreadCallback& mCallback() const { return state_->callback; }
  [[nodiscard]] std::any& mOutArg() { return state_->outArg; }
  [[nodiscard]] const std::exception_ptr& mOutExp() const { return state_->outExp; }

 private:
  // Shared with the worker, which may still be writing its result when the
  // task is dropped.
  struct State {
    ThreadHandler handler;
    ThreadCallback callback;
    std::any arg;
    std::any outArg;
    std::exception_ptr outExp;
    std::atomic<bool> finished{false};
  };

  std::shared_ptr<State> state_;
  std::thread thread_;
  bool collected_ = false;
};

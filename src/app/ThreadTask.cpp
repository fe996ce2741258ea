#include "app/ThreadTask.h"

#include <utility>

ThreadTask::ThreadTask(ThreadHandler handler, ThreadCallback callback, std::any arg) : state_(std::make_shared<State>()) {
  state_->handler = std::move(handler);
  state_->callback = std::move(callback);
  state_->arg = std::move(arg);
}

ThreadTask::~ThreadTask() {
  // A job still running when its task goes (only when the program ends: the
  // manager drops tasks once collected) is waited for: a thread left to
  // itself would go on into the program's exit and use what the exit has
  // already destroyed. Jobs are short (a reply to decode, a file to hash).
  if (thread_.joinable()) thread_.join();
}

void ThreadTask::Start() {
  thread_ = std::thread([state = state_] {
    try {
      state->outArg = state->handler(std::move(state->arg));
    } catch (...) {
      state->outExp = std::current_exception();
    }
    state->finished.store(true, std::memory_order_release);
  });
}

bool ThreadTask::Finished() const { return state_->finished.load(std::memory_order_acquire); }

void ThreadTask::Join() {
  if (thread_.joinable()) thread_.join();
  collected_ = true;
}

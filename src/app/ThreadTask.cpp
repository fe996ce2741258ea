#include "app/ThreadTask.h"

#include <utility>

ThreadTask::ThreadTask(ThreadHandler handler, ThreadCallback callback, std::any arg) : state_(std::make_shared<State>()) {
  state_->handler = std::move(handler);
  state_->callback = std::move(callback);
  state_->arg = std::move(arg);
}

ThreadTask::~ThreadTask() {
  if (thread_.joinable()) {
    if (Finished()) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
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

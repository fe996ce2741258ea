/*
 * Moves each queued job from waiting to started to collected in Step, with cur_proc counting the
 * jobs started and not yet collected. StartThread only appends to the list, and OnDestroy empties
 * it and resets the count.
 */
#include "app/AsyncManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "app/Debuger.h"
#include "app/ExceptionMessage.h"
#include "app/SingletonDefinition.h"
#include "platform/SystemInfo.h"

template class Singleton<AsyncManager>;

void AsyncManager::StartThread(ThreadHandler handler, std::any arg) { StartThread(std::move(handler), nullptr, std::move(arg)); }

void AsyncManager::StartThread(ThreadHandler handler, ThreadCallback callback, std::any arg) {
  if (!handler) throw std::invalid_argument("执行体不能为null");
  listTask.push_back(std::make_unique<ThreadTask>(std::move(handler), std::move(callback), std::move(arg)));
}

void AsyncManager::Initialize() { SetProcessorCount(platform::ProcessorCount()); }

void AsyncManager::SetProcessorCount(int32_t processors) { MAX_PROC = std::max(processors, 2); }

void AsyncManager::Step() {
  for (auto it = listTask.begin(); it != listTask.end();) {
    ThreadTask& task = **it;
    if (!task.Started()) {
      if (cur_proc < MAX_PROC) {
        ++cur_proc;
        task.Start();
      }
      ++it;
      continue;
    }
    if (!task.Finished()) {
      ++it;
      continue;
    }
    // Freed before the walk goes on, so a waiting job further down can start in this same step.
    --cur_proc;
    // The entry leaves the list before its callback runs, and a callback may queue another job:
    // appending to a std::list leaves the iterator valid.
    std::unique_ptr<ThreadTask> done = std::move(*it);
    it = listTask.erase(it);
    done->Join();
    if (done->mOutExp()) {
      Debuger::LogError("异步任务异常：" + ExceptionMessage(done->mOutExp()));
      continue;
    }
    if (done->mCallback()) done->mCallback()(std::move(done->mOutArg()));
  }
}

void AsyncManager::OnDestroy() {
  // A second, inert manager owns nothing.
  if (instance.Get() != this) return;
  listTask.clear();
  // The dropped tasks never reach the decrement in Step.
  cur_proc = 0;
  Singleton::OnDestory();
}

std::size_t AsyncManager::FinishedCount() {
  return static_cast<std::size_t>(std::count_if(listTask.begin(), listTask.end(), [](const auto& task) {
    return task->Started() && task->Finished();
  }));
}

/*
 * Holds SDK answers in posting order and releases them one at a time from the next frame on.
 */
#include "screens/SdkMessageQueue.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

// Without an engine the frame stays 0, so a message posted then does not fall due.
int64_t CurrentFrame() { return engine::Engine::Exists() ? engine::Time::FrameCount() : 0; }

}  // namespace

void SdkMessageQueue::Post(std::string name, std::string text) {
  messages_.push_back({std::move(name), std::move(text), CurrentFrame()});
}

bool SdkMessageQueue::TakeDue(Message& message) {
  // Checking the front is enough, as posts are appended in frame order. A message posted in frame
  // 120 is due from frame 121.
  if (messages_.empty() || messages_.front().postedFrame >= CurrentFrame()) return false;
  message = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

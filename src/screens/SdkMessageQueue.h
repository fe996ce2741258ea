#pragma once

#include <cstdint>
#include <deque>
#include <string>

// The SDK's answers on their way to the listener: each posted text waits for
// a later frame, as a message the platform posts to the main thread would,
// so no answer ever runs inside the call that caused it. Owned by GameSDK;
// main thread only.
class SdkMessageQueue {
 public:
  struct Message {
    // The callback's name ("AndroidSDKLoginCallback", ...).
    std::string name;
    std::string text;
    int64_t postedFrame = 0;
  };

  void Post(std::string name, std::string text);
  // Takes the oldest message posted before the current frame; false when
  // there is none.
  [[nodiscard]] bool TakeDue(Message& message);
  [[nodiscard]] std::size_t Size() const { return messages_.size(); }
  void Clear() { messages_.clear(); }

 private:
  std::deque<Message> messages_;
};

#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sandbox {

// What the game server tells every player: its notices, written when the
// server starts, and its broadcasts for the marquee: the standing ones that
// answer each marquee request, and pushes, each with a new id, waiting to go
// to every player in the game. Pushes may come from any thread (a test, the
// server's own handlers); the game server's thread takes them, woken by the
// function it sets. Locked.
class NoticeBoard {
 public:
  struct Notice {
    int32_t id = 0;
    std::string title;
    std::string content;
    int64_t createTime = 0;
  };
  struct Broadcast {
    int32_t id = 0;
    std::string content;
    int32_t times = 0;
  };
  // Ids of pushed broadcasts count up from here, clear of the standing ones.
  static constexpr int32_t kFirstPushId = 1000;

  // The notices, dated some days before now (seconds since 1970).
  explicit NoticeBoard(int64_t now);

  [[nodiscard]] std::vector<Notice> Notices() const;
  [[nodiscard]] std::vector<Broadcast> Standing() const;

  // Queues a broadcast for every player in the game; returns its id.
  int32_t Push(std::string content, int32_t times);
  [[nodiscard]] std::vector<Broadcast> TakePushes();
  void SetWake(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::vector<Notice> notices_;
  std::vector<Broadcast> standing_;
  std::vector<Broadcast> pushes_;
  std::function<void()> wake_;
  int32_t nextPushId_ = kFirstPushId;
};

}  // namespace sandbox

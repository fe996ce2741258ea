/*
 * Keeps the server's notices and marquee broadcasts behind one mutex. Readers get copies of the
 * fixed lists, while pushed broadcasts queue up until TakePushes empties the queue; Push calls the
 * function given to SetWake so that the taking side knows to look.
 */
#include "NoticeBoard.h"

namespace sandbox {
namespace {

constexpr int64_t kDay = 24 * 3600;

}  // namespace

NoticeBoard::NoticeBoard(int64_t now)
    : notices_{{1, "开服公告", "欢迎来到本地测试服务器！账号、角色和进度都只保存在这台电脑上。", now - 3 * kDay},
               {3, "版本更新说明", "本次更新加入了设置、公告和跑马灯。\n设置里可以调节音效和音乐的音量。", now - kDay},
               {2, "测试须知", "本服务器只用于本地测试，数据随时可能清除。", now - 2 * kDay}},
      standing_{{1, "欢迎来到本地测试服务器，祝你冒险愉快！", 1},
                {2, "本地测试服务器的数据只保存在这台电脑上。", 1}} {}

std::vector<NoticeBoard::Notice> NoticeBoard::Notices() const {
  std::lock_guard lock(mutex_);
  return notices_;
}

std::vector<NoticeBoard::Broadcast> NoticeBoard::Standing() const {
  std::lock_guard lock(mutex_);
  return standing_;
}

int32_t NoticeBoard::Push(std::string content, int32_t times) {
  std::function<void()> wake;
  int32_t id = 0;
  {
    std::lock_guard lock(mutex_);
    id = nextPushId_++;
    pushes_.push_back({id, std::move(content), times});
    wake = wake_;
  }
  // Called on a copy after the lock is released, so a wake function that calls TakePushes does not
  // deadlock on the mutex.
  if (wake) wake();
  return id;
}

std::vector<NoticeBoard::Broadcast> NoticeBoard::TakePushes() {
  std::lock_guard lock(mutex_);
  std::vector<Broadcast> taken;
  // The swap leaves the queue empty, so each push is taken once.
  taken.swap(pushes_);
  return taken;
}

void NoticeBoard::SetWake(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

}  // namespace sandbox

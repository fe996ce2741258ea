#pragma once

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "ui/windows/WindowID.h"

class Window;

namespace bench {

// The game's windows headless over the sample world, as the list windows
// meet them in play: an engine on a manual clock with every class the boot
// registers, the project's resource folder and the null renderer, the sample
// tables and a new role in the store, and requests going nowhere (each
// window's reply is played by the benchmark as a notification). One at a
// time; main thread. The store is the process's: the sample tables are
// loaded once and stay, the rows a benchmark adds stay until it removes them.
class WindowScreen {
 public:
  WindowScreen();
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  // One frame of 1/30 s.
  void Frame();
  // Opens the window and plays the reply it waits for (the mail list, the
  // leaderboard); nullptr when it does not open.
  Window* Open(WindowID id, const WindowArgs& args = {});
  void Close(WindowID id);
  [[nodiscard]] bool IsOpen(WindowID id) const;

 private:
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
};

// The rows of a role that the long lists show.
struct RoleRows {
  int mails = 0;
  int ranks = 0;
  int pieces = 0;
  int pets = 0;
};

// Puts these rows into the store in place of those of their kinds there:
// mails, leaderboard places, pieces in the bag and pets.
void SetRows(const RoleRows& rows);

}  // namespace bench

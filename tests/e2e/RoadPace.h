#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "WatchedSocket.h"
#include "client/OutsideWaits.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "net/NetManager.h"
#include "platform/TcpSocket.h"

namespace e2e {

// How a road drives the client's frames: in game time on the road's manual
// clock, as fast as the frames run, except while the client waits on
// something outside its frames (a connect, a request queued or unanswered,
// bytes unread, an account or resource request, a worker job). Then the clock
// follows real time, a frame at most at once, so replies meet the client's
// own time-outs as they would on a player's device, however slow the machine
// is. A wait is bounded by game time; once that has run out it keeps looking
// at a standing clock for a few real seconds more, for a reply a loaded
// machine is slow to deliver. Owned by the road's fixture; main thread.
class RoadPace {
 public:
  using RealClock = std::chrono::steady_clock;
  // Real seconds a wait goes on looking after its game time has run out.
  static constexpr double kRealGrace = 10.0;
  // After the last byte in or out, the connection counts as busy this long
  // at least, and four times the slowest answer seen, up to a second: a
  // server may answer one request in several messages, and pushes follow.
  static constexpr RealClock::duration kQuietFloor = std::chrono::milliseconds(25);
  static constexpr RealClock::duration kQuietCap = std::chrono::seconds(1);

  RoadPace(engine::Engine& engine, engine::ManualClock& clock, double frameSeconds)
      : engine_(engine), clock_(clock), frameSeconds_(frameSeconds), lastFrame_(RealClock::now()) {}

  // The client's game-server connections are watched from now on; before its
  // first connect.
  void Watch(NetManager& net) {
    const std::shared_ptr<SocketTraffic> traffic = traffic_;
    net.SetSocketFactory([traffic] { return std::make_unique<WatchedSocket>(platform::MakeTcpSocket(), traffic); });
  }

  // Whether the client waits on something outside its frames. The waiting
  // window is the client's own sign of an unanswered request; the game
  // server's traffic covers the requests it closes too early.
  [[nodiscard]] bool AwaitsOutside(bool waitingWindow) const {
    if (waitingWindow || ClientAwaitsOutside()) return true;
    return ConnectionBusy();
  }

  // One frame: a whole frame of game time (at most up to the clock reading
  // given), or real time while the client awaits something outside.
  void Frame(bool awaiting, double until) {
    const RealClock::time_point now = RealClock::now();
    double step = frameSeconds_;
    if (awaiting) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      step = std::min(frameSeconds_, std::chrono::duration<double>(RealClock::now() - lastFrame_).count());
    }
    lastFrame_ = now;
    clock_.Advance(std::max(0.0, std::min(step, until - clock_.Now())));
    engine_.Step();
  }

  // Frames until done holds: at least one, at most gameSeconds of game
  // time, then a standing clock for the real grace.
  bool Until(const std::function<bool()>& done, double gameSeconds, const std::function<bool()>& awaiting) {
    const double end = clock_.Now() + gameSeconds;
    const RealClock::time_point began = RealClock::now();
    do {
      if (clock_.Now() < end) {
        Frame(awaiting(), end);
      } else {
        if (RealClock::now() - began > std::chrono::duration<double>(kRealGrace)) return done();
        StandingFrame();
      }
    } while (!done());
    return true;
  }

  // A frame that leaves the clock where it is, after a moment of real time.
  void StandingFrame() {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    lastFrame_ = RealClock::now();
    engine_.Step();
  }

 private:
  [[nodiscard]] bool ConnectionBusy() const {
    const SocketTraffic& traffic = *traffic_;
    if (traffic.unread) return true;
    const auto last = traffic.LastTraffic();
    if (!last) return false;
    const RealClock::duration quiet = std::clamp(4 * traffic.slowestAnswer, kQuietFloor, kQuietCap);
    const RealClock::duration since = RealClock::now() - *last;
    // An answer still due counts for the cap: a request may go unanswered.
    return since < (traffic.answerDue ? kQuietCap : quiet);
  }

  engine::Engine& engine_;
  engine::ManualClock& clock_;
  double frameSeconds_;
  RealClock::time_point lastFrame_;
  std::shared_ptr<SocketTraffic> traffic_ = std::make_shared<SocketTraffic>();
};

}  // namespace e2e

#include "engine/Routine.h"

#include "engine/Engine.h"

namespace engine {

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RoutineWait next) {
  if (Engine::Exists()) {
    const TimeState& time = Engine::Current().TimeValues();
    next.startFrame = time.frameCount;
    next.startTime = next.kind == RoutineWait::Kind::RealSeconds ? time.lastFrameReal - time.startReal : time.gameTime;
  }
  wait = std::move(next);
  return WaitAwaiter{*this};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& routine) {
  // The child's frame stays owned by the routine object in the awaiting
  // expression, which lives until this await completes.
  return ChildAwaiter{Handle::from_promise(*this), routine.handle_};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type>) {
  child.promise().parent = self;
  self.promise().child = child;
  child.resume();
  // A child whose first stretch ran to its end lets the parent go on at once.
  return !child.done();
}

void Routine::promise_type::ChildAwaiter::await_resume() {
  if (!child) return;
  self.promise().child = {};
  if (child.promise().exception) std::rethrow_exception(std::exchange(child.promise().exception, {}));
}

RoutineWait WaitForSeconds(float seconds) { return {RoutineWait::Kind::ScaledSeconds, seconds, {}}; }
RoutineWait WaitForSecondsRealtime(float seconds) { return {RoutineWait::Kind::RealSeconds, seconds, {}}; }
RoutineWait NextFrame() { return {RoutineWait::Kind::NextFrame, 0, {}}; }

namespace detail {
RoutineWait ConditionWait(RoutineWait::Kind kind, std::function<bool()> condition) {
  return {kind, 0, std::move(condition)};
}
}  // namespace detail

}  // namespace engine

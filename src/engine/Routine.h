#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a routine waits for between two of its steps.
struct RoutineWait {
  enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While };
  Kind kind = Kind::None;
  double seconds = 0;
  std::function<bool()> condition;
  // Filled in when the wait begins.
  double startTime = 0;
  int64_t startFrame = 0;
};

// A routine that waits across frames, written as a C++20 coroutine and
// started on a behaviour (Behaviour::StartRoutine):
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds(0.5f);
//     co_await engine::NextFrame();
//     co_await Other();  // runs another routine to its end
//   }
//
// The behaviour's engine owns a started routine; it runs to its first wait
// inside StartRoutine and resumes in the routine phase of later frames. It is
// stopped by StopRoutine / StopAllRoutines, by its object leaving the active
// hierarchy and by the behaviour's destruction, and never resumes after any of
// them. An exception thrown inside is logged. Main thread only.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    // Any wait becomes the current wait of this frame of the routine.
    struct WaitAwaiter {
      promise_type& promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(RoutineWait wait);

    // Awaiting another routine runs it as a part of this one.
    struct ChildAwaiter {
      std::coroutine_handle<promise_type> self;
      std::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return !child; }
      bool await_suspend(std::coroutine_handle<promise_type>);
      void await_resume();
    };
    ChildAwaiter await_transform(Routine&& routine);
    ChildAwaiter await_transform(Routine& routine) { return await_transform(std::move(routine)); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits. Each ends at the earliest in the frame after the one it began in.
// Ends in the first frame whose scaled time reaches the start time + seconds.
[[nodiscard]] RoutineWait WaitForSeconds(float seconds);
// The same in real (unscaled, wall) time since start-up.
[[nodiscard]] RoutineWait WaitForSecondsRealtime(float seconds);
// Resumes in the next frame's routine phase.
[[nodiscard]] RoutineWait NextFrame();
// Checks the condition once a frame in the routine phase, from the next frame.
//
// GCC 12 destroys a temporary lambda written inside a co_await expression
// twice, so a condition that owns anything (a capture with a destructor, a
// std::function) must be a named local: `auto ready = [p] {...};
// co_await WaitUntil(ready);`. Trivially destructible temporaries are safe.
namespace detail {
template <typename F>
inline constexpr bool kSafeAwaitedCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
RoutineWait ConditionWait(RoutineWait::Kind kind, std::function<bool()> condition);
}  // namespace detail

template <typename F>
[[nodiscard]] RoutineWait WaitUntil(F&& condition) {
  static_assert(detail::kSafeAwaitedCondition<F>, "name a condition that owns state before awaiting it");
  return detail::ConditionWait(RoutineWait::Kind::Until, std::function<bool()>(std::forward<F>(condition)));
}
template <typename F>
[[nodiscard]] RoutineWait WaitWhile(F&& condition) {
  static_assert(detail::kSafeAwaitedCondition<F>, "name a condition that owns state before awaiting it");
  return detail::ConditionWait(RoutineWait::Kind::While, std::function<bool()>(std::forward<F>(condition)));
}

// Names a started routine so it can be stopped alone; 0 names none.
using RoutineId = uint64_t;

}  // namespace engine

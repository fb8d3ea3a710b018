// Timed routines: C++20 coroutines that wait for frames, scaled seconds or a condition.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct RoutineWait {
  enum class Kind { Frame, Seconds, Until } kind = Kind::Frame;
  double seconds = 0.0;  // seconds of scaled time, for Kind::Seconds
  std::function<bool()> condition;
};

/// The return type of a routine: `Routine Blink() { co_await WaitSeconds(0.5); ... }`.
/// Start it with Behaviour::StartRoutine; it runs at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // A routine that throws is a programmer error; nothing may throw across a frame.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame's routine step.
inline detail::WaitAwaiter WaitFrame() { return {RoutineWait{RoutineWait::Kind::Frame, 0.0, {}}}; }
/// Resumes in the first frame whose scaled time has passed SECONDS from now (never this frame).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
  return {RoutineWait{RoutineWait::Kind::Seconds, seconds, {}}};
}
/// Resumes in the first later frame in which CONDITION holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(condition)}};
}

/// Identifies a started routine for StopRoutine; 0 is no routine.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

}  // namespace engine

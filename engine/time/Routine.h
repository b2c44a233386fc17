#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/time/FrameAllocator.h"

namespace engine {

/// A resumable routine written as a C++20 coroutine returning Routine. Start it through
/// Component::StartCoroutine (or RoutineScheduler::Start); it runs synchronously up to its first
/// wait. Inside, wait with `co_await WaitForSeconds{t}`, `WaitForSecondsRealtime{t}`, `NextFrame{}`,
/// `EndOfFrame{}`, `WaitUntil{predicate}`, or `co_await AnotherRoutine()` to run a sub-routine to its
/// end. Frames come from FrameAllocator, so starting routines in a steady state allocates nothing.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        const std::coroutine_handle<> next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(std::size_t size) { return FrameAllocator::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { FrameAllocator::Free(block, size); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine frame over to the caller (the scheduler), which then owns it.
  Handle Release() { return std::exchange(handle_, {}); }

  /// Awaiting a routine runs it at once as a sub-routine; the awaiting routine resumes when it ends.
  struct SubRoutineAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() noexcept {}
    ~SubRoutineAwaiter() {
      if (child) child.destroy();
    }
  };
  SubRoutineAwaiter operator co_await() && { return SubRoutineAwaiter{Release()}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
  bool (*predicate)(const void*) = nullptr;
  const void* predicateState = nullptr;
};

/// Called by the wait awaiters below; records the wait on the routine being resumed.
void SuspendCurrentRoutine(std::coroutine_handle<> handle, const RoutineWait& wait);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time: stands still while the time scale is 0.
struct WaitForSeconds : WaitBase {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<> h) const {
    SuspendCurrentRoutine(h, {RoutineWait::Kind::GameSeconds, seconds, nullptr, nullptr});
  }
};

/// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : WaitBase {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<> h) const {
    SuspendCurrentRoutine(h, {RoutineWait::Kind::RealSeconds, seconds, nullptr, nullptr});
  }
};

/// Resumes in the routine phase of the next frame.
struct NextFrame : WaitBase {
  void await_suspend(std::coroutine_handle<> h) const { SuspendCurrentRoutine(h, {}); }
};

/// Resumes in the end-of-frame phase of the current frame (or of the next one when already there).
struct EndOfFrame : WaitBase {
  void await_suspend(std::coroutine_handle<> h) const {
    SuspendCurrentRoutine(h, {RoutineWait::Kind::EndOfFrame, 0, nullptr, nullptr});
  }
};

/// Resumes on the first later frame on which the predicate holds. The predicate lives in the
/// routine's frame, so capturing by reference is safe.
template <class Predicate>
struct WaitUntil : WaitBase {
  Predicate predicate;
  explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
  void await_suspend(std::coroutine_handle<> h) const {
    SuspendCurrentRoutine(h, {RoutineWait::Kind::Until, 0, &Check, &predicate});
  }
  static bool Check(const void* state) { return (*static_cast<const Predicate*>(state))(); }
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace engine

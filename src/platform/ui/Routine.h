// A routine: a coroutine that waits for time to pass between its steps.
//   ui::Routine LoadAD::Retry() { while (!loaded) { co_await ui::Wait(20); Load(); } }
//   StartRoutine(Retry());
// It runs at once up to its first wait; the scheduler resumes it after each wait (a wait
// of 0 resumes it in the next frame). Write routines as member or free functions: a
// capturing lambda that is a coroutine keeps a pointer to a closure that dies first.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/ui/Time.h"

namespace ui {

class Routine {
 public:
  struct promise_type {
    double wait = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }

  bool Done() const { return !m_handle || m_handle.done(); }
  // Hands the coroutine over (to the scheduler).
  Handle Release() { return std::exchange(m_handle, nullptr); }

 private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

// co_await ui::Wait(seconds): resume once that much frame time has passed.
struct Wait {
  explicit Wait(Seconds duration) : seconds(duration) {}
  Seconds seconds;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept { handle.promise().wait = seconds.value; }
  void await_resume() const noexcept {}
};

// co_await ui::NextFrame(): resume in the next frame.
struct NextFrame : Wait {
  NextFrame() : Wait(0) {}
};

}  // namespace ui

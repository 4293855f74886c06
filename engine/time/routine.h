#pragma once
// Timed sequences: C++20 coroutines started on a component. They run at once up to their first wait, wait in
// scaled game time (`co_await Wait(0.2f)`) or for one frame (`co_await NextFrame()`), and end, with their locals
// destroyed, when their component's object is destroyed.
#include <exception>
#include <utility>

#include "engine/time/coroutine.h"

namespace engine {

class Routine {
 public:
  struct promise_type {
    float wakeTime = 0;     // game time to resume at
    long wakeFrame = 0;     // earliest frame to resume in
    Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_{};
};

// Waits this many seconds of scaled game time (a wait of 0 or less still waits one frame).
struct Wait {
  explicit Wait(float s) : seconds(s) {}  // so `Wait(0.2f)` needs no parenthesised aggregate initialisation
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine

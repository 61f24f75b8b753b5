#pragma once
// Timed sequences: C++20 coroutines owned by a component, resumed once per frame.
//   wg::Sequence Blink() { co_await wg::Wait(0.2f); ... co_await wg::NextFrame(); }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace wg {

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

struct SequencePromise;

// The coroutine's return object; hand it to Component::StartSequence.
class Sequence {
 public:
  using promise_type = SequencePromise;
  using CoHandle = std::coroutine_handle<SequencePromise>;

  explicit Sequence(CoHandle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();
  CoHandle Release() {
    CoHandle h = h_;
    h_ = {};
    return h;
  }

 private:
  CoHandle h_;
};

struct SequencePromise {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  float elapsed = 0;
  uint64_t frame = 0;  // the frame the wait began; it never ends in that frame
  std::function<bool()> until;
  std::exception_ptr error;

  Sequence get_return_object() { return Sequence(Sequence::CoHandle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
  void BeginWait(WaitKind k, float s);
};

struct WaitAwaiter {
  WaitKind kind;
  float seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<SequencePromise> h) {
    h.promise().BeginWait(kind, seconds);
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (held while the time scale is 0).
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
// Resumes on the next frame, whatever the time scale.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Checks `done` once a frame, from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> done) { return {WaitKind::Until, 0, std::move(done)}; }

// Names a started sequence; empty until started. Stopping a finished one is harmless.
struct SequenceHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool WasStarted() const { return generation != 0; }
};

}  // namespace wg

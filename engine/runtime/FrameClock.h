#pragma once
// Where the window loop reads the time and waits: the steady clock of the machine, or a
// simulated one in tests.
namespace wg {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since some fixed moment; never goes back.
  virtual double Now() = 0;
  // Returns at `seconds` (on Now()'s scale) or a little after; at once when it is past.
  virtual void SleepUntil(double seconds) = 0;
};

// The machine's steady clock; sleeps in the kernel, never spins.
class SteadyFrameClock : public FrameClock {
 public:
  double Now() override;
  void SleepUntil(double seconds) override;
};

}  // namespace wg

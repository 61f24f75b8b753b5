#pragma once
// Where the CPU time of a frame goes (logic, physics, render, present) and how many
// frames a second are shown: the F3 overlay and state dumps read it. Each part is timed
// in CPU time of the calling thread, so a present that waits for vsync costs nothing.
// Figures are averages over the last full second (or what there is of the first one);
// a second that follows a stall shows the catching up, so `runFps` gives the whole run's.
#include <array>
#include <cstdint>

namespace wg {

enum class FramePart { Logic, Physics, Render, Present, Count };

struct FrameFigures {
  double fps = 0;       // presents a second in a window, logic frames a second headless
  double runFps = 0;    // presents a second from the first present to the last, 0 headless
  double logicMs = 0;   // CPU ms a shown frame, physics not included
  double physicsMs = 0;
  double renderMs = 0;
  double presentMs = 0;
  uint64_t logicFrames = 0;  // since the start
  uint64_t presents = 0;
  uint64_t droppedSteps = 0;  // logic steps a late frame gave up
  double startMs = 0;         // from MarkStart to the first present; 0 before it
};

class FrameStats {
 public:
  // CPU seconds of this thread.
  static double CpuNow();
  static void Add(FramePart part, double cpuSeconds);
  static void CountLogicFrame(double realNow);
  static void CountPresent(double realNow);
  static void SetDroppedSteps(uint64_t dropped);
  // The moment the program started, for the time to its first present.
  static void MarkStart(double realNow);
  static FrameFigures Figures();
  static void Reset();

  // Adds the CPU time from its making to its end to one part.
  class Timer {
   public:
    explicit Timer(FramePart part) : part_(part), start_(CpuNow()) {}
    ~Timer() { Add(part_, CpuNow() - start_); }
    Timer(const Timer&) = delete;

   private:
    FramePart part_;
    double start_;
  };

 private:
  static void Roll(double realNow);
};

}  // namespace wg

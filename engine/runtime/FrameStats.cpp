/*
 * Sums thread CPU time by part and turns it into averages per frame over periods of about a
 * second. Timings and counts go into the open period, and each count first closes that period if
 * it has run its length. Figures reads the last closed period, or the open one until a first has
 * closed, and adds totals for the whole run. The state belongs to the current engine context, so
 * another context has its own figures.
 */
#include "engine/runtime/FrameStats.h"

#include <ctime>

#include "engine/runtime/EngineContext.h"

namespace wg {
namespace {

constexpr double kPeriod = 1.0;  // seconds each published figure covers
constexpr int kParts = static_cast<int>(FramePart::Count);

struct Period {
  double start = -1;
  std::array<double, kParts> cpu{};
  uint64_t logicFrames = 0, presents = 0;
};

struct State {
  Period now;
  Period last;  // the last full period, once there is one
  bool haveLast = false;
  // Where `last` ended. A period closes at the first count after its second is up, so it can be
  // longer than kPeriod and rates divide by its real length.
  double lastEnd = 0;
  double lastSeen = 0;
  uint64_t logicFrames = 0, presents = 0, dropped = 0;
  double started = -1, firstPresent = -1, lastPresent = -1;
};

State& S() { return EngineContext::Current().Get<State>(); }

FrameFigures FiguresOf(const Period& p, double seconds) {
  FrameFigures f;
  // Without presents, logic frames stand in. With 60 presents in 1 s, fps is 60 and 0.12 s of
  // Render gives 0.12 * 1000 / 60 = 2 ms.
  const uint64_t frames = p.presents ? p.presents : p.logicFrames;
  if (seconds > 0) f.fps = double(frames) / seconds;
  if (frames == 0) return f;
  const double k = 1000.0 / double(frames);
  const auto ms = [&](FramePart part) { return p.cpu[static_cast<int>(part)] * k; };
  f.physicsMs = ms(FramePart::Physics);
  // Physics is subtracted because Logic's time is taken to contain it; the test keeps the result
  // from going negative.
  f.logicMs = ms(FramePart::Logic) > f.physicsMs ? ms(FramePart::Logic) - f.physicsMs : 0;
  f.renderMs = ms(FramePart::Render);
  f.presentMs = ms(FramePart::Present);
  return f;
}

}  // namespace

double FrameStats::CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void FrameStats::Add(FramePart part, double cpuSeconds) { S().now.cpu[static_cast<int>(part)] += cpuSeconds; }

void FrameStats::Roll(double realNow) {
  State& s = S();
  s.lastSeen = realNow;
  if (s.now.start < 0) s.now.start = realNow;
  if (realNow - s.now.start < kPeriod) return;
  // Callers roll before they count, so the frame that crosses the boundary belongs to the new
  // period.
  s.last = s.now;
  s.lastEnd = realNow;
  s.haveLast = true;
  s.now = Period{};
  s.now.start = realNow;
}

void FrameStats::CountLogicFrame(double realNow) {
  Roll(realNow);
  ++S().now.logicFrames;
  ++S().logicFrames;
}

void FrameStats::CountPresent(double realNow) {
  Roll(realNow);
  ++S().now.presents;
  if (S().presents++ == 0) S().firstPresent = realNow;
  S().lastPresent = realNow;
}

void FrameStats::SetDroppedSteps(uint64_t dropped) { S().dropped = dropped; }

void FrameStats::MarkStart(double realNow) { S().started = realNow; }

FrameFigures FrameStats::Figures() {
  const State& s = S();
  FrameFigures f = s.haveLast ? FiguresOf(s.last, s.lastEnd - s.last.start) : FiguresOf(s.now, s.lastSeen - s.now.start);
  f.logicFrames = s.logicFrames;
  f.presents = s.presents;
  f.droppedSteps = s.dropped;
  if (s.started >= 0 && s.firstPresent >= 0) f.startMs = (s.firstPresent - s.started) * 1000;
  // n presents span n - 1 gaps: 61 presents over 2 s give 30. Two distinct times are needed, or
  // this would divide by zero.
  if (s.presents > 1 && s.lastPresent > s.firstPresent)
    f.runFps = double(s.presents - 1) / (s.lastPresent - s.firstPresent);
  return f;
}

void FrameStats::Reset() { S() = State{}; }

}  // namespace wg

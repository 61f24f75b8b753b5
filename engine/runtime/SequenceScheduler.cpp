/*
 * Keeps each started coroutine in a reusable slot and resumes it when its wait is over. Start
 * takes ownership and runs it at once through Resume; after that ResumeAll asks Ready, which adds
 * the frame's time to the wait. Finished, failed and stopped sequences all end in Free, which
 * raises the slot's generation so that old handles no longer match.
 */
#include "engine/runtime/SequenceScheduler.h"

#include <exception>

#include "engine/runtime/Component.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace wg {

SequenceScheduler::~SequenceScheduler() { Clear(); }

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence seq, bool stopOnDeactivate) {
  Sequence::CoHandle co = seq.Release();
  if (!co) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[index];
  e.co = co;
  e.owner = HandleBase(owner);
  e.ownerPtr = owner;
  e.stopOnDeactivate = stopOnDeactivate;
  e.stopRequested = false;
  ++live_;
  // Built before the first run: a sequence that finishes without waiting is freed inside Resume,
  // and this handle is then already out of date.
  SequenceHandle handle{index, e.generation};
  Resume(index);
  return handle;
}

void SequenceScheduler::Free(uint32_t index) {
  Entry& e = entries_[index];
  Sequence::CoHandle co = e.co;
  e.co = {};
  e.ownerPtr = nullptr;
  e.owner.Reset();
  e.running = false;
  // Generation 0 means never started, so a wrapped counter skips it.
  if (++e.generation == 0) e.generation = 1;
  free_.push_back(index);
  --live_;
  if (co) co.destroy();  // last: the frame's locals may stop other sequences
}

void SequenceScheduler::Stop(SequenceHandle h) {
  if (!IsRunning(h)) return;
  Entry& e = entries_[h.index];
  if (e.running) {
    e.stopRequested = true;  // a sequence stopping itself ends at its next suspension
    return;
  }
  Free(h.index);
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
  return h.generation != 0 && h.index < entries_.size() && entries_[h.index].co &&
         entries_[h.index].generation == h.generation;
}

void SequenceScheduler::StopAll(const Component* owner, bool onlyDeactivatable) {
  for (uint32_t i = 1; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.co || e.ownerPtr != owner) continue;
    if (onlyDeactivatable && !e.stopOnDeactivate) continue;
    Stop({i, e.generation});
  }
}

void SequenceScheduler::Clear() {
  // A running sequence is left alone, since a coroutine may only be destroyed while suspended.
  for (uint32_t i = 1; i < entries_.size(); ++i)
    if (entries_[i].co && !entries_[i].running) Free(i);
}

bool SequenceScheduler::Ready(Entry& e) const {
  SequencePromise& p = e.co.promise();
  // Tested before any time is added: a wait begun in frame 10 first counts the time of frame 11.
  if (Time::FrameCount() <= p.frame) return false;
  switch (p.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime:
      p.elapsed += Time::DeltaTime();
      return p.elapsed + Time::kEpsilon >= p.seconds;
    case WaitKind::RealTime:
      p.elapsed += Time::UnscaledDeltaTime();
      return p.elapsed + Time::kEpsilon >= p.seconds;
    case WaitKind::Until: return !p.until || p.until();
  }
  return true;
}

void SequenceScheduler::Resume(uint32_t index) {
  Entry* e = &entries_[index];
  e->running = true;
  e->co.promise().kind = WaitKind::None;
  Sequence::CoHandle co = e->co;
  co.resume();
  e = &entries_[index];  // the vector may have grown while it ran
  e->running = false;
  // The promise stored the exception. Logging it here keeps one failed sequence from stopping the
  // rest.
  if (co.promise().error) {
    try {
      std::rethrow_exception(co.promise().error);
    } catch (const std::exception& ex) {
      LogError(std::string("a timed sequence failed: ") + ex.what());
    } catch (...) {
      LogError("a timed sequence failed");
    }
  }
  if (co.done() || e->stopRequested) Free(index);
}

void SequenceScheduler::ResumeAll() {
  // Slots added during the loop have already run to their first wait, so they are left for the
  // next frame.
  const uint32_t n = static_cast<uint32_t>(entries_.size());
  for (uint32_t i = 1; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.co || e.running) continue;
    if (!e.owner.GetTracked()) {  // the owner is gone: its sequences go with it
      Free(i);
      continue;
    }
    if (Ready(e)) Resume(i);
  }
}

}  // namespace wg

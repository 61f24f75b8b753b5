/*
 * Frees a coroutine frame when its Sequence is destroyed or takes over another, and marks each
 * wait with the frame it began in.
 */
#include "engine/runtime/Sequence.h"

#include "engine/runtime/Time.h"

namespace wg {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (h_) h_.destroy();
}

void SequencePromise::BeginWait(WaitKind k, float s) {
  kind = k;
  seconds = s;
  elapsed = 0;
  frame = Time::FrameCount();
}

}  // namespace wg

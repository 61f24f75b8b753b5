#include "engine/runtime/Handle.h"

namespace wg {

std::vector<SlotTable::Slot>& SlotTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never used, so a zero handle stays empty
  return slots;
}

std::vector<uint32_t>& SlotTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

uint32_t SlotTable::Acquire(Tracked* t) {
  auto& free = FreeList();
  auto& slots = Slots();
  if (!free.empty()) {
    uint32_t i = free.back();
    free.pop_back();
    slots[i].ptr = t;
    return i;
  }
  slots.push_back({t, 1});
  return static_cast<uint32_t>(slots.size() - 1);
}

void SlotTable::Release(uint32_t index) {
  Slot& s = Slots()[index];
  s.ptr = nullptr;
  if (++s.generation == 0) s.generation = 1;
  FreeList().push_back(index);
}

}  // namespace wg

#include "engine/runtime/Handle.h"

namespace wg {

// One table for the whole process, never reset: a handle kept from an earlier engine
// context reads as empty, never as an object of the new one. Never freed either, so an
// object that goes during exit still finds it.
std::vector<SlotTable::Slot>& SlotTable::Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 is never used, so a zero handle stays empty
  return *slots;
}

std::vector<uint32_t>& SlotTable::FreeList() {
  static auto* free = new std::vector<uint32_t>;
  return *free;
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

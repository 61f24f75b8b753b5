#pragma once
// Weak, generation-checked references. Every scene object and component owns a slot;
// destroying it bumps the slot's generation, so every handle to it reads as empty.
#include <cstdint>
#include <vector>

namespace wg {

class Tracked;

class SlotTable {
 public:
  struct Slot {
    Tracked* ptr = nullptr;
    uint32_t generation = 1;
  };
  static uint32_t Acquire(Tracked* t);
  static void Release(uint32_t index);
  static Tracked* Resolve(uint32_t index, uint32_t generation) {
    auto& s = Slots();
    if (index >= s.size()) return nullptr;
    const Slot& slot = s[index];
    return slot.generation == generation ? slot.ptr : nullptr;
  }
  static uint32_t Generation(uint32_t index) { return Slots()[index].generation; }

 private:
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

// Base of everything a handle may point at.
class Tracked {
 public:
  Tracked() : slot_(SlotTable::Acquire(this)), generation_(SlotTable::Generation(slot_)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { SlotTable::Release(slot_); }
  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Tracked* t)
      : index_(t ? t->SlotIndex() : 0), generation_(t ? t->SlotGeneration() : 0) {}
  Tracked* GetTracked() const { return generation_ ? SlotTable::Resolve(index_, generation_) : nullptr; }
  bool operator==(const HandleBase& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  void Reset() { index_ = 0; generation_ = 0; }
  // True if this handle was ever pointed at something, even if that is gone now.
  bool WasSet() const { return generation_ != 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(T* t) : HandleBase(t) {}  // NOLINT: handles are made from pointers everywhere
  T* Get() const { return static_cast<T*>(GetTracked()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace wg

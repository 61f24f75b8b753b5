/*
 * Keeps, for each logical key, the list of physical inputs pressing it, and tells Input that the
 * key is down while its list is non-empty.
 */
#include "engine/input/KeyHolders.h"

#include <algorithm>

namespace wg {

void KeyHolders::Set(Key k, int32_t group, int32_t code, bool down) {
  auto& list = holders_[static_cast<int>(k)];
  const InputId id{group, code};
  // A repeated press adds no second entry, so a single release is enough to clear the input.
  const bool present = std::find(list.begin(), list.end(), id) != list.end();
  if (down && !present) list.push_back(id);
  if (!down && present) std::erase(list, id);
  Publish(static_cast<int>(k));
}

void KeyHolders::ReleaseGroup(int32_t group) {
  for (int k = 0; k < kKeyCount; ++k) {
    std::erase_if(holders_[k], [&](const InputId& id) { return id.group == group; });
    Publish(k);
  }
}

void KeyHolders::ReleaseAll() {
  for (auto& list : holders_) list.clear();
  Input::ReleaseAll(source_);
}

void KeyHolders::Publish(int k) const {
  Input::SetKey(source_, static_cast<Key>(k), !holders_[k].empty());
}

}  // namespace wg

#pragma once
// What the input reports for keys after a frame, in a form the test assertions print.
#include <ostream>
#include <vector>

#include "engine/input/Input.h"

namespace wg::test {

struct KeyState {
  bool held, down, up;
  bool operator==(const KeyState&) const = default;
};

inline KeyState StateOf(Key k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

inline std::ostream& operator<<(std::ostream& o, const KeyState& s) {
  return o << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

// Every key held now, in key order.
inline std::vector<Key> HeldKeys() {
  std::vector<Key> out;
  for (int i = 0; i < kKeyCount; ++i)
    if (Input::GetKey(static_cast<Key>(i))) out.push_back(static_cast<Key>(i));
  return out;
}

}  // namespace wg::test

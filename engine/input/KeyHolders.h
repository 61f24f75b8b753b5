#pragma once
// Several physical inputs of one device may hold the same logical key (the A key and the
// left arrow, or a d-pad and a stick): the key stays held until the last of them lets go.
// Inputs are named by a group (a gamepad's instance, 0 for the keyboard) and a code.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"

namespace wg {

class KeyHolders {
 public:
  explicit KeyHolders(Input::Source source) : source_(source) {}

  void Set(Key k, int32_t group, int32_t code, bool down);
  bool Holds(Key k) const { return !holders_[static_cast<int>(k)].empty(); }
  // Lets go of every input of one group (a gamepad that was unplugged).
  void ReleaseGroup(int32_t group);
  void ReleaseAll();

 private:
  struct InputId {
    int32_t group, code;
    bool operator==(const InputId&) const = default;
  };
  void Publish(int k) const;

  Input::Source source_;
  std::array<std::vector<InputId>, kKeyCount> holders_;
};

}  // namespace wg

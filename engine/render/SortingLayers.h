#pragma once
// Named sorting layers, back to front. The names come from assets/render.json; a name
// that is not in the table sorts as "Default".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wg {

class SortingLayers {
 public:
  static void SetNames(std::vector<std::string> backToFront);
  static const std::vector<std::string>& Names();
  // Position in the table (0 is drawn first); unknown names give the index of "Default".
  static int IndexOf(std::string_view name);
  // Changes whenever the table does.
  static uint64_t Generation();
};

// Remembers the index of the name it was last asked about: renderers ask every frame.
class SortingLayerRef {
 public:
  int IndexOf(const std::string& name);

 private:
  std::string name_;
  int index_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace wg

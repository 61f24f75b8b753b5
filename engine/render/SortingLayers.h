#pragma once
// Named sorting layers, back to front. The names come from assets/render.json; a name
// that is not in the table sorts as "Default".
#include <cstdint>
#include <iosfwd>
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

// A renderer's sorting layer: the name, and its place in the table looked up once per
// change of name or table, since renderers are sorted every frame. The field list writes
// the name through Edit(), which forgets the place.
class SortingLayerName {
 public:
  SortingLayerName(const char* name) : name_(name) {}  // NOLINT(google-explicit-constructor)
  SortingLayerName& operator=(std::string name) {
    name_ = std::move(name);
    generation_ = 0;
    return *this;
  }
  SortingLayerName& operator=(const char* name) { return *this = std::string(name); }
  const std::string& str() const { return name_; }
  operator const std::string&() const { return name_; }  // NOLINT(google-explicit-constructor)
  bool operator==(std::string_view other) const { return name_ == other; }
  std::string& Edit() {
    generation_ = 0;
    return name_;
  }
  int Index() const;

 private:
  std::string name_;
  mutable int index_ = 0;
  mutable uint64_t generation_ = 0;
};

std::ostream& operator<<(std::ostream& os, const SortingLayerName& name);

}  // namespace wg

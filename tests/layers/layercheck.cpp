// Reads every #include of the source tree and fails on one that runs against the layers.
//
//   wg_layercheck RULES ROOT
//
// RULES has one line per folder: "<folder>: <prefix> <prefix> ...". A file belongs to the
// longest folder that holds it. Every folder and every prefix named anywhere in RULES is
// guarded: an include that starts with a guarded one ("engine/ui/", "<SDL") must start with
// one of its own folder's prefixes. Other includes (the standard library) pass.
// Exit 0: clean; 1: an include against the layers; 2: unreadable rules or tree.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rules {
  std::map<std::string, std::vector<std::string>> allowed;  // folder -> prefixes
  std::vector<std::string> guarded;
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool AnyPrefix(const std::string& s, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return StartsWith(s, p); });
}

bool ReadRules(const fs::path& path, Rules& rules) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    const std::string folder = line.substr(0, colon);
    auto& prefixes = rules.allowed[folder];
    rules.guarded.push_back(folder + "/");
    std::istringstream words(line.substr(colon + 1));
    for (std::string p; words >> p;) prefixes.push_back(p), rules.guarded.push_back(p);
  }
  return !rules.allowed.empty();
}

// The folder of RULES that holds `file` (relative to the root), or empty.
std::string FolderOf(const Rules& rules, const std::string& file) {
  std::string best;
  for (const auto& [folder, prefixes] : rules.allowed)
    if (StartsWith(file, folder + "/") && folder.size() > best.size()) best = folder;
  return best;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// "engine/ui/Canvas.h" for a quoted include, "<SDL.h" for an angled one.
std::string IncludeKey(const std::smatch& m) {
  const std::string text = m[1].str();
  return text[0] == '<' ? text.substr(0, text.size() - 1) : text.substr(1, text.size() - 2);
}

int CheckFile(const Rules& rules, const fs::path& root, const fs::path& file) {
  const std::string rel = fs::relative(file, root).generic_string();
  const std::string folder = FolderOf(rules, rel);
  if (folder.empty()) return 0;
  static const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
  std::ifstream in(file);
  std::string line;
  int faults = 0;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string key = IncludeKey(m);
    if (!AnyPrefix(key, rules.guarded) || AnyPrefix(key, rules.allowed.at(folder))) continue;
    std::cout << rel << ":" << n << ": includes " << m[1].str() << ", which " << folder << " may not use\n";
    ++faults;
  }
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: wg_layercheck RULES ROOT\n";
    return 2;
  }
  Rules rules;
  if (!ReadRules(argv[1], rules)) {
    std::cerr << "wg_layercheck: cannot read the rules " << argv[1] << "\n";
    return 2;
  }
  const fs::path root = argv[2];
  int faults = 0, files = 0;
  for (const auto& [folder, prefixes] : rules.allowed) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) {
      std::cerr << "wg_layercheck: no folder " << dir << "\n";
      return 2;
    }
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && IsSource(e.path()) &&
          FolderOf(rules, fs::relative(e.path(), root).generic_string()) == folder)
        faults += CheckFile(rules, root, e.path()), ++files;
  }
  std::cout << files << " files, " << faults << " includes against the layers\n";
  return faults == 0 ? 0 : 1;
}

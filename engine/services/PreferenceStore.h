#pragma once
// The player's saved profile: int, float and string values under case-sensitive string keys.
//
// Reads come from memory (the sound bank reads a volume on every play). Every change rewrites
// the whole file atomically (temporary file, fsync, rename, fsync of the folder), so a crash
// leaves the previous profile or the new one, never a torn mix.
//
// The file is <dir>/profile.json:
//   {"version": 1,
//    "values": {"Coins": {"int": 250}, "Music": {"float": 0.75},
//               "CurrentCharacter": {"string": "Asc Kairo"}}}
// Each value is an object with exactly one member that names its type, so an int 1 and a
// float 1 stay different across a reload.
//
// A file that cannot be read, does not parse or has any other shape is renamed to the
// first free name of profile.json.bad, profile.json.bad.1, ... (its bytes kept for a look,
// older copies never overwritten), a warning naming it is logged and the store starts
// empty, so every caller gets its default. A profile.json that is not a regular file (a
// folder, a pipe) is never replaced: writes fail, as on a full disk, while it is there. A write that fails is logged
// (once, until a write succeeds again); the value stays in memory for the run and
// the next change retries the whole file.
//
// A store is memory-only until Open is called, so tests and tools never touch a real profile.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace wg {

class PreferenceStore {
 public:
  // The process-wide profile; the app opens it once at start-up.
  static PreferenceStore& Instance();

  // Folder name under the user's data folder.
  static constexpr const char* kAppFolder = "wishgems";
  static constexpr const char* kFileName = "profile.json";

  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Loads <dir>/profile.json, creating dir if needed. Returns false when the profile cannot
  // live on disk (the folder cannot be made, or the path is not a file); the store then
  // still works in memory and reports each failed write.
  bool Open(const std::filesystem::path& dir);
  // Opens the default folder (see UserDataDir); memory-only when there is none.
  bool OpenDefault();
  // Forgets every value and stops writing to any file.
  void OpenInMemory();

  // A key that is absent or holds another type gives def.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;

  void SetInt(const std::string& key, int value);
  // Non-finite values have no JSON form; they are refused with a warning.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Writes the file again if an earlier write failed (the app calls it when it quits).
  void Flush() {
    if (fileBehind_) Save();
  }

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // The profile file; empty while memory-only.
  const std::filesystem::path& Path() const { return path_; }
  bool InMemory() const { return path_.empty(); }

  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

 private:
  template <class T>
  T Get(const std::string& key, T def) const;
  void Put(const std::string& key, Value value);
  void Save();
  void Load();

  Values values_;
  std::filesystem::path path_;
  bool fileBehind_ = false;  // the last write failed, so the file lags behind memory
};

}  // namespace wg

#include "engine/services/PreferenceStore.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/runtime/EngineContext.h"
#include "engine/runtime/Log.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/ProfileCodec.h"
#include "engine/services/UserDataDir.h"

namespace wg {

namespace fs = std::filesystem;

namespace {

void Warn(const std::string& message) { LogWarning("profile: " + message); }

// Far beyond any real profile; a bigger file is not ours and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool ReadWholeFile(const fs::path& path, std::string& text) {
  std::error_code ec;
  if (fs::file_size(path, ec) > kMaxFileBytes || ec) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  text = buf.str();
  return !in.bad();
}

// Damaged copies kept side by side; past this many the oldest ones are what matter.
constexpr int kMaxBadCopies = 100;

// profile.json.bad, then profile.json.bad.1, .bad.2, ...: the first name nothing holds.
fs::path FreeBadName(const fs::path& path) {
  for (int n = 0; n < kMaxBadCopies; ++n) {
    fs::path bad = path;
    bad += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(bad, ec).type() == fs::file_type::not_found) return bad;
  }
  return {};
}

// Keeps the damaged bytes for a look and gets them out of the way of the next save. An
// older damaged copy is never overwritten.
void MoveAside(const fs::path& path, const std::string& why) {
  const fs::path bad = FreeBadName(path);
  if (bad.empty()) {
    Warn(path.string() + " is damaged (" + why + "); " + std::to_string(kMaxBadCopies) +
         " damaged copies are kept already, so this one is not; starting from defaults");
    return;
  }
  std::error_code ec;
  fs::rename(path, bad, ec);
  if (ec) {
    Warn(path.string() + " is damaged (" + why + ") and cannot be moved aside: " + ec.message() +
         "; starting from defaults");
    return;
  }
  Warn(path.string() + " is damaged (" + why + "); kept as " + bad.string() + ", starting from defaults");
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() { return EngineContext::Current().Get<PreferenceStore>(); }

bool PreferenceStore::Open(const fs::path& dir) {
  values_.clear();
  fileBehind_ = false;
  path_ = dir / kFileName;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Warn("cannot use folder " + dir.string() + (ec ? ": " + ec.message() : "") + "; nothing will be saved");
    return false;
  }
  RemoveStaleTempFiles(path_);
  auto status = fs::status(path_, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) {
    // Not ours to replace (a folder, a pipe, a device): Save leaves it alone while it is there.
    Warn(path_.string() + " is not a regular file; it is left alone and nothing is saved while it is there");
    return false;
  }
  Load();
  return true;
}

bool PreferenceStore::OpenDefault() {
  fs::path dir = UserDataDir(kAppFolder);
  if (dir.empty()) {
    Warn("no home or data folder; nothing will be saved");
    OpenInMemory();
    return false;
  }
  return Open(dir);
}

void PreferenceStore::OpenInMemory() {
  values_.clear();
  path_.clear();
  fileBehind_ = false;
}

void PreferenceStore::Load() {
  std::string text, why;
  if (!ReadWholeFile(path_, text)) {
    MoveAside(path_, "cannot be read, or too large");
    return;
  }
  if (!DecodeProfile(text, values_, why)) MoveAside(path_, why);
}

template <class T>
T PreferenceStore::Get(const std::string& key, T def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : def;
}

int PreferenceStore::GetInt(const std::string& key, int def) const { return Get<int>(key, def); }
float PreferenceStore::GetFloat(const std::string& key, float def) const { return Get<float>(key, def); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
  return Get<std::string>(key, def);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Put(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Warn("refusing a non-finite value for \"" + key + "\"");
    return;
  }
  Put(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// An unchanged value costs no write (sliders and timers set the same value often), unless
// the file is behind memory after a failed write.
void PreferenceStore::Put(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && !fileBehind_) return;
  values_.insert_or_assign(key, std::move(value));
  Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0 && !fileBehind_) return;
  Save();
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  Save();
}

void PreferenceStore::Save() {
  if (path_.empty()) return;
  std::string error;
  std::error_code ec;
  const fs::file_type type = fs::status(path_, ec).type();
  const bool ours = type == fs::file_type::not_found || type == fs::file_type::regular;
  if (!ours) error = path_.string() + " is not a regular file and is not replaced";
  if (ours && WriteFileAtomically(path_, EncodeProfile(values_), error)) {
    fileBehind_ = false;
    return;
  }
  // One report per run of failures: a full disk would otherwise print on every slider step.
  if (!fileBehind_) Warn(error + "; changes are kept for this run only");
  fileBehind_ = true;
}

}  // namespace wg

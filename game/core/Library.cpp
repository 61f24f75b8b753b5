/*
 * Reads and writes the saved profile through the preference store, and keeps the values shared
 * during a run in a RunRecord held by the engine context. Profile accessors call EnsureStarted
 * first, which copies the saved effect volume into the record once. From then on the saved SoundFx
 * and the cached SoundFxVolume change independently.
 */
#include "game/core/Library.h"

#include <algorithm>

#include "engine/runtime/EngineContext.h"
#include "engine/services/PreferenceStore.h"

namespace wg {

namespace {

wg::PreferenceStore& Store() { return wg::PreferenceStore::Instance(); }

RunRecord& Record() { return wg::EngineContext::Current().Get<RunRecord>(); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Channels from "#RRGGBB" or "#RRGGBBAA"; false, with out untouched, for anything else.
bool ParseHtmlHex(const std::string& hex, float (&out)[4]) {
  // The length is tested first, so an empty string never reaches hex[0].
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Each pair of digits fills one channel: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
  // 0, and alpha keeps its 1.
  for (size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Copied only once every digit has parsed, so a bad last digit cannot leave a half-changed
  // colour.
  for (int c = 0; c < 4; ++c) out[c] = channels[c];
  return true;
}

}  // namespace

// The cached volume is taken from the profile as it stands when Library is first used.
void Library::EnsureStarted() {
  // Setters come through here as well: if SoundFx(0.5) is the first call of a run, the cache still
  // takes the value saved before it.
  RunRecord& r = Record();
  if (r.started) return;
  r.started = true;
  r.soundFxVolume = Store().GetFloat("SoundFx", kDefaultSoundFx);
}

bool Library::GetBool(const char* key, bool def) {
  EnsureStarted();
  return Store().GetInt(key, def ? 1 : 0) != 0;
}

void Library::SetBool(const char* key, bool v) {
  EnsureStarted();
  Store().SetInt(key, v ? 1 : 0);
}

int Library::Coins() { EnsureStarted(); return std::clamp(Store().GetInt("Coins", 0), 0, kMaxCoins); }
void Library::Coins(int v) { EnsureStarted(); Store().SetInt("Coins", std::clamp(v, 0, kMaxCoins)); }
void Library::PlusCoins(int v) {
  // Added in 64 bits, since a full balance plus a v near INT_MAX would overflow int. 999,999,500 +
  // 1,000 stops at 999,999,999, and 200 - 500 stops at 0.
  const long long sum = static_cast<long long>(Coins()) + v;
  Coins(static_cast<int>(std::clamp<long long>(sum, 0, kMaxCoins)));
}

std::string Library::CurrentLevel() { EnsureStarted(); return Store().GetString("CurrentLevel", kDefaultLevel); }
void Library::CurrentLevel(const std::string& v) { EnsureStarted(); Store().SetString("CurrentLevel", v); }

std::string Library::CurrentCharcter() {
  EnsureStarted();
  return Store().GetString("CurrentCharacter", kDefaultCharacter);
}
void Library::CurrentCharcter(const std::string& v) { EnsureStarted(); Store().SetString("CurrentCharacter", v); }

float Library::Music() { EnsureStarted(); return Store().GetFloat("Music", kDefaultMusic); }
void Library::Music(float v) { EnsureStarted(); Store().SetFloat("Music", v); }

float Library::SoundFx() { EnsureStarted(); return Store().GetFloat("SoundFx", kDefaultSoundFx); }
void Library::SoundFx(float v) { EnsureStarted(); Store().SetFloat("SoundFx", v); }

bool Library::ShowLevel() { return GetBool("ShowLevel", true); }
void Library::ShowLevel(bool v) { SetBool("ShowLevel", v); }
bool Library::ShowDamages() { return GetBool("ShowDamages", true); }
void Library::ShowDamages(bool v) { SetBool("ShowDamages", v); }
bool Library::FreeCoins() { return GetBool("FreeCoins", false); }
void Library::FreeCoins(bool v) { SetBool("FreeCoins", v); }

int Library::CoolDownFreeCoins() { EnsureStarted(); return Store().GetInt("CoolDownFreeCoins", 0); }
void Library::CoolDownFreeCoins(int v) { EnsureStarted(); Store().SetInt("CoolDownFreeCoins", v); }

bool Library::Rating() { return GetBool("Rating", false); }
void Library::Rating(bool v) { SetBool("Rating", v); }
bool Library::isPlayed() { return GetBool("isPlayed", false); }
void Library::isPlayed(bool v) { SetBool("isPlayed", v); }
bool Library::IsShare() { return GetBool("IsShare", false); }
void Library::IsShare(bool v) { SetBool("IsShare", v); }
bool Library::IsLike() { return GetBool("IsLike", false); }
void Library::IsLike(bool v) { SetBool("IsLike", v); }

int Library::LevelStar(const std::string& NameLevel, int Star) {
  EnsureStarted();
  // The level name is the whole key, with no prefix, so it must not match another profile key such
  // as "Coins". Stars are stored unclamped, and a level without an entry reads as 0.
  if (Star != -1) Store().SetInt(NameLevel, Star);
  return Store().GetInt(NameLevel, 0);
}

int Library::LevelCharacter(const std::string& name, int NewLevel) {
  EnsureStarted();
  const std::string key = "Level" + name;
  // -1 means read only, so a level of -1 cannot be written, though other negative levels can. 5000
  // is stored as 1000, and a hero without an entry reads as level 1.
  if (NewLevel != -1) Store().SetInt(key, std::clamp(NewLevel, -kMaxHeroLevel, kMaxHeroLevel));
  return std::clamp(Store().GetInt(key, 1), -kMaxHeroLevel, kMaxHeroLevel);
}

bool Library::ActiveCharacter(const std::string& name, bool set) {
  EnsureStarted();
  const std::string key = "Active" + name;
  if (set) Store().SetInt(key, 1);
  return Store().GetInt(key, 0) != 0;
}

float Library::SoundFxVolume() { EnsureStarted(); return Record().soundFxVolume; }
// Without EnsureStarted here, a volume set as the first call would be overwritten by the saved one
// at the next access.
void Library::SoundFxVolume(float v) { EnsureStarted(); Record().soundFxVolume = v; }

int Library::LockRigibody2D(bool lockX, bool lockY) {
  // Locking X alone gives 4 | 1 = 5, both axes give 7, and neither gives 4.
  return rgbc = kFreezeRotation | (lockX ? kFreezeX : 0) | (lockY ? kFreezeY : 0);
}

wg::Color Library::HexToColor(const std::string& hex) {
  float c[4] = {1, 1, 1, 1};
  ParseHtmlHex(hex, c);  // a failed parse keeps the white, as callers expect
  return {c[0], c[1], c[2], c[3]};
}

void Library::ResetRunState() {
  // The saved profile is untouched. alert is held outside the record, so it needs its own reset.
  Record() = RunRecord{};
  alert.Reset();
}

}  // namespace wg

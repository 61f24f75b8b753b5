#pragma once
// What the game remembers between runs, and the few values components share while it runs.
//
// Every member is static; nobody needs an instance. Each persistent accessor reads or writes
// the preference store at the moment of the call (no cache, no save step). Booleans are
// stored as the ints 0 and 1, and any non-zero stored int reads as true.
//
// The run-time fields are views onto the run record of the current engine context (one for
// the whole run). Nothing resets them on a scene load: `Point` keeps the last save point
// across levels, `alert` names the latest alert. The hero roster clears the level tallies
// itself; ResetRunState exists for tests.
#include <string>
#include <vector>

#include "engine/runtime/ContextField.h"
#include "engine/runtime/ContextHandle.h"
#include "engine/runtime/Handle.h"
#include "engine/runtime/Math.h"
#include "game/core/RunRecord.h"

namespace wg {

class Component;
class GameObject;

class Library {
 public:
  Library() = delete;

  // Saved profile, one getter and one setter each.
  // Clamped to 0..kMaxCoins on read and write, so a hand-edited balance never overflows.
  static int Coins();
  static void Coins(int v);
  static void PlusCoins(int v);  // saturating add (v may be negative)
  static std::string CurrentLevel();  // "Level1".."Level32": highest unlocked level
  static void CurrentLevel(const std::string& v);
  static std::string CurrentCharcter();  // object name of the selected hero template
  static void CurrentCharcter(const std::string& v);
  static float Music();
  static void Music(float v);
  static float SoundFx();
  static void SoundFx(float v);
  static bool ShowLevel();
  static void ShowLevel(bool v);
  static bool ShowDamages();
  static void ShowDamages(bool v);
  static bool FreeCoins();
  static void FreeCoins(bool v);
  static int CoolDownFreeCoins();
  static void CoolDownFreeCoins(int v);
  static bool Rating();
  static void Rating(bool v);
  static bool isPlayed();
  static void isPlayed(bool v);
  static bool IsShare();
  static void IsShare(bool v);
  static bool IsLike();
  static void IsLike(bool v);

  // Keyed values. Star / NewLevel of -1 only read; set false only reads, so ownership
  // is granted and never revoked. Each returns the stored value.
  static int LevelStar(const std::string& NameLevel, int Star);
  // Levels are written and read clamped to +-kMaxHeroLevel, where no cost or scaling overflows.
  static int LevelCharacter(const std::string& name, int NewLevel);
  static bool ActiveCharacter(const std::string& name, bool set);

  // Shared run-time state.
  template <class T, T RunRecord::*Field>
  using Run = wg::ContextField<RunRecord, T, Field>;
  static constexpr Run<bool, &RunRecord::IsPause> IsPause{};  // special attacks freeze the field while true
  static constexpr Run<wg::Vec2, &RunRecord::Point> Point{};  // revival point: the last save point touched
  // Gems dropped again this level.
  static constexpr Run<std::vector<wg::Handle<wg::GameObject>>, &RunRecord::Wishgem> Wishgem{};
  static constexpr Run<int, &RunRecord::Totalkill> Totalkill{};
  static constexpr Run<int, &RunRecord::TotalCoins> TotalCoins{};
  static constexpr Run<int, &RunRecord::Totallevel> Totallevel{};
  static constexpr wg::ContextHandle<wg::Component, Library> alert{};  // the latest alert component
  static constexpr Run<int, &RunRecord::rgbc> rgbc{};  // rigid-body constraint code from LockRigibody2D

  // Cached effect volume. Taken from the saved SoundFx the first time any Library
  // operation runs; afterwards it changes only through the setter, so moving the saved
  // SoundFx alone leaves it alone.
  static float SoundFxVolume();
  static void SoundFxVolume(float v);

  // Constraint code with rotation always frozen: 1 freeze X, 2 freeze Y, 4 freeze rotation.
  static constexpr int kFreezeX = 1, kFreezeY = 2, kFreezeRotation = 4;
  // Stores the code in `rgbc` and returns it.
  static int LockRigibody2D(bool lockX, bool lockY);

  // "#RRGGBBAA" or "#RRGGBB" (hex digits in either case) over opaque white; anything
  // else leaves the white.
  static wg::Color HexToColor(const std::string& hex);

  // Back to the state of a fresh process, SoundFxVolume to be taken again. Tests only: the
  // game never resets Point or alert.
  static void ResetRunState();

  // Profile keys and defaults, as stored.
  static constexpr const char* kDefaultLevel = "Level1";
  static constexpr const char* kDefaultCharacter = "Asc Kairo";
  static constexpr float kDefaultMusic = 0.75f;
  static constexpr float kDefaultSoundFx = 1.0f;
  static constexpr int kTotallevel = RunRecord::kTotallevel;
  // Far below INT_MAX: any sum of a balance and a reward stays in range.
  static constexpr int kMaxCoins = 999'999'999;
  // The store stops at 10; a hand-edited profile may say anything.
  static constexpr int kMaxHeroLevel = 1000;

 private:
  static void EnsureStarted();
  static bool GetBool(const char* key, bool def);
  static void SetBool(const char* key, bool v);
};

}  // namespace wg

/*
 * Checks that the Library accessors map game settings and progress onto typed keys in the
 * preference store, with defaults, limits and no cached balance, and that their run-time state is
 * kept apart from the saved profile. LibraryTest gives each test an empty in-memory store; one
 * test switches to a real folder to prove that changes reach the disk. Tables of small functions
 * drive the accessors, while Prefs() and Stored() look at the raw entries behind them. The
 * remaining tests need no profile: they cover the freeze code, colour parsing, and the conversion
 * between enum values and names.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "engine/assets/AssetPaths.h"
#include "engine/services/PreferenceStore.h"
#include "game/core/Characters.h"
#include "game/core/Enemys.h"
#include "game/core/Library.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::PreferenceStore;
using Value = PreferenceStore::Value;

namespace {

PreferenceStore& Prefs() { return PreferenceStore::Instance(); }

// The stored value with its type, told apart by asking with two different defaults.
std::optional<Value> Stored(const std::string& key) {
  // A typed getter returns its default when the entry has another type, so two different defaults
  // giving the same answer prove the type. A stored int 5 gives 5 and 5; a stored float gives 0
  // and 1 and moves on to the next test. What is neither int nor float is returned as a string.
  const auto& s = Prefs();
  if (!s.HasKey(key)) return std::nullopt;
  if (s.GetInt(key, 0) == s.GetInt(key, 1)) return s.GetInt(key);
  if (s.GetFloat(key, 0) == s.GetFloat(key, 1)) return s.GetFloat(key);
  return s.GetString(key);
}

// The store is a single shared instance, so reopening it in memory is what keeps entries of one
// test out of the next and the tests off the real profile.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs().OpenInMemory();
  }
  void TearDown() override {
  }
};

// The read is a function, not a value, so it runs inside the loop under its own trace and against
// the fresh store.
struct DefaultCase {
  const char* what;
  std::function<Value()> read;
  Value expected;
};

TEST_F(LibraryTest, AFreshProfileGivesEveryDefaultAndReadingWritesNothing) {
  // Booleans are cast to int because that is how they are stored, and the names are given as
  // std::string to match the getters' type.
  const DefaultCase cases[] = {
      {"Coins", [] { return Library::Coins(); }, 0},
      {"CurrentLevel", [] { return Library::CurrentLevel(); }, std::string("Level1")},
      {"CurrentCharcter", [] { return Library::CurrentCharcter(); }, std::string("Asc Kairo")},
      {"Music", [] { return Library::Music(); }, 0.75f},
      {"SoundFx", [] { return Library::SoundFx(); }, 1.0f},
      {"ShowLevel", [] { return int(Library::ShowLevel()); }, 1},
      {"ShowDamages", [] { return int(Library::ShowDamages()); }, 1},
      {"FreeCoins", [] { return int(Library::FreeCoins()); }, 0},
      {"CoolDownFreeCoins", [] { return Library::CoolDownFreeCoins(); }, 0},
      {"Rating", [] { return int(Library::Rating()); }, 0},
      {"isPlayed", [] { return int(Library::isPlayed()); }, 0},
      {"IsShare", [] { return int(Library::IsShare()); }, 0},
      {"IsLike", [] { return int(Library::IsLike()); }, 0},
      {"hero level", [] { return Library::LevelCharacter("Asc Kairo", -1); }, 1},
      {"other hero level", [] { return Library::LevelCharacter("Rysen", -1); }, 1},
      {"hero owned", [] { return int(Library::ActiveCharacter("Asc Kairo", false)); }, 0},
      {"stars of Level1", [] { return Library::LevelStar("Level1", -1); }, 0},
      {"stars of Level32", [] { return Library::LevelStar("Level32", -1); }, 0},
      {"SoundFxVolume", [] { return Library::SoundFxVolume(); }, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Values compare equal only if their types match too, so an accessor returning int 1 where
    // 1.0f is expected fails.
    EXPECT_EQ(c.read(), c.expected);
  }
  // Checked after all the reads above: a getter that saved its default would leave its key behind.
  // Note that CurrentCharcter uses the key "CurrentCharacter", spelled differently from the
  // accessor.
  for (const char* key : {"Coins", "CurrentLevel", "CurrentCharacter", "Music", "SoundFx", "ShowLevel",
                          "LevelAsc Kairo", "ActiveAsc Kairo", "Level1", "Level32"})
    EXPECT_FALSE(Prefs().HasKey(key)) << key;
}

// One setter call with the raw entry it must leave and the getter that must return it.
struct WriteCase {
  const char* what;
  std::function<void()> write;
  const char* key;
  Value stored;
  std::function<Value()> read;
};

TEST_F(LibraryTest, SettersStoreUnderTheExactKeyAndType) {
  const WriteCase cases[] = {
      {"Coins", [] { Library::Coins(1250); }, "Coins", 1250, [] { return Library::Coins(); }},
      {"CurrentLevel", [] { Library::CurrentLevel("Level7"); }, "CurrentLevel", std::string("Level7"),
       [] { return Library::CurrentLevel(); }},
      {"CurrentCharcter", [] { Library::CurrentCharcter("Rysen"); }, "CurrentCharacter", std::string("Rysen"),
       [] { return Library::CurrentCharcter(); }},
      {"Music", [] { Library::Music(0.25f); }, "Music", 0.25f, [] { return Library::Music(); }},
      {"SoundFx", [] { Library::SoundFx(0.0f); }, "SoundFx", 0.0f, [] { return Library::SoundFx(); }},
      {"ShowLevel off", [] { Library::ShowLevel(false); }, "ShowLevel", 0, [] { return int(Library::ShowLevel()); }},
      {"ShowDamages off", [] { Library::ShowDamages(false); }, "ShowDamages", 0,
       [] { return int(Library::ShowDamages()); }},
      {"FreeCoins on", [] { Library::FreeCoins(true); }, "FreeCoins", 1, [] { return int(Library::FreeCoins()); }},
      {"CoolDownFreeCoins", [] { Library::CoolDownFreeCoins(60); }, "CoolDownFreeCoins", 60,
       [] { return Library::CoolDownFreeCoins(); }},
      {"Rating on", [] { Library::Rating(true); }, "Rating", 1, [] { return int(Library::Rating()); }},
      {"isPlayed on", [] { Library::isPlayed(true); }, "isPlayed", 1, [] { return int(Library::isPlayed()); }},
      {"IsShare on", [] { Library::IsShare(true); }, "IsShare", 1, [] { return int(Library::IsShare()); }},
      {"IsLike on", [] { Library::IsLike(true); }, "IsLike", 1, [] { return int(Library::IsLike()); }},
      {"hero level", [] { Library::LevelCharacter("Asc Kairo", 4); }, "LevelAsc Kairo", 4,
       [] { return Library::LevelCharacter("Asc Kairo", -1); }},
      {"hero owned", [] { Library::ActiveCharacter("Asc Kairo", true); }, "ActiveAsc Kairo", 1,
       [] { return int(Library::ActiveCharacter("Asc Kairo", false)); }},
      {"stars", [] { Library::LevelStar("Level7", 2); }, "Level7", 2, [] { return Library::LevelStar("Level7", -1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every case with an empty store, so an entry written by an earlier case cannot satisfy
    // this one.
    Prefs().OpenInMemory();
    c.write();
    // The raw entry is checked before the getter: a setter and getter sharing the same wrong key
    // would agree with each other but lose existing profiles.
    EXPECT_EQ(Stored(c.key), std::optional(c.stored));
    EXPECT_EQ(c.read(), c.stored);
  }
}

TEST_F(LibraryTest, BooleansReadTrueForAnyNonZeroIntAndDefaultForOtherTypes) {
  struct Flag {
    const char* key;
    // Taking the address picks the overload without arguments, the getter, from the getter and
    // setter of the same name.
    bool (*read)();
    bool def;
  } flags[] = {
      {"ShowLevel", Library::ShowLevel, true},  {"ShowDamages", Library::ShowDamages, true},
      {"FreeCoins", Library::FreeCoins, false}, {"Rating", Library::Rating, false},
      {"isPlayed", Library::isPlayed, false},   {"IsShare", Library::IsShare, false},
      {"IsLike", Library::IsLike, false},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.key);
    // The value is tested against zero, not against 1, so 2, -1 and 1000 count as true.
    for (int stored : {0, 1, 2, -1, 1000}) {
      Prefs().SetInt(f.key, stored);
      EXPECT_EQ(f.read(), stored != 0) << stored;
    }
    // Neither the text "1" nor a float zero is converted. For ShowLevel, whose default is true, a
    // stored 0.f therefore still reads as true.
    Prefs().SetString(f.key, "1");
    EXPECT_EQ(f.read(), f.def);
    Prefs().SetFloat(f.key, 0.f);
    EXPECT_EQ(f.read(), f.def);
  }
  EXPECT_EQ(Library::ActiveCharacter("Rysen", false), false);
  // The per-hero flag follows the same rule: 7 counts as owned.
  Prefs().SetInt("ActiveRysen", 7);
  EXPECT_TRUE(Library::ActiveCharacter("Rysen", false));
}

TEST_F(LibraryTest, KeyedCallsWithMinusOneOrFalseOnlyRead) {
  // The second argument is both the new value and the switch between reading and writing: -1, or
  // false for ownership, means read. The missing keys below prove that these reads stored nothing.
  EXPECT_EQ(Library::LevelStar("Level4", -1), 0);
  EXPECT_EQ(Library::LevelCharacter("Tobin", -1), 1);
  EXPECT_FALSE(Library::ActiveCharacter("Tobin", false));
  EXPECT_FALSE(Prefs().HasKey("Level4"));
  EXPECT_FALSE(Prefs().HasKey("LevelTobin"));
  EXPECT_FALSE(Prefs().HasKey("ActiveTobin"));

  struct Case {
    int write;
    int expected;
  } stars[] = {{3, 3}, {-1, 3}, {0, 0}, {-2, -2}, {-1, -2}};  // every value but -1 is written
  for (const auto& c : stars) EXPECT_EQ(Library::LevelStar("Level4", c.write), c.expected) << c.write;
  for (const auto& c : stars) EXPECT_EQ(Library::LevelCharacter("Tobin", c.write), c.expected) << c.write;

  EXPECT_TRUE(Library::ActiveCharacter("Tobin", true));
  EXPECT_TRUE(Library::ActiveCharacter("Tobin", false));  // ownership is never taken back
  EXPECT_EQ(Prefs().GetInt("ActiveTobin"), 1);
}

// Saved numbers come from a hand-editable file: the balance and the hero levels stay where
// the game's sums cannot overflow, on read and on every add.
TEST_F(LibraryTest, SavedCoinsAndHeroLevelsSaturate) {
  // A stored balance, an amount to add and the balance that must result, each chosen at or past a
  // limit.
  struct Case {
    const char* what;
    int stored;
    int add;
    int coins;  // the balance after the add
  } coins[] = {
      {"a full balance plus one kill", INT_MAX, 1, Library::kMaxCoins},
      {"the cap plus a reward", Library::kMaxCoins, 2000, Library::kMaxCoins},
      {"a negative balance reads as none", -50, 0, 0},
      {"INT_MIN plus a reward", INT_MIN, 10, 10},
      {"a huge reward", 5, INT_MAX, Library::kMaxCoins},
      {"spending more than there is", 100, -1000, 0},
  };
  for (const Case& c : coins) {
    Prefs().SetInt("Coins", c.stored);
    // The balance is read before the add, so the limits must already hold for what the file
    // contains.
    EXPECT_GE(Library::Coins(), 0) << c.what;
    EXPECT_LE(Library::Coins(), Library::kMaxCoins) << c.what;
    // The add starts from the limited balance: INT_MIN reads as 0, so adding 10 gives 10. For 5
    // plus INT_MAX a plain int sum would overflow before it could be limited, so the limit has to
    // be applied without forming that sum.
    Library::PlusCoins(c.add);
    EXPECT_EQ(Library::Coins(), c.coins) << c.what;
    // The limited value is also what gets saved, so the damaged number is gone from the store
    // after one add.
    EXPECT_EQ(Prefs().GetInt("Coins"), c.coins) << c.what;
  }
  // Setting the balance directly is limited as well, not just adding to it.
  Library::Coins(INT_MIN);
  EXPECT_EQ(Prefs().GetInt("Coins"), 0);
  // Hero levels are limited on both sides, and unlike coins a negative level stays negative.
  for (int stored : {INT_MAX, INT_MIN}) {
    Prefs().SetInt("LevelAsc Kairo", stored);
    EXPECT_EQ(Library::LevelCharacter("Asc Kairo", -1), stored > 0 ? Library::kMaxHeroLevel : -Library::kMaxHeroLevel);
  }
  EXPECT_EQ(Library::LevelCharacter("Asc Kairo", INT_MAX), Library::kMaxHeroLevel);
}

// Both kinds of entry use "Level" plus a name, so they stay apart only because no hero is called
// like a level's number. The two crossed reads below show this: the hero "3" finds the stars of
// Level3.
TEST_F(LibraryTest, HeroLevelsAndLevelStarsNeverShareAKey) {
  Library::LevelCharacter("Asc Kairo", 5);
  Library::LevelStar("Level3", 2);
  Library::ActiveCharacter("Asc Kairo", true);
  EXPECT_EQ(Library::LevelCharacter("Asc Kairo", -1), 5);
  EXPECT_EQ(Library::LevelStar("Level3", -1), 2);
  EXPECT_EQ(Library::LevelStar("LevelAsc Kairo", -1), 5);  // the same key, seen from the other side
  EXPECT_EQ(Library::LevelCharacter("3", -1), 2);
  EXPECT_EQ(Prefs().GetInt("Level3"), 2);
  EXPECT_EQ(Prefs().GetInt("LevelAsc Kairo"), 5);
  EXPECT_EQ(Prefs().GetInt("ActiveAsc Kairo"), 1);
  // The space in the hero's name is part of the key; dropping it would lose saved levels.
  EXPECT_FALSE(Prefs().HasKey("LevelAscKairo"));
}

TEST_F(LibraryTest, AccessorsReadTheStoreAtEveryCall) {
  EXPECT_EQ(Library::Coins(), 0);
  // Written behind Library's back: the getter must return it at once, so no accessor may keep a
  // copy of the balance.
  Prefs().SetInt("Coins", 42);
  EXPECT_EQ(Library::Coins(), 42);
  Prefs().SetString("CurrentCharacter", "Harrow");
  EXPECT_EQ(Library::CurrentCharcter(), "Harrow");
  Prefs().SetString("Coins", "lots");  // a damaged value reads as the default
  EXPECT_EQ(Library::Coins(), 0);
}

TEST_F(LibraryTest, ChangesReachTheProfileFileAtOnce) {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, and the path is
  // used only after the call has filled it in.
  std::string tmpl = (fs::path(::testing::TempDir()) / "wg_library_XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  ASSERT_TRUE(Prefs().Open(dir));
  Library::Coins(300);
  Library::CurrentLevel("Level2");
  Library::Music(0.5f);
  Library::ShowDamages(false);
  Library::LevelStar("Level1", 3);
  // Nothing asks for a save in between, so whatever is read below was written to disk by the
  // setters themselves.
  ASSERT_TRUE(Prefs().Open(dir));  // reload from disk
  EXPECT_EQ(Library::Coins(), 300);
  EXPECT_EQ(Library::CurrentLevel(), "Level2");
  EXPECT_EQ(Library::Music(), 0.5f);
  EXPECT_FALSE(Library::ShowDamages());
  EXPECT_EQ(Library::LevelStar("Level1", -1), 3);
  // Moves the store off the folder before the folder is deleted, so that later writes have nowhere
  // on disk to go.
  Prefs().OpenInMemory();
  fs::remove_all(dir);
}

TEST_F(LibraryTest, SoundFxVolumeIsTakenOnceAndOnlyTheSetterChangesIt) {
  Prefs().SetFloat("SoundFx", 0.4f);
  EXPECT_EQ(Library::Coins(), 0);  // the first use of Library takes the volume
  // A change to the saved setting must not move the volume in use, which stays at 0.4.
  Prefs().SetFloat("SoundFx", 0.9f);
  EXPECT_EQ(Library::SoundFxVolume(), 0.4f);
  Library::SoundFx(0.2f);  // the settings page alone
  EXPECT_EQ(Library::SoundFxVolume(), 0.4f);
  // SoundFx is the saved setting and SoundFxVolume the level in use; copying one to the other
  // takes an explicit call like this one.
  Library::SoundFxVolume(Library::SoundFx());  // what the main audio does when it is created
  EXPECT_EQ(Library::SoundFxVolume(), 0.2f);
  Library::ResetRunState();  // a fresh process takes the saved value again
  EXPECT_EQ(Library::SoundFxVolume(), 0.2f);
}

TEST_F(LibraryTest, RunStateStartsEmptyAndResetRestoresIt) {
  // Used both before and after the changes, so ResetRunState is held to the same state that a
  // start gives.
  auto expectInitial = [] {
    EXPECT_FALSE(Library::IsPause);
    EXPECT_EQ(Library::Point, wg::Vec2(0, 0));
    EXPECT_TRUE(Library::Wishgem->empty());
    EXPECT_EQ(Library::Totalkill, 0);
    EXPECT_EQ(Library::TotalCoins, 0);
    EXPECT_EQ(Library::Totallevel, 32);
    EXPECT_FALSE(Library::alert.WasSet());
    EXPECT_EQ(Library::rgbc, 0);
  };
  expectInitial();
  Library::IsPause = true;
  Library::Point = {3.5f, -2};
  Library::Wishgem->emplace_back();
  Library::Totalkill = 4;
  Library::TotalCoins = 90;
  // Called for its side effect: it leaves its code in Library::rgbc, which the reset has to put
  // back to 0.
  Library::LockRigibody2D(true, true);
  // Saving and reloading the profile leaves the run-time state alone.
  Library::Coins(5);
  // Reopening empties the saved profile, yet Point and IsPause must survive; ResetRunState alone
  // clears them.
  Prefs().OpenInMemory();
  EXPECT_EQ(Library::Point, wg::Vec2(3.5f, -2));
  EXPECT_TRUE(Library::IsPause);
  Library::ResetRunState();
  expectInitial();
}

TEST(LibraryHelpers, LockRigibody2DAlwaysFreezesRotation) {
  struct Case {
    bool x, y;
    // The code adds 1 for x, 2 for y and a constant 4 for the rotation, so locking both gives 1 +
    // 2 + 4 = 7 and locking neither still gives 4.
    int code;
  } cases[] = {{false, false, 4}, {true, false, 5}, {false, true, 6}, {true, true, 7}};
  for (const auto& c : cases) {
    // A value no call can produce, so the check on rgbc proves that this call stored its result.
    Library::rgbc = -1;
    EXPECT_EQ(Library::LockRigibody2D(c.x, c.y), c.code) << c.x << c.y;
    EXPECT_EQ(Library::rgbc, c.code) << c.x << c.y;
  }
}

// A valid text is a hash followed by exactly six or eight hex digits in either case, read in pairs
// as red, green, blue and alpha. "#DC00FFFF" gives 220, 0, 255 and 255, each divided by 255.
// Anything else returns white as a whole, with no channel taken from the part that could be read.
TEST(LibraryHelpers, HexToColorParsesHtmlHexOverWhite) {
  const wg::Color white{1, 1, 1, 1};
  struct Case {
    const char* hex;
    wg::Color expected;
  } cases[] = {
      {"#DC00FFFF", {220 / 255.f, 0, 1, 1}},
      {"#00000080", {0, 0, 0, 128 / 255.f}},
      {"#FFFFFFFF", white},
      {"#ff8000", {1, 128 / 255.f, 0, 1}},  // six digits: opaque
      {"#0a0B0c0D", {10 / 255.f, 11 / 255.f, 12 / 255.f, 13 / 255.f}},
      {"", white},
      {"#", white},
      {"DC00FFFF", white},  // no hash
      {"#DC00FG00", white},
      {"#DC00F", white},
      {"#DC00FFFF00", white},
      {" #DC00FFFF", white},
      {"#DC00FFF", white},
      {"#-1-1-1-1", white},
  };
  // The last row has the right length, but each pair is "-1", which a lenient number parser would
  // accept; every character has to be checked as a hex digit.
  for (const auto& c : cases) EXPECT_EQ(Library::HexToColor(c.hex), c.expected) << '"' << c.hex << '"';
}

TEST(GameEnums, CharactersHaveTheirValuesAndNames) {
  // The rows stand in the order of the enum values, since the loop below expects 1 for the first
  // and one more for each next row. A new character belongs at the place its value gives it.
  const std::pair<Characters, const char*> all[] = {
      {Characters::BaseKairo, "BaseKairo"},   {Characters::AscKairo, "AscKairo"},
      {Characters::Rysen, "Rysen"},           {Characters::AscRysen, "AscRysen"},
      {Characters::Tobin, "Tobin"},           {Characters::AscTobin, "AscTobin"},
      {Characters::AscReltar, "AscReltar"},   {Characters::AscbReltar, "AscbReltar"},
      {Characters::Harrow, "Harrow"},         {Characters::AscHarrow, "AscHarrow"},
      {Characters::AscgKairo, "AscgKairo"},   {Characters::AscbKairo, "AscbKairo"},
      {Characters::Asc4Zephon, "Asc4Zephon"}, {Characters::AscZephon, "AscZephon"},
      {Characters::Asc3Miraxo, "Asc3Miraxo"}, {Characters::AscMiraxo, "AscMiraxo"},
  };
  int value = 1;
  for (const auto& [c, name] : all) {
    EXPECT_EQ(static_cast<int>(c), value++) << name;
    EXPECT_STREQ(ToString(c), name);
    // The conversion must work both ways, so a name turned into a value and back is unchanged.
    EXPECT_EQ(CharactersFromName(name), c);
  }
  // The values run from 1 to 16. The neighbours 0 and 17 must give an empty string, not a null
  // pointer or a read past the names.
  EXPECT_STREQ(ToString(static_cast<Characters>(0)), "");
  EXPECT_STREQ(ToString(static_cast<Characters>(17)), "");
  // Names must match exactly, including case and spaces. "Asc Kairo", the form used in the profile
  // keys, is not the enum's name.
  for (const char* bad : {"", "basekairo", "Asc Kairo", "AscKairo ", "Husk"}) EXPECT_EQ(CharactersFromName(bad), std::nullopt) << bad;
}

// The names of the kinds come from the kinds data in the assets folder.
TEST(GameEnums, EnemysHaveTheirValuesAndNames) {
  // The asset roots are shared by the whole process. They are saved here and put back at the end,
  // and the checks in between use EXPECT, which does not leave the test early, so a failed check
  // cannot skip the restoring.
  const fs::path oldSource = wg::AssetPaths::Source(), oldGenerated = wg::AssetPaths::Generated();
  // The roots must point to the real assets before the first name is asked for, as the names are
  // read from there.
  wg::AssetPaths::SetRoots(fs::path(WG_TEST_FIXTURES) / ".." / ".." / "assets", "no-generated");
  const std::pair<Enemys, const char*> all[] = {
      {Enemys::Husk, "Husk"},       {Enemys::Morvath, "Morvath"}, {Enemys::Synthra, "Synthra"},
      {Enemys::Vatlings, "Vatlings"}, {Enemys::Gorm, "Gorm"},     {Enemys::KrylGolden, "KrylGolden"},
      {Enemys::Torvald, "Torvald"}, {Enemys::Seskar, "Seskar"},   {Enemys::Anubor, "Anubor"},
      {Enemys::Plexo, "Plexo"},     {Enemys::Verdil, "Verdil"},   {Enemys::Kestrax, "Kestrax"},
      {Enemys::Kairoa, "Kairoa"},   {Enemys::Pumbrak, "Pumbrak"},
  };
  // As with the characters, the table is in value order, here from 1 to 14.
  int value = 1;
  for (const auto& [e, name] : all) {
    EXPECT_EQ(static_cast<int>(e), value++) << name;
    EXPECT_STREQ(ToString(e), name);
    EXPECT_EQ(EnemysFromName(name), e);
  }
  EXPECT_STREQ(ToString(static_cast<Enemys>(0)), "");
  EXPECT_STREQ(ToString(static_cast<Enemys>(1001)), "") << "beyond any value the kinds data may give";
  // "BaseKairo" is a valid character name, so it shows that the two sets of names are kept apart.
  for (const char* bad : {"", "husk", "BaseKairo"}) EXPECT_EQ(EnemysFromName(bad), std::nullopt) << bad;
  wg::AssetPaths::SetRoots(oldSource, oldGenerated);
}

}  // namespace

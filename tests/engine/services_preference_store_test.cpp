/*
 * Exercises the on-disk store of typed player preferences, mostly by changing one store and
 * opening a second on the same folder to see what reached the file. The store saves on each real
 * change and replaces the file as a whole. A profile it cannot accept is moved aside and defaults
 * apply, and a failed write leaves the values in memory. Each fixture test works in a fresh
 * temporary folder, and LogCapture counts the messages, since one problem should give one line.
 * The last test covers the choice of the data folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>
#include <variant>

#include "engine/runtime/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/UserDataDir.h"

namespace fs = std::filesystem;
using wg::PreferenceStore;

namespace {

// Binary mode keeps the bytes exact for the damaged-file comparisons. A missing file reads as an
// empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  // Replaces what was there, so a test can put a new profile in place between two opens.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The value under key with its type, told apart by asking with two different defaults.
std::optional<PreferenceStore::Value> Stored(const PreferenceStore& s, const std::string& key) {
  // A getter returns its default for a key of another type. So 250 answers 250 to both integer
  // questions and is an int, while 0.75f answers 0 and then 1 and falls through to the float
  // check.
  if (!s.HasKey(key)) return std::nullopt;
  if (s.GetInt(key, 0) == s.GetInt(key, 1)) return s.GetInt(key);
  if (s.GetFloat(key, 0) == s.GetFloat(key, 1)) return s.GetFloat(key);
  return s.GetString(key);
}

// The variant holds one alternative and get_if gives null for the others, so one setter runs.
void Set(PreferenceStore& s, const std::string& key, const PreferenceStore::Value& v) {
  if (auto* i = std::get_if<int>(&v)) s.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&v)) s.SetFloat(key, *f);
  if (auto* t = std::get_if<std::string>(&v)) s.SetString(key, *t);
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  // Directory iteration has no set order; sorting makes the list comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// Collects what the store logs, one entry per message, while it lives.
class LogCapture {
 public:
  // The sink keeps a pointer to this object. lines_ is declared before old_ and so is built before
  // the sink goes in; swapping the two members would let a message reach a vector that does not
  // exist yet.
  LogCapture() : old_(wg::SetLogSink([this](wg::LogLevel, const std::string& m) { lines_.push_back(m); })) {}
  // Puts the earlier sink back, so captures must end in the reverse order of their start, as
  // nested scopes do.
  ~LogCapture() { wg::SetLogSink(std::move(old_)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Text() const {
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }

 private:
  std::vector<std::string> lines_;
  wg::LogSink old_;
};

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::path(::testing::TempDir()) / "wg_prefs_XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, hence the writable string.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root_ = tmpl;
    // Named but not created: opening a store has to make it, and tests that need files in it first
    // create it themselves.
    dir_ = root_ / "profile";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw, so a failed clean-up cannot end the test program.
    fs::remove_all(root_, ec);
  }
  fs::path File() const { return dir_ / "profile.json"; }
  fs::path Bad() const { return dir_ / "profile.json.bad"; }

  fs::path root_, dir_;
};

struct TypedCase {
  std::string key;
  PreferenceStore::Value value;
};

// Each entry is a value that a careless file format would change: the ends of the int range,
// floats that look like ints, keys differing in case alone, an empty key and text that needs
// escaping.
const std::vector<TypedCase> kTypedCases = {
    {"Coins", 250},
    {"Negative", -17},
    {"Big", INT_MAX},
    {"Small", INT_MIN},
    {"Music", 0.75f},
    {"Inexact", 0.3f},  // not exact in binary: must come back as the very same float
    {"Tiny", 1e-30f},
    {"WholeFloat", 1.0f},  // stays a float, not an int, across the file
    {"CurrentCharacter", std::string("Asc Kairo")},
    {"LevelAsc Kairo", 4},  // keys may hold spaces
    {"coins", 9},           // and are case-sensitive
    {"Empty", std::string()},
    {"Quoted", std::string("say \"hi\"\n\tback\\slash")},
    {"Unicode", std::string("Kh\xc3\xa1nh \xe2\x98\x85")},
    {"", std::string("empty key")},
};

// The first store is gone before the second opens, so the values can come from nowhere but the
// file.
TEST_F(PreferenceStoreTest, EveryTypeSurvivesAReopen) {
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir_));
    for (const auto& c : kTypedCases) Set(s, c.key, c.value);
  }
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir_));
  for (const auto& c : kTypedCases) {
    SCOPED_TRACE(c.key);
    // Variants are equal just when they hold the same type as well as the same value, so
    // WholeFloat read back as the int 1 would fail here.
    EXPECT_EQ(Stored(s, c.key), std::optional(c.value));
  }
  EXPECT_EQ(s.GetInt("Coins"), 250);
  EXPECT_EQ(s.GetInt("coins"), 9);
  EXPECT_FALSE(fs::exists(Bad()));
}

// Nothing is converted between types: the string "7" asked for as an int gives the default -1, and
// so does a key in the wrong case.
TEST_F(PreferenceStoreTest, ReadsGiveTheDefaultForAbsentKeysAndOtherTypes) {
  PreferenceStore s;
  s.OpenInMemory();
  s.SetInt("I", 5);
  s.SetFloat("F", 2.5f);
  s.SetString("S", "7");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  } cases[] = {
      {"I", 5, -1.f, "def"},
      {"F", -1, 2.5f, "def"},
      {"S", -1, -1.f, "7"},  // a numeric string is still a string
      {"Absent", -1, -1.f, "def"},
      {"i", -1, -1.f, "def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(s.GetFloat(c.key, -1.f), c.asFloat);
    EXPECT_EQ(s.GetString(c.key, "def"), c.asString);
  }
  // A set of another type replaces the value and its type.
  s.SetString("I", "now text");
  EXPECT_EQ(s.GetInt("I", -1), -1);
  EXPECT_EQ(s.GetString("I"), "now text");
}

// One bad entry rejects the whole file, so Coins is absent too although its own entry is sound.
// The bare 1 under "float" in the second file must load as a float.
TEST_F(PreferenceStoreTest, AHandWrittenProfileInTheDocumentedFormatLoads) {
  fs::create_directories(dir_);
  WriteFile(File(), R"({"version": 1, "values": {
      "Coins": {"int": 250}, "Music": {"float": 0.75}, "SoundFx": {"float": 1},
      "CurrentCharacter": {"string": "Asc Kairo"}, "Big": {"int": 4000000000000000000}}})");
  // The last entry is out of int range, so this file is not acceptable as a whole...
  PreferenceStore s;
  {
    LogCapture log;
    ASSERT_TRUE(s.Open(dir_));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_FALSE(s.HasKey("Coins"));
  // ...and without it, it is.
  WriteFile(File(), R"({"version": 1, "values": {
      "Coins": {"int": 250}, "Music": {"float": 0.75}, "SoundFx": {"float": 1},
      "CurrentCharacter": {"string": "Asc Kairo"}}})");
  // Opens the same store a second time, which loads the new file in place of the empty state left
  // by the rejected one.
  ASSERT_TRUE(s.Open(dir_));
  EXPECT_EQ(Stored(s, "Coins"), std::optional<PreferenceStore::Value>(250));
  EXPECT_EQ(Stored(s, "Music"), std::optional<PreferenceStore::Value>(0.75f));
  EXPECT_EQ(Stored(s, "SoundFx"), std::optional<PreferenceStore::Value>(1.0f));
  EXPECT_EQ(s.GetString("CurrentCharacter"), "Asc Kairo");
}

// The cases run from files that are not JSON, through a wrong or missing version, to single
// entries whose type name, value type or range does not fit. Each must end the same way: one
// message, the bytes kept and an empty store that still works.
TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsBadAndDefaultsApply) {
  const std::string truncated = R"({"version": 1, "values": {"Coins": {"int": 25)";
  const std::string cases[] = {
      "",
      "not json at all",
      truncated,
      std::string("\0\0\x01\xff garbage", 13),
      "[1, 2, 3]",
      R"({"values": {"Coins": {"int": 5}}})",
      R"({"version": 2, "values": {"Coins": {"int": 5}}})",
      R"({"version": 1})",
      R"({"version": 1, "values": [1]})",
      R"({"version": 1, "values": {"Coins": 5}})",
      R"({"version": 1, "values": {"Coins": {"int": "5"}}})",
      R"({"version": 1, "values": {"Coins": {"int": 5.5}}})",
      R"({"version": 1, "values": {"Coins": {"int": 5, "float": 5}}})",
      R"({"version": 1, "values": {"Coins": {"double": 5}}})",
      R"({"version": 1, "values": {"Coins": {"int": 9999999999}}})",
      R"({"version": 1, "values": {"Music": {"float": 1e300}}})",
      R"({"version": 1, "values": {"Name": {"string": 5}}})",
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged);
    // Clears the .bad file of the round before; otherwise this round's copy would get a numbered
    // name and the checks on Bad() would read the wrong one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(File(), damaged);
    PreferenceStore s;
    LogCapture log;
    // A damaged profile does not count as a failure to open, because the store can still save.
    EXPECT_TRUE(s.Open(dir_));
    std::string err = log.Text();
    EXPECT_EQ(log.Lines().size(), 1u) << err;
    EXPECT_NE(err.find(File().string()), std::string::npos) << err;
    EXPECT_NE(err.find("profile.json.bad"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(Bad()), damaged);
    // The file is moved, not copied, so the next open does not stumble over it again.
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(s.HasKey("Coins"));
    EXPECT_EQ(s.GetInt("Coins", 3), 3);
    // The next change makes a sound profile and leaves the damaged bytes alone.
    s.SetInt("Coins", 8);
    PreferenceStore again;
    EXPECT_TRUE(again.Open(dir_));
    EXPECT_EQ(again.GetInt("Coins"), 8);
    EXPECT_EQ(ReadFile(Bad()), damaged);
  }
}

// Each damaged profile is kept under the first free name: older copies are never lost.
TEST_F(PreferenceStoreTest, DamagedProfilesAreKeptUnderNumberedNames) {
  fs::create_directories(dir_);
  // Takes a numbered name in advance. The search has to step over it, so the second damaged
  // profile goes to .bad.2.
  WriteFile(dir_ / "profile.json.bad.1", "kept by hand");
  const std::vector<std::pair<std::string, std::string>> rounds = {
      {"first damage", "profile.json.bad"},
      {"second damage", "profile.json.bad.2"},  // .bad.1 is taken already
      {"third damage", "profile.json.bad.3"},
  };
  for (const auto& [damaged, keptAs] : rounds) {
    WriteFile(File(), damaged);
    PreferenceStore s;
    LogCapture log;
    EXPECT_TRUE(s.Open(dir_));
    EXPECT_NE(log.Text().find(keptAs), std::string::npos) << log.Text();
  }
  // The search in the message alone is weak for the first round, as its name is the start of the
  // later ones; comparing the bytes of all three settles where each went.
  for (const auto& [damaged, keptAs] : rounds) EXPECT_EQ(ReadFile(dir_ / keptAs), damaged) << keptAs;
  EXPECT_EQ(ReadFile(dir_ / "profile.json.bad.1"), "kept by hand");
}

TEST_F(PreferenceStoreTest, AnOversizedFileIsSetAsideUnread) {
  fs::create_directories(dir_);
  WriteFile(File(), R"({"version": 1, "values": {}})");
  // The valid JSON is stretched to 64 MiB with zero bytes, so its size is what stands out. It must
  // be kept whole, which the size check on the .bad file confirms.
  fs::resize_file(File(), 64u << 20);  // sparse: costs no disk
  PreferenceStore s;
  LogCapture log;
  EXPECT_TRUE(s.Open(dir_));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(fs::file_size(Bad()), 64u << 20);
  EXPECT_FALSE(fs::exists(File()));
}

// Every missing level is made, also one with a space in its name. Opening alone writes no profile;
// the first change does, without a separate save call.
TEST_F(PreferenceStoreTest, AMissingFolderIsCreated) {
  fs::path deep = root_ / "a" / "b c" / "wishgems";
  PreferenceStore s;
  ASSERT_TRUE(s.Open(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(s.Path(), deep / "profile.json");
  EXPECT_FALSE(fs::exists(s.Path()));  // nothing to save yet
  s.SetString("CurrentLevel", "Level2");
  PreferenceStore again;
  ASSERT_TRUE(again.Open(deep));
  EXPECT_EQ(again.GetString("CurrentLevel"), "Level2");
}

// A deletion must be saved just like a set. Each check goes through a newly opened store, as the
// one that deleted would look right even with nothing written.
TEST_F(PreferenceStoreTest, DeletionsReachTheFile) {
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir_));
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    s.SetInt("C", 3);
    s.DeleteKey("B");
  }
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir_));
  EXPECT_TRUE(s.HasKey("A"));
  EXPECT_FALSE(s.HasKey("B"));
  EXPECT_EQ(s.GetInt("C"), 3);
  s.DeleteAll();
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir_));
  EXPECT_FALSE(again.HasKey("A"));
  EXPECT_FALSE(again.HasKey("C"));
}

// A save puts a new file in the old one's place, and the new one exists before the old one goes,
// so it has another inode. An equal inode therefore means that no write took place.
TEST_F(PreferenceStoreTest, AnUnchangedValueDoesNotRewriteTheFile) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir_));
  s.SetFloat("Music", 0.5f);
  struct stat before{}, after{};
  ASSERT_EQ(::stat(File().c_str(), &before), 0);
  s.SetFloat("Music", 0.5f);
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  s.SetInt("Music", 0);  // same number, other type: a change
  ASSERT_EQ(::stat(File().c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
}

// NaN and infinity have no JSON number, so such a set is refused with a message naming the key,
// and the earlier 0.5 stays.
TEST_F(PreferenceStoreTest, ValuesWithoutAJsonFormNeverBreakTheFile) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir_));
  s.SetFloat("Music", 0.5f);
  {
    LogCapture log;
    s.SetFloat("Music", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("Music", std::numeric_limits<float>::infinity());
    EXPECT_NE(log.Text().find("Music"), std::string::npos);
  }
  EXPECT_EQ(s.GetFloat("Music"), 0.5f);
  // JSON text must be UTF-8. What these bytes read back as is left open; the test asks that the
  // file still loads without a message and keeps its other values.
  s.SetString("Broken \xff key", "bytes \xc3 that are not UTF-8");
  PreferenceStore again;
  LogCapture log;
  ASSERT_TRUE(again.Open(dir_));
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(again.GetFloat("Music"), 0.5f);
  EXPECT_FALSE(fs::exists(Bad()));
}

// Disk full and read-only folders act alike: the write fails. As root a read-only mode
// does not stop writes, so the failures are made from paths that cannot be written.
TEST_F(PreferenceStoreTest, WriteFailuresAreReportedOnceAndKeepTheValueInMemory) {
  struct Case {
    const char* name;
    // Puts something in the way that makes saving fail; unblock takes it away again. Lambdas
    // without captures convert to these plain pointers.
    void (*block)(const fs::path& dir);
    void (*unblock)(const fs::path& dir);
  } cases[] = {
      {"profile.json is a folder",
       [](const fs::path& d) { fs::create_directories(d / "profile.json"); },
       [](const fs::path& d) { fs::remove(d / "profile.json"); }},
      {"profile.json is a FIFO",  // never opened for reading (it would block) nor replaced
       [](const fs::path& d) { fs::create_directories(d); ::mkfifo((d / "profile.json").c_str(), 0600); },
       [](const fs::path& d) { fs::remove(d / "profile.json"); }},
      {"profile folder is a file",
       [](const fs::path& d) { fs::create_directories(d.parent_path()); WriteFile(d, "x"); },
       [](const fs::path& d) { fs::remove(d); fs::create_directories(d); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    c.block(dir_);
    PreferenceStore s;
    std::string err;
    {
      LogCapture log;
      // False says that nothing can be saved here, but the store stays usable and the sets below
      // still take effect in memory.
      EXPECT_FALSE(s.Open(dir_));
      s.SetInt("Coins", 10);
      s.SetInt("Coins", 20);
      s.SetString("CurrentLevel", "Level3");
      err = log.Text();
      // One line when opening, one for the first failed write; the rest are quiet.
      EXPECT_EQ(log.Lines().size(), 2u) << err;
    }
    EXPECT_NE(err.find(dir_.string()), std::string::npos) << err;
    // The check holds for the third case as well: with a plain file where the folder should be,
    // nothing can exist below it.
    EXPECT_FALSE(fs::is_regular_file(File())) << "what stands in the profile's place is left alone";
    EXPECT_EQ(s.GetInt("Coins"), 20);
    EXPECT_EQ(s.GetString("CurrentLevel"), "Level3");
    // Once writing works again, the next change saves everything held in memory.
    c.unblock(dir_);
    // Coins is 20 already. The rule that an unchanged value writes nothing must not apply while
    // earlier changes are unsaved, or neither this nor CurrentLevel would reach the file.
    s.SetInt("Coins", 20);
    PreferenceStore again;
    ASSERT_TRUE(again.Open(dir_));
    EXPECT_EQ(again.GetInt("Coins"), 20);
    EXPECT_EQ(again.GetString("CurrentLevel"), "Level3");
  }
}

// Switching to memory drops both the loaded values and the path, so the 99 cannot touch the
// profile, which still says 1.
TEST_F(PreferenceStoreTest, MemoryModeWritesNothing) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir_));
  s.SetInt("Coins", 1);
  s.OpenInMemory();
  EXPECT_TRUE(s.InMemory());
  EXPECT_TRUE(s.Path().empty());
  EXPECT_FALSE(s.HasKey("Coins"));
  s.SetInt("Coins", 99);
  EXPECT_EQ(s.GetInt("Coins"), 99);
  PreferenceStore disk;
  ASSERT_TRUE(disk.Open(dir_));
  EXPECT_EQ(disk.GetInt("Coins"), 1);
}

// The match is on "profile.json.tmp." with its last dot: .tmpnot and unrelated files survive. No
// profile.json appears, since opening without a change saves nothing.
TEST_F(PreferenceStoreTest, OpeningRemovesTemporaryFilesOfADeadWriter) {
  fs::create_directories(dir_);
  WriteFile(dir_ / "profile.json.tmp.Ab12Cd", "{\"half");
  WriteFile(dir_ / "profile.json.tmpnot", "keep");
  WriteFile(dir_ / "notes.txt", "keep");
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir_));
  EXPECT_EQ(FilesIn(dir_), (std::vector<fs::path>{"notes.txt", "profile.json.tmpnot"}));
}

// A writer killed at any instant leaves a profile that loads and holds one of the states it
// wrote in full. Each round pairs a counter with a large string that repeats it, written as
// two separate changes, so a torn file or a half-applied value shows up.
TEST_F(PreferenceStoreTest, AWriterKilledMidWriteLeavesAConsistentProfile) {
  const int delaysMs[] = {1, 4, 9, 17, 33};
  int lastCounter = 0;
  for (int delay : delaysMs) {
    SCOPED_TRACE(delay);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop; being killed is its one way out, so it cannot run on into
    // the checks meant for the parent.
    if (child == 0) {
      ::close(ready[0]);
      PreferenceStore s;
      s.Open(dir_);
      // Carries on from the saved counter, which makes the numbers rise from round to round.
      for (int i = s.GetInt("Counter") + 1;; ++i) {
        s.SetInt("Counter", i);
        s.SetString("Mirror", std::to_string(i) + ":" + std::string(20000, static_cast<char>('a' + i % 26)));
        // Reports once, after the first full round, then closes the pipe and sets -1 so that later
        // rounds skip this.
        if (ready[1] >= 0) {
          [[maybe_unused]] auto n = ::write(ready[1], "x", 1);
          ::close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    ::close(ready[1]);
    char byte;
    // The parent has closed its own write end first, so if the child died early this read would
    // return 0 and fail instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the child has finished one full round
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Shows that the child was still writing when the kill came and had not ended by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    PreferenceStore s;
    {
      LogCapture log;
      ASSERT_TRUE(s.Open(dir_));
      EXPECT_EQ(log.Text(), "");
    }
    EXPECT_FALSE(fs::exists(Bad()));
    int counter = s.GetInt("Counter", -1);
    std::string mirror = s.GetString("Mirror");
    size_t colon = mirror.find(':');
    ASSERT_NE(colon, std::string::npos);
    int mirrored = std::stoi(mirror.substr(0, colon));
    // Counter is saved before Mirror. A kill between the two leaves, say, 8 beside a mirror of 7;
    // a larger gap or a mirror in front would mean that a saved state was lost.
    EXPECT_TRUE(counter == mirrored || counter == mirrored + 1) << counter << " vs " << mirrored;
    // The letter follows from the mirror's own number, 7 giving 'h', so text mixed from two rounds
    // or cut short does not match.
    EXPECT_EQ(mirror.substr(colon + 1), std::string(20000, static_cast<char>('a' + mirrored % 26)));
    // Each round finishes at least one write past the last counter, so an equal or smaller number
    // means that the profile fell back.
    EXPECT_GT(counter, lastCounter);
    lastCounter = counter;
    // A temporary file left by the killed writer must be gone, removed by the open above.
    EXPECT_EQ(FilesIn(dir_), std::vector<fs::path>{"profile.json"});
  }
}

// An absolute first path wins; unset, empty and relative ones fall back to .local/share under the
// home folder. With no usable home either, the result is an empty path and not a guess.
TEST(UserDataDirTest, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data", "/home/p", "/data/wishgems"},
      {nullptr, "/home/p", "/home/p/.local/share/wishgems"},
      {"", "/home/p", "/home/p/.local/share/wishgems"},
      {"relative/dir", "/home/p", "/home/p/.local/share/wishgems"},  // relative ones are ignored
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(wg::UserDataDirFrom(c.xdg, c.home, "wishgems"), fs::path(c.expected));
  }
}

}  // namespace

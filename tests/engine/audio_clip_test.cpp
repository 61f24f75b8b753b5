// Clips: WAV headers, the clip cache and the generated bank list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipBank.h"
#include "engine/audio/WavInfo.h"
#include "engine/runtime/Log.h"

namespace fs = std::filesystem;
using namespace wg;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds small WAV files byte by byte and checks how they are read back: the header fields, the
// lookup of clips by name with its warnings, and the names listed in bank.json. The byte helpers
// nest, as a format body goes into a chunk, chunks go into a RIFF wrapper and the result goes to a
// file. The fixture points the asset roots at a temporary directory and collects log messages
// above Info level, so a test can count warnings.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
// A nonzero declared size is written in place of the real one while the body stays as it is, which
// is how a header that lies about its length is made. Zero stands for "use the real size", so a
// declared size of zero can't be asked for.
void PutChunk(Bytes& b, const char* id, const Bytes& body, uint32_t declared = 0) {
  // Exactly four characters are copied, so a shorter id must be filled up with spaces, as in "fmt
  // ".
  b.insert(b.end(), id, id + 4);
  Put32(b, declared ? declared : uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  // The pad byte isn't counted in the size field. A 5-byte body declares 5 but takes 8 + 5 + 1 =
  // 14 bytes with its header.
  if (body.size() & 1) b.push_back(0);
}
Bytes Fmt(uint16_t format, int channels, int rate, int bits) {
  Bytes f;
  // Two 16-bit channels give 2 * 16 / 8 = 4 bytes a frame. One 4-bit channel gives 4 / 8 = 0 in
  // integer division, so the compressed case carries a frame size and a byte rate of 0.
  const int align = channels * bits / 8;
  Put16(f, format);
  Put16(f, uint16_t(channels));
  Put32(f, uint32_t(rate));
  Put32(f, uint32_t(rate * align));
  Put16(f, uint16_t(align));
  Put16(f, uint16_t(bits));
  return f;
}
Bytes Riff(const Bytes& chunks, const char* kind = "WAVE") {
  Bytes b{'R', 'I', 'F', 'F'};
  // The RIFF size covers the four-letter kind and the chunks, but not the tag and the size field
  // before them.
  Put32(b, uint32_t(chunks.size() + 4));
  b.insert(b.end(), kind, kind + 4);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}
Bytes Silence(size_t n) { return Bytes(n, 0); }

void WriteFile(const fs::path& p, const Bytes& b) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary, so the file is flushed and closed when this statement ends and can
  // be read right after.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

class TempAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir_ = fs::path(::testing::TempDir()) / ("wg_audio_clip_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "gen" / "sounds");
    fs::create_directories(dir_ / "src" / "sounds");
    AssetPaths::SetRoots(dir_ / "src", dir_ / "gen");
    oldSink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level != LogLevel::Info) warnings_.push_back(m);
    });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
    SetLogSink(oldSink_);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  LogSink oldSink_;
  std::vector<std::string> warnings_;
};

// The numbers are compared only for valid rows; refused rows leave them at 0. A frame is one
// sample for each channel, so frames are data bytes divided by channels * bits / 8.
struct HeaderCase {
  const char* what;
  Bytes file;
  bool valid;
  int rate, channels, bits;
  uint32_t frames;
};

std::vector<HeaderCase> HeaderCases() {
  Bytes listThenData;
  PutChunk(listThenData, "LIST", Silence(5));  // odd size: padded to an even offset
  PutChunk(listThenData, "fmt ", Fmt(1, 1, 22050, 16));
  PutChunk(listThenData, "data", Silence(22050 * 2));
  Bytes mono, stereo, eight, flt, streaming, dataFirst, adpcm, shortFmt, noData;
  PutChunk(mono, "fmt ", Fmt(1, 1, 44100, 16));
  PutChunk(mono, "data", Silence(44100));  // 22050 frames: half a second
  PutChunk(stereo, "fmt ", Fmt(1, 2, 44100, 16));
  PutChunk(stereo, "data", Silence(4 * 4410));
  PutChunk(eight, "fmt ", Fmt(1, 1, 8000, 8));
  PutChunk(eight, "data", Silence(2000));
  PutChunk(flt, "fmt ", Fmt(3, 1, 48000, 32));
  PutChunk(flt, "data", Silence(4 * 4800));
  PutChunk(streaming, "fmt ", Fmt(1, 1, 44100, 16));
  // 882 bytes at 2 a frame make the 441 frames expected, so the length must come from the bytes
  // present and not from the declared size.
  PutChunk(streaming, "data", Silence(882), 0xFFFFFFFFu);  // size left unset by a streamer
  PutChunk(dataFirst, "data", Silence(100));
  PutChunk(dataFirst, "fmt ", Fmt(1, 1, 44100, 16));
  PutChunk(adpcm, "fmt ", Fmt(2, 1, 44100, 4));
  PutChunk(adpcm, "data", Silence(100));
  // Four bytes hold the format and the channel count, and the body ends before the rate.
  PutChunk(shortFmt, "fmt ", Bytes{1, 0, 1, 0});
  PutChunk(shortFmt, "data", Silence(100));
  PutChunk(noData, "fmt ", Fmt(1, 1, 44100, 16));
  // Damaged headers: numbers no real clip has.
  Bytes manyChannels, hugeRate, oddAlign;
  // 300 channels of 16 bits make 600 bytes a frame, so the data below is one whole frame and the
  // channel count alone is out of range.
  PutChunk(manyChannels, "fmt ", Fmt(1, 300, 44100, 16));
  PutChunk(manyChannels, "data", Silence(600));
  Bytes rateFmt = Fmt(1, 1, 44100, 16);
  // Byte 7 is the top byte of the little-endian rate, which turns 44100 (0xAC44) into 0x8000AC44.
  rateFmt[7] = 0x80;  // 2^31 and more: negative as an int
  PutChunk(hugeRate, "fmt ", rateFmt);
  PutChunk(hugeRate, "data", Silence(100));
  Bytes alignFmt = Fmt(1, 2, 44100, 16);
  alignFmt[12] = 1;  // one byte a frame for two 16-bit channels
  PutChunk(oddAlign, "fmt ", alignFmt);
  PutChunk(oddAlign, "data", Silence(100));
  return {
      {"mono 16-bit", Riff(mono), true, 44100, 1, 16, 22050},
      {"stereo", Riff(stereo), true, 44100, 2, 16, 4410},
      {"8-bit", Riff(eight), true, 8000, 1, 8, 2000},
      {"float", Riff(flt), true, 48000, 1, 32, 4800},
      {"other chunks first", Riff(listThenData), true, 22050, 1, 16, 22050},
      {"streamed size", Riff(streaming), true, 44100, 1, 16, 441},
      {"data before fmt", Riff(dataFirst), false, 0, 0, 0, 0},
      {"compressed", Riff(adpcm), false, 0, 0, 0, 0},
      {"short fmt", Riff(shortFmt), false, 0, 0, 0, 0},
      {"no data", Riff(noData), false, 0, 0, 0, 0},
      {"not WAVE", Riff(mono, "AVI "), false, 0, 0, 0, 0},
      {"empty file", Bytes{}, false, 0, 0, 0, 0},
      {"300 channels", Riff(manyChannels), false, 0, 0, 0, 0},
      {"a rate past 2^31", Riff(hugeRate), false, 0, 0, 0, 0},
      {"frame size not channels x bits", Riff(oddAlign), false, 0, 0, 0, 0},
  };
}

}  // namespace

TEST_F(TempAssets, WavHeadersGiveFormatAndLength) {
  int n = 0;
  for (const HeaderCase& c : HeaderCases()) {
    SCOPED_TRACE(c.what);
    const fs::path p = dir_ / ("case" + std::to_string(n++) + ".wav");
    WriteFile(p, c.file);
    auto info = ReadWavInfo(p);
    // Stops the test on a mismatch, because the lines below would otherwise read an empty
    // optional.
    ASSERT_EQ(info.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(info->sampleRate, c.rate);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->bitsPerSample, c.bits);
    EXPECT_EQ(info->Frames(), c.frames);
    EXPECT_NEAR(info->Length(), double(c.frames) / c.rate, 1e-6);
  }
  EXPECT_FALSE(ReadWavInfo(dir_ / "missing.wav").has_value());
}

TEST_F(TempAssets, ClipsAreFoundByNameGeneratedFirstAndCached) {
  Bytes half;
  PutChunk(half, "fmt ", Fmt(1, 1, 44100, 16));
  PutChunk(half, "data", Silence(44100));
  Bytes quarter;
  PutChunk(quarter, "fmt ", Fmt(1, 1, 44100, 16));
  PutChunk(quarter, "data", Silence(22050));
  WriteFile(dir_ / "gen" / "sounds" / "jump.wav", Riff(half));
  // The two files of one name differ in length, so the length tells which root was used: 44100
  // bytes are 0.5 s and 22050 bytes 0.25 s.
  WriteFile(dir_ / "src" / "sounds" / "jump.wav", Riff(quarter));
  WriteFile(dir_ / "src" / "sounds" / "shipped.wav", Riff(quarter));

  ClipRef jump = AudioClips::Get("jump");
  ASSERT_TRUE(jump);
  EXPECT_EQ(jump->name, "jump");
  EXPECT_NEAR(jump->Length(), 0.5f, 1e-6);  // the generated one wins
  EXPECT_EQ(AudioClips::Get("jump"), jump);  // loaded once
  ASSERT_TRUE(AudioClips::Get("shipped"));
  EXPECT_NEAR(AudioClips::Get("shipped")->Length(), 0.25f, 1e-6);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(TempAssets, MissingUnsafeOrBrokenClipsAreNullAndWarnedOnce) {
  WriteFile(dir_ / "gen" / "sounds" / "broken.wav", Bytes{'R', 'I', 'F', 'F'});
  const struct {
    const char* name;
    size_t warnings;
  } cases[] = {{"", 0}, {"nothing", 1}, {"../sounds/x", 1}, {"/etc/passwd", 1}, {"broken", 1}};
  // Asking twice and counting one warning shows that a failed lookup is remembered too. The empty
  // name means no clip and warns about nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    warnings_.clear();
    EXPECT_EQ(AudioClips::Get(c.name), nullptr);
    EXPECT_EQ(AudioClips::Get(c.name), nullptr);
    EXPECT_EQ(warnings_.size(), c.warnings);
  }
}

// A name's place in the list is its index, so an entry that isn't a string becomes an empty name.
// Dropping the 3 would move "dust" from index 2 to 1.
TEST_F(TempAssets, BankListsClipNamesInIndexOrder) {
  const struct {
    const char* what;
    const char* json;  // nullptr: no file
    std::vector<std::string> names;
    bool warns;
  } cases[] = {
      {"in order", R"({"clips": ["jump", "swing", "impact_1"]})", {"jump", "swing", "impact_1"}, false},
      {"non-names keep their place", R"({"clips": ["jump", 3, "dust"]})", {"jump", "", "dust"}, false},
      {"no list", R"({"sounds": []})", {}, true},
      {"not json", "{clips", {}, true},
      {"no file", nullptr, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warnings_.clear();
    // Without this, the row that has no file would read the one written by the row before.
    fs::remove(dir_ / "gen" / "sounds" / "bank.json");
    if (c.json) std::ofstream(dir_ / "gen" / "sounds" / "bank.json") << c.json;
    EXPECT_EQ(ClipBank::Names(), c.names);
    EXPECT_EQ(!warnings_.empty(), c.warns);
  }
}

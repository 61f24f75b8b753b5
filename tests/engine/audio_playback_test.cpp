// Audio sources on the silent backend (what plays where, for how long) and on the mixer
// through SDL's dummy driver.
#include <gtest/gtest.h>

#include "support/WavFile.h"
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "tests/support/Common.h"

namespace fs = std::filesystem;
using namespace wg;
using Kind = AudioEvent::Kind;

namespace {

using wg::test::kDt;

// Plays generated clips of known length through audio sources and checks their state, their
// position and the record of events. The scene advances by a fixed step of a sixtieth of a second,
// so expected positions are frame counts times that step. The record is shared by the sources,
// which is why tests that run several cases clear it before each. The mixer tests reuse the same
// fixture but open a device first, then look at its channels to see what was really handed over.
void WriteClip(const fs::path& p, double seconds) { wg::test::WriteWavClip(p, seconds, true); }

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("wg_audio_play_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sounds");
    // At 60 frames a second these clips last 30, 6 and 120 frames, the numbers the tests below
    // count with.
    WriteClip(dir_ / "sounds" / "half.wav", 0.5);
    WriteClip(dir_ / "sounds" / "tick.wav", 0.1);
    WriteClip(dir_ / "sounds" / "long.wav", 2.0);
    // The source root names a directory that isn't created, so the clips are found under the
    // generated root.
    AssetPaths::SetRoots(dir_ / "none", dir_);
    oldSink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level != LogLevel::Info) warnings_.push_back(m);
    });
  }
  void TearDown() override {
    // The sink writes into this fixture's warnings_, so the old one goes back before the fixture
    // is destroyed.
    SetLogSink(oldSink_);
    fs::remove_all(dir_);
  }

  // Adds a new source on each call, even if the object exists already. Several calls with one
  // object name therefore stack sources on it, and their order gives the index seen in the record.
  AudioSource* Source(const std::string& clip, bool loop = false, const char* object = "Speaker") {
    GameObject* go = scene_.Find(object);
    if (!go) go = scene_.CreateObject(object);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(loop);
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Frame(kDt);
  }
  // Reduces the record to its kinds, so a test can compare the whole sequence at once and notice
  // an extra event as well as a missing one.
  std::vector<Kind> Kinds() const {
    std::vector<Kind> k;
    for (auto& e : AudioBackend::Log()) k.push_back(e.kind);
    return k;
  }

  fs::path dir_;
  LogSink oldSink_;
  std::vector<std::string> warnings_;
  // Members are destroyed after TearDown, so the scene and its sources outlive the temporary clip
  // files and, in the mixer tests, the open device.
  Scene scene_;
};

}  // namespace

TEST_F(AudioTest, NonLoopingClipPlaysForItsLengthInFrames) {
  const struct {
    const char* clip;
    int frames;
  } cases[] = {{"tick", 6}, {"half", 30}, {"long", 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    AudioBackend::ClearLog();
    AudioSource* s = Source(c.clip);
    const uint64_t start = Time::FrameCount();
    s->Play();
    // Stops one frame short of the end, so that the next frame is shown to be the one that ends
    // the clip: for "half", 29 frames still play and the 30th doesn't.
    Frames(c.frames - 1);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), (c.frames - 1) * kDt, 1e-4);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetTime(), 0);
    // The record is indexed below, so a wrong length has to stop the test here.
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::End}));
    EXPECT_EQ(AudioBackend::Log()[0].frame, start);
    // The first frame stepped after Play still carries the number start, so the last of 30 frames
    // is start + 29.
    EXPECT_EQ(AudioBackend::Log()[1].frame, start + uint64_t(c.frames) - 1);
    EXPECT_EQ(scene_.System<AudioSystem>().PlayingCount(), 0u);
  }
}

TEST_F(AudioTest, AudioIgnoresTheTimeScale) {
  // A scale of 0 would hold back anything that runs on scaled time, so progress in this test must
  // come from unscaled time.
  Time::SetTimeScale(0);
  AudioSource* once = Source("half");
  AudioSource* loop = Source("half", true);
  once->Play();
  loop->Play();
  Frames(30);
  EXPECT_FALSE(once->IsPlaying());
  Frames(15);  // 45 frames: three quarters of a second into a half-second loop
  EXPECT_TRUE(loop->IsPlaying());
  // 45 frames are 0.75 s, and one full pass of 0.5 s leaves 0.25 s.
  EXPECT_NEAR(loop->GetTime(), 0.25, 1e-4);
}

TEST_F(AudioTest, PlayRestartsFromTheStartCuttingOffTheSound) {
  AudioSource* s = Source("half");
  s->Play();
  Frames(20);
  s->Play();
  EXPECT_EQ(s->GetTime(), 0);
  Frames(29);
  EXPECT_TRUE(s->IsPlaying());  // a fresh half second, not the 10 frames that were left
  Frames(1);
  EXPECT_FALSE(s->IsPlaying());
  // The sound that was cut off leaves neither a Stop nor an End; the second Play is its only
  // trace.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Play, Kind::End}));
}

TEST_F(AudioTest, TimeSeeksWhilePlayingAndSetsTheNextStartWhileStopped) {
  // A start time counts for one Play and falls back to 0 if it lies outside the clip. The frames
  // left are (0.5 - start) * 60, so a start at 0.2 leaves 18 and one at 0.3 leaves 12. Seeking
  // during play moves the position without a new Play event, hence the logged start of 0 in the
  // first row.
  const struct {
    const char* what;
    std::function<void(AudioSource*)> act;
    float startLogged;   // position of the last Play event
    float timeAfter;     // right after act
    int framesLeft;      // until a 0.5 s clip ends
  } cases[] = {
      {"seek while playing", [](AudioSource* s) { s->Play(); s->SetTime(0.2f); }, 0, 0.2f, 18},
      {"set, then play", [](AudioSource* s) { s->SetTime(0.3f); s->Play(); }, 0.3f, 0.3f, 12},
      {"past the end means the start", [](AudioSource* s) { s->SetTime(0.7f); s->Play(); }, 0, 0, 30},
      {"negative means the start", [](AudioSource* s) { s->SetTime(-1); s->Play(); }, 0, 0, 30},
      {"a stop forgets it", [](AudioSource* s) { s->SetTime(0.3f); s->Stop(); s->Play(); }, 0, 0, 30},
      {"used once", [](AudioSource* s) { s->SetTime(0.3f); s->Play(); s->Play(); }, 0, 0, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioBackend::ClearLog();
    AudioSource* s = Source("half");
    c.act(s);
    EXPECT_NEAR(s->GetTime(), c.timeAfter, 1e-5);
    // Calling back() on an empty record would be undefined, so this has to hold first.
    ASSERT_FALSE(AudioBackend::Log().empty());
    EXPECT_NEAR(AudioBackend::Log().back().time, c.startLogged, 1e-5);
    Frames(c.framesLeft - 1);
    EXPECT_TRUE(s->IsPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
  }
}

TEST_F(AudioTest, ClearingTheLoopLetsTheSoundEndAtTheEndOfItsClip) {
  AudioSource* s = Source("half", true);
  s->Play();
  Frames(40);  // 0.667 s: a sixth of a second into the second pass
  s->SetLoop(false);
  // The position counts within the current pass: 40 frames less the 30 of the first pass. That
  // leaves 20 frames, of which the last one ends the sound.
  EXPECT_NEAR(s->GetTime(), 10 * kDt, 1e-4);
  Frames(19);
  EXPECT_TRUE(s->IsPlaying());
  Frames(1);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::End}));
}

TEST_F(AudioTest, LosingItsObjectOrBeingDisabledStopsTheSource) {
  const struct {
    const char* what;
    std::function<void(Scene&, AudioSource*)> act;
  } cases[] = {
      {"deactivated", [](Scene&, AudioSource* s) { s->gameObject()->SetActive(false); }},
      {"parent deactivated", [](Scene&, AudioSource* s) { s->gameObject()->Parent()->SetActive(false); }},
      {"disabled", [](Scene&, AudioSource* s) { s->SetEnabled(false); }},
      {"destroyed", [](Scene& sc, AudioSource* s) { sc.Destroy(s->gameObject()); sc.Frame(kDt); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioBackend::ClearLog();
    GameObject* parent = scene_.CreateObject("Parent");
    GameObject* go = scene_.CreateObject("Child", parent);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip("long");
    s->SetLoop(true);
    s->Play();
    // The destroyed row frees the component, so from here on it is reached through the handle,
    // which tests false once its target is gone. The raw pointer must not be used after the act.
    Handle<AudioSource> h(s);
    c.act(scene_, s);
    if (h) {
      EXPECT_FALSE(h->IsPlaying());
      h->Play();  // an inactive or disabled source plays nothing
      EXPECT_FALSE(h->IsPlaying());
    }
    // One Stop and no second Play: the refused call to Play above leaves nothing in the record.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
    scene_.Destroy(parent);
    // Gives the destruction a frame to take effect before the next row creates objects of the same
    // names.
    Frames(1);
  }
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectIsEnabled) {
  GameObject* go = scene_.CreateObject("Ambience");
  // The object is inactive before the source is added, so clip and playOnAwake can be set before
  // the source is first enabled.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip("half");
  s->playOnAwake = true;
  EXPECT_FALSE(s->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  go->SetActive(false);
  go->SetActive(true);  // starts again from the beginning
  EXPECT_EQ(s->GetTime(), 0);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
}

TEST_F(AudioTest, AMissingClipIsWarnedOnceAndPlaysNothing) {
  AudioSource* s = Source("no_such_clip");
  s->Play();
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->GetClip(), nullptr);
  // Both calls to Play look for the clip, but just one warning comes out.
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_TRUE(AudioBackend::Log().empty());
  AudioSource* none = Source("");
  none->Play();
  EXPECT_FALSE(none->IsPlaying());
}

TEST_F(AudioTest, AnotherClipStopsTheSourceTheSameClipDoesNot) {
  AudioSource* s = Source("long");
  s->Play();
  Frames(10);
  s->SetClip("long");
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(s->GetTime(), 10 * kDt, 1e-4);
  // Here the clip is passed as a reference and not by name; the source must still report its name
  // afterwards.
  s->SetClip(AudioClips::Get("half"));
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->GetClipName(), "half");
  s->Play();
  Frames(30);
  EXPECT_FALSE(s->IsPlaying());  // half a second: it is the new clip that played
}

TEST_F(AudioTest, TheRecordSaysWhatPlayedOnWhichSource) {
  Source("tick", false, "Sound Manager");
  Source("tick", false, "Sound Manager");
  // The two sources before it stay idle and only push this one to index 2, as indexes start at 0.
  AudioSource* third = Source("half", true, "Sound Manager");
  third->SetVolume(0.4f);
  Frames(5);
  third->Play();
  Frames(3);
  third->Stop();
  ASSERT_EQ(AudioBackend::Log().size(), 2u);
  const AudioEvent& play = AudioBackend::Log()[0];
  EXPECT_EQ(play.kind, Kind::Play);
  // Five frames ran before Play and three more before Stop, which gives frames 5 and 8 and a stop
  // position of 3 / 60 = 0.05 s.
  EXPECT_EQ(play.frame, 5u);
  EXPECT_EQ(play.object, "Sound Manager");
  EXPECT_EQ(play.source, 2);
  EXPECT_EQ(play.clip, "half");
  EXPECT_TRUE(play.loop);
  EXPECT_FLOAT_EQ(play.volume, 0.4f);
  const AudioEvent& stop = AudioBackend::Log()[1];
  EXPECT_EQ(stop.kind, Kind::Stop);
  EXPECT_EQ(stop.frame, 8u);
  EXPECT_NEAR(stop.time, 3 * kDt, 1e-4);
}

TEST_F(AudioTest, TheRecordKeepsTheLatestEntries) {
  AudioSource* s = Source("tick");
  // Each restart adds one Play, so the record is pushed ten entries past its limit.
  for (size_t i = 0; i < AudioBackend::kLogLimit + 10; ++i) s->Play();
  EXPECT_LE(AudioBackend::Log().size(), AudioBackend::kLogLimit);
  // Old entries may be dropped in blocks, so the test accepts a size from half the limit up to the
  // limit.
  EXPECT_GE(AudioBackend::Log().size(), AudioBackend::kLogLimit / 2);
  EXPECT_EQ(AudioBackend::Log().back().kind, Kind::Play);
}

TEST_F(AudioTest, VolumesStayWithinZeroAndOne) {
  // Comparisons with NaN are false, so a clamp built on them alone can let it through; the
  // expected result is 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in, out;
  } cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-0.2f, 0}, {nan, 0}, {0, 0}, {1, 1}};
  AudioSource* s = Source("half");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    s->SetVolume(c.in);
    EXPECT_FLOAT_EQ(s->GetVolume(), c.out);
    AudioListener::SetMasterVolume(c.in);
    EXPECT_FLOAT_EQ(AudioListener::MasterVolume(), c.out);
  }
  // The master volume belongs to no single source or scene, so it is set back for the tests that
  // follow.
  AudioListener::SetMasterVolume(1);
}

TEST_F(AudioTest, MuteAndVolumeZeroKeepTheSoundGoing) {
  AudioSource* s = Source("half", true);
  s->Play();
  s->SetMute(true);
  s->SetVolume(0);
  Frames(40);
  EXPECT_TRUE(s->IsPlaying());
  // Sound that can't be heard still advances and loops: 40 frames less one pass of 30 leave 10.
  EXPECT_NEAR(s->GetTime(), 10 * kDt, 1e-4);
}

TEST_F(AudioTest, StateDumpsShowWhetherASourcePlaysAndWhere) {
  AudioSource* s = Source("half");
  s->Play();
  Frames(6);
  // The position and the playing state are listed for dumps, while the default list below holds
  // just the settings that can be edited.
  FieldList f(FieldPurpose::Dump);
  s->Fields(f);
  const FieldRef* playing = f.Find("isPlaying");
  const FieldRef* time = f.Find("time");
  ASSERT_TRUE(playing && time);
  // The list hands out untyped pointers, so the cast must match the field's real type.
  EXPECT_TRUE(*static_cast<bool*>(playing->ptr));
  EXPECT_NEAR(*static_cast<float*>(time->ptr), 0.1, 1e-4);
  FieldList edit;
  s->Fields(edit);
  EXPECT_EQ(edit.Find("isPlaying"), nullptr);
  for (const char* name : {"clip", "loop", "volume", "playOnAwake", "mute"}) EXPECT_NE(edit.Find(name), nullptr) << name;
}

// --- the mixer, through SDL's dummy driver --------------------------------------

class MixerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    const char* old = getenv("SDL_AUDIODRIVER");
    hadDriver_ = old != nullptr;
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (old) oldDriver_ = old;
    // Has to come before Init, since SDL picks its driver when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A skip in SetUp leaves out the test body, but TearDown still runs and restores the
    // environment.
    if (!AudioBackend::Init(false)) GTEST_SKIP() << "no dummy audio driver here";
  }
  void TearDown() override {
    // The device is closed before the base class deletes the clip files, which a streamed clip may
    // still be reading.
    AudioBackend::Shutdown();
    if (hadDriver_) setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    AudioTest::TearDown();
  }
  // Only one source plays in these tests, so it has the first channel.
  static MixerDevice::ChannelInfo Channel() { return MixerDevice::Info(0); }
  // Keeps a variable that was unset apart from one set to an empty string, so that TearDown can
  // restore either.
  bool hadDriver_ = false;
  std::string oldDriver_;
};

TEST_F(MixerTest, ASourcePlaysOnAChannelAtItsVolumeTimesTheMaster) {
  ASSERT_FALSE(AudioBackend::IsSilent());
  AudioSource* s = Source("long");
  s->SetVolume(0.5f);
  s->Play();
  ASSERT_TRUE(Channel().used);
  EXPECT_TRUE(Channel().playing);
  // SDL_mixer's volumes go up to 128, so 0.5 gives 64 and a master of 0.5 on top gives 32. Muting
  // gives 0 but keeps the source's own volume for later.
  EXPECT_EQ(Channel().volume, 64);
  AudioListener::SetMasterVolume(0.5f);
  EXPECT_EQ(Channel().volume, 32);
  s->SetMute(true);
  EXPECT_EQ(Channel().volume, 0);
  s->SetMute(false);
  s->SetVolume(1);
  EXPECT_EQ(Channel().volume, 64);
  AudioListener::SetMasterVolume(1);
  s->Stop();
  EXPECT_FALSE(Channel().used);
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(MixerTest, AnOffsetStartHandsTheMixerTheRestOfTheClip) {
  AudioSource* s = Source("long");
  s->Play();
  const uint32_t full = Channel().bytes;
  ASSERT_GT(full, 0u);
  // The offset is cut to whole frames before it is turned into bytes, so the split never falls
  // inside a frame. At 44100 Hz and 4 bytes a frame it would be 22050 * 4 = 88200 bytes.
  const uint32_t skipped = static_cast<uint32_t>(0.5 * MixerDevice::Frequency()) * uint32_t(MixerDevice::FrameBytes());
  const struct {
    const char* what;
    bool loop;
    uint32_t bytes;
  } cases[] = {{"once: the tail", false, full - skipped}, {"looping: tail, then the whole clip", true, full}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s->Stop();
    s->SetLoop(c.loop);
    // The start is set after Stop, because a stop forgets it.
    s->SetTime(0.5f);
    s->Play();
    EXPECT_EQ(Channel().bytes, c.bytes);
    EXPECT_TRUE(Channel().playing);
    EXPECT_NEAR(s->GetTime(), 0.5, 0.25);  // the device clock runs in real time
  }
}

TEST_F(MixerTest, AClipTheDeviceCannotLoadPlaysSilentlyOnTheSameTimeLine) {
  ClipRef odd = AudioClips::Get("long");
  ASSERT_TRUE(odd);
  // The flag sits on the cached clip, which the source below gets by asking for the same name.
  odd->deviceLoadFailed = true;  // as if SDL_mixer had refused the file
  AudioSource* s = Source("long");
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(Channel().used);
}

// Music: long clips stream from their file (nothing decoded whole), loop on the stream and
// follow the volumes; one streams at a time, so a second plays from memory.
TEST_F(MixerTest, ALongClipStreamsLoopsAndFollowsTheVolume) {
  // Long enough for the decoded size to exceed kStreamAboveBytes, which the second clip's channel
  // confirms below.
  WriteClip(dir_ / "sounds" / "music.wav", 15.0);
  WriteClip(dir_ / "sounds" / "music2.wav", 15.0);
  // A default-constructed value stands for a voice nobody uses and is compared with the stream
  // voice after the stop.
  const MixerDevice::ChannelInfo none{};
  AudioSource* music = Source("music", true, "Music");
  music->SetVolume(0.5f);
  music->Play();
  MixerDevice::ChannelInfo stream = MixerDevice::Info(MixerDevice::kStreamVoice);
  EXPECT_TRUE(stream.streamed);
  EXPECT_TRUE(stream.playing);
  EXPECT_TRUE(stream.looping);
  // Nothing is held in memory for a stream, so its byte count stays 0.
  EXPECT_EQ(stream.bytes, 0u);
  EXPECT_EQ(stream.volume, 64);
  AudioListener::SetMasterVolume(0.5f);
  EXPECT_EQ(MixerDevice::Info(MixerDevice::kStreamVoice).volume, 32);
  AudioListener::SetMasterVolume(1);

  AudioSource* other = Source("music2", true, "Other");
  // The stream voice is still taken by the first source, so this one lands on ordinary channel 0.
  other->Play();
  EXPECT_TRUE(Channel().used) << "the second long clip plays from memory";
  EXPECT_GT(Channel().bytes, MixerDevice::kStreamAboveBytes);
  EXPECT_TRUE(other->IsPlaying());

  music->SetLoop(false);
  EXPECT_FALSE(MixerDevice::Info(MixerDevice::kStreamVoice).looping) << "it plays out the rest once";
  EXPECT_TRUE(MixerDevice::Info(MixerDevice::kStreamVoice).playing);
  music->Stop();
  EXPECT_FALSE(MixerDevice::Info(MixerDevice::kStreamVoice).used);
  EXPECT_EQ(MixerDevice::Info(MixerDevice::kStreamVoice).volume, none.volume);

  music->SetLoop(true);
  music->SetTime(3.0f);
  music->Play();
  EXPECT_TRUE(MixerDevice::Info(MixerDevice::kStreamVoice).playing) << "an offset start streams too";
  EXPECT_NEAR(music->GetTime(), 3.0, 0.25);
}

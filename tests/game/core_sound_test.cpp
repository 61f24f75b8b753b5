// The sound bank of a level ("Sound Manager") and a scene's music and click (MainAudio),
// on the silent backend with clips of known lengths.
#include <gtest/gtest.h>

#include "support/WavFile.h"
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Time.h"
#include "engine/services/PreferenceStore.h"
#include "game/core/Library.h"
#include "game/core/MainAudio.h"
#include "game/core/SoundManager.h"
#include "tests/support/Common.h"

using namespace wg;

namespace fs = std::filesystem;
using wg::AudioBackend;
using wg::AudioSource;
using Kind = wg::AudioEvent::Kind;

namespace {

using wg::test::kDt;

void WriteSoundClip(const fs::path& p, double seconds) { wg::test::WriteWavClip(p, seconds); }

// Bank index: 0 jump, 1 swing, 2 hit, 3 ki_loop, 4 boom, 5 dust.
const std::vector<std::string> kBank = {"jump", "swing", "hit", "ki_loop", "boom", "dust"};

// Gives each test a temporary asset folder with short clips and a scene that advances only through
// Frames, so play positions can be worked out exactly. The helpers are public because the table of
// the master volume test calls them through a SoundTest reference.
class SoundTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::path(::testing::TempDir()) / ("wg_core_sound_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sounds");
    // Seconds, matched to kBank by index: jump lasts 0.25, boom 1.0 and dust 0.2. The frame counts
    // in the tests depend on these values.
    const double lengths[] = {0.25, 0.5, 0.5, 0.5, 1.0, 0.2};
    for (size_t i = 0; i < kBank.size(); ++i) WriteSoundClip(dir_ / "sounds" / (kBank[i] + ".wav"), lengths[i]);
    WriteSoundClip(dir_ / "sounds" / "music.wav", 2.0);
    WriteSoundClip(dir_ / "sounds" / "click.wav", 0.1);
    // The list has the same order as kBank, and a clip's position in it is the index passed to
    // PlaySound. Change both together.
    std::ofstream(dir_ / "sounds" / "bank.json")
        << R"({"clips": ["jump", "swing", "hit", "ki_loop", "boom", "dust"]})";
    // The first root is a folder that is not created, so the clips have to come from the second.
    wg::AssetPaths::SetRoots(dir_ / "none", dir_);
    wg::PreferenceStore::Instance().OpenInMemory();
  }
  void TearDown() override {
    fs::remove_all(dir_);
  }

  // "Sound Manager" with its sources first, as the scene lists them.
  SoundManager* MakeBank(int sources = 6, std::vector<std::string> clips = {}) {
    wg::GameObject* go = scene_.CreateObject("Sound Manager");
    // The object stays inactive while it is put together, so the manager's setup runs at
    // SetActive(true), with all sources and the clip list in place. The tests read the result
    // straight after that, without a frame in between.
    go->SetActive(false);
    for (int i = 0; i < sources; ++i) go->AddComponent<AudioSource>();
    auto* sm = go->AddComponent<SoundManager>();
    sm->Clips = std::move(clips);
    go->SetActive(true);
    return sm;
  }
  // "Audio": the music source (looping "music"), the click source, then MainAudio.
  MainAudio* MakeMusic(float seekAudio = 0, const char* name = "Audio") {
    // The order of the components sets the indices the tests use: Audios[0] is the music and
    // Audios[1] the click. SeekAudio is set before activation because the music starts from it at
    // that moment.
    wg::GameObject* go = scene_.CreateObject(name);
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip("music");
    music->SetLoop(true);
    go->AddComponent<AudioSource>()->SetClip("click");
    auto* ma = go->AddComponent<MainAudio>();
    ma->SeekAudio = seekAudio;
    go->SetActive(true);
    return ma;
  }
  void Frames(int n) {
    // Thirty frames make half a second, so the 0.5 s clips last 30 frames and "boom" 60.
    for (int i = 0; i < n; ++i) scene_.Frame(kDt);
  }
  static int Plays() {
    int n = 0;
    // Counts the Play events of all sources in the log. The comparison adds 0 or 1.
    for (auto& e : AudioBackend::Log()) n += e.kind == Kind::Play;
    return n;
  }

  fs::path dir_;
  wg::Scene scene_;
};

}  // namespace

// --- SoundManager -----------------------------------------------------------------

TEST_F(SoundTest, CreationGathersTheSourcesTakesTheBankAndSetsEffectVolumes) {
  const struct {
    const char* what;
    std::vector<std::string> clips;  // set on the object
    std::vector<std::string> expected;
  } cases[] = {
      {"empty list: the generated bank", {}, kBank},
      {"the object's own list", {"boom", "jump"}, {"boom", "jump"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Library::SoundFx(0.6f);
    // Muted first, so the 1 expected further down can only come from creating the manager.
    wg::AudioListener::SetMasterVolume(0);
    // Seven sources, one more than the helper's default, so a fixed count of six would be noticed.
    SoundManager* sm = MakeBank(7, c.clips);
    EXPECT_EQ(sm->Clips, c.expected);
    auto sources = sm->gameObject()->GetComponents<AudioSource>();
    ASSERT_EQ(sm->Audios.size(), 7u);
    for (size_t i = 0; i < sources.size(); ++i) {
      EXPECT_EQ(sm->Audios[i].Get(), sources[i]);
      EXPECT_FLOAT_EQ(sources[i]->GetVolume(), 0.6f);
    }
    EXPECT_EQ(wg::AudioListener::MasterVolume(), 1);
    // Destroy is followed by a frame so that the object is gone before the next case builds its
    // own.
    scene_.Destroy(sm->gameObject());
    Frames(1);
  }
}

TEST_F(SoundTest, PlaySoundRules) {
  // The arguments of one PlaySound call, in its parameter order.
  struct Call {
    int clip, audio;
    bool overwrite, loop;
  };
  const struct {
    const char* what;
    float soundFx;
    // The frames add up over the calls. In the finished source case, "dust" lasts 12 frames and 20
    // have passed by the tested call, so its source is idle again; that call is then the third
    // play.
    std::vector<Call> before;  // each followed by 10 frames
    Call call;
    int source;  // the source to look at afterwards
    bool playing;
    const char* clip;
    bool loop;
    // Tells a restart from an untouched sound: 0 means the tested call started the clip, 10 * kDt
    // means the earlier one simply ran on.
    float time;
    int plays;
  } cases[] = {
      {"volume 0 starts nothing, not even a loop", 0, {}, {3, 4, true, true}, 4, false, "", false, 0, 0},
      {"volume 0 starts no one-shot", 0, {}, {0, 0, true, false}, 0, false, "", false, 0, 0},
      {"an idle source starts, overwrite or not", 1, {}, {1, 2, false, false}, 2, true, "swing", false, 0, 1},
      {"any volume above 0 plays", 0.01f, {}, {1, 2, true, false}, 2, true, "swing", false, 0, 1},
      {"the loop flag is applied", 1, {}, {3, 4, true, true}, 4, true, "ki_loop", true, 0, 1},
      {"overwrite false leaves a playing source alone", 1, {{4, 5, true, false}}, {0, 5, false, true},
       5, true, "boom", false, 10 * kDt, 1},
      {"overwrite true restarts the same clip", 1, {{4, 5, true, false}}, {4, 5, true, false},
       5, true, "boom", false, 0, 2},
      {"overwrite true cuts in with another clip", 1, {{4, 5, true, false}}, {3, 5, true, true},
       5, true, "ki_loop", true, 0, 2},
      {"a source that finished takes the next sound", 1, {{5, 1, true, false}, {0, 0, true, false}},
       {1, 1, false, false}, 1, true, "swing", false, 0, 3},
      {"a clip index past the bank does nothing", 1, {{3, 0, true, true}}, {6, 0, true, false},
       0, true, "ki_loop", true, 10 * kDt, 1},
      {"a negative clip index does nothing", 1, {{3, 0, true, true}}, {-1, 0, true, false},
       0, true, "ki_loop", true, 10 * kDt, 1},
      {"a source index past the sources does nothing", 1, {}, {1, 6, true, false}, 0, false, "", false, 0, 0},
      {"a negative source index does nothing", 1, {}, {1, -1, true, false}, 0, false, "", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Plays counts the whole log, so it is emptied for the case's own total to be right.
    AudioBackend::ClearLog();
    // The manager is created and the earlier calls run at full volume; the case's own volume is
    // set just before the tested call. PlaySound must therefore notice a volume of 0 that came
    // after creation, without SetVolumeSoundFx being called.
    Library::SoundFx(1);
    SoundManager* sm = MakeBank();
    for (const Call& b : c.before) {
      sm->PlaySound(b.clip, b.audio, b.overwrite, b.loop);
      Frames(10);
    }
    Library::SoundFx(c.soundFx);
    sm->PlaySound(c.call.clip, c.call.audio, c.call.overwrite, c.call.loop);
    AudioSource* s = sm->Audios[size_t(c.source)].Get();
    EXPECT_EQ(s->IsPlaying(), c.playing);
    EXPECT_EQ(s->GetClipName(), c.clip);
    EXPECT_EQ(s->IsLooping(), c.loop);
    EXPECT_NEAR(s->GetTime(), c.time, 1e-4);
    EXPECT_EQ(Plays(), c.plays);
    scene_.Destroy(sm->gameObject());
    Frames(1);
  }
}

TEST_F(SoundTest, ALoopKeepsRunningAtVolumeZeroAfterSetVolumeSoundFx) {
  SoundManager* sm = MakeBank();
  sm->PlaySound(3, 4, true, true);
  Frames(20);
  Library::SoundFx(0);
  // The new volume reaches sources that already exist through this call. It silences the loop but
  // must not stop it, so the sound keeps its place.
  sm->SetVolumeSoundFx();
  for (auto& a : sm->Audios) EXPECT_EQ(a->GetVolume(), 0);
  Frames(60);
  AudioSource* ki = sm->Audios[4].Get();
  EXPECT_TRUE(ki->IsPlaying());
  // 20 + 60 frames are 1.333 s, which is two full passes of the 0.5 s clip and 0.333 s into the
  // third.
  EXPECT_NEAR(ki->GetTime(), std::fmod(80 * kDt, 0.5f), 1e-4);
  sm->PlaySound(0, 0, true, false);  // and no new sound starts
  EXPECT_FALSE(sm->Audios[0]->IsPlaying());
  sm->StopSound(4);
  EXPECT_FALSE(ki->IsPlaying());
}

TEST_F(SoundTest, UnLoopAudiosLetsARunningLoopEndAtItsClipsEnd) {
  SoundManager* sm = MakeBank();
  sm->PlaySound(3, 4, true, true);  // 0.5 s KI loop
  Frames(10);
  sm->PlaySound(4, 2, true, true);  // a second loop, "boom" (1 s)
  Frames(30);  // the KI loop is 10 frames into its second pass, "boom" half way
  // Clears the loop flags without stopping anything, so each source plays out its current pass.
  sm->UnLoopAudios();
  for (auto& a : sm->Audios) EXPECT_FALSE(a->IsLooping());
  AudioSource* ki = sm->Audios[4].Get();
  AudioSource* boom = sm->Audios[2].Get();
  // The KI loop had 20 of its 30 frames left. After 19 it still plays, and the next frame ends it.
  // "boom" has then used 20 of its remaining 30, which is why it is checked again after 9 more
  // frames and after 1.
  Frames(19);
  EXPECT_TRUE(ki->IsPlaying());
  Frames(1);
  EXPECT_FALSE(ki->IsPlaying());
  EXPECT_TRUE(boom->IsPlaying());
  Frames(9);
  EXPECT_TRUE(boom->IsPlaying());
  Frames(1);
  EXPECT_FALSE(boom->IsPlaying());
  int ends = 0;
  // The KI loop also wrapped once before its flag was cleared. A total of 2 shows that only the
  // real ends are logged, one for each source.
  for (auto& e : AudioBackend::Log()) ends += e.kind == Kind::End;
  EXPECT_EQ(ends, 2);
}

TEST_F(SoundTest, StopSoundStopsOneSourceAndIgnoresOthers) {
  SoundManager* sm = MakeBank();
  sm->PlaySound(3, 4, true, true);
  sm->PlaySound(4, 5, true, false);
  // One below the range, the first index past the six sources, and one far outside.
  for (int bad : {-1, 6, 100}) sm->StopSound(bad);
  EXPECT_TRUE(sm->Audios[4]->IsPlaying());
  sm->StopSound(4);
  EXPECT_FALSE(sm->Audios[4]->IsPlaying());
  EXPECT_TRUE(sm->Audios[5]->IsPlaying());
}

TEST_F(SoundTest, OperationsAreReachableByName) {
  SoundManager* sm = MakeBank();
  sm->PlaySound(3, 4, true, true);
  EXPECT_TRUE(sm->CallOperation("UnLoopAudios"));
  EXPECT_FALSE(sm->Audios[4]->IsLooping());
  // The argument picks the source, as in a direct StopSound(4).
  EXPECT_TRUE(sm->CallOperation("StopSound", wg::OpArg::Int(4)));
  EXPECT_FALSE(sm->Audios[4]->IsPlaying());
  Library::SoundFx(0.2f);
  EXPECT_TRUE(sm->CallOperation("SetVolumeSoundFx"));
  EXPECT_FLOAT_EQ(sm->Audios[0]->GetVolume(), 0.2f);
}

// --- master volume across a scene load ------------------------------------------------

TEST_F(SoundTest, TheMasterVolumeReturnsToOneWhenTheNextScenesAudioObjectIsCreated) {
  const struct {
    const char* what;
    std::function<void(SoundTest&)> make;
  } cases[] = {
      {"a level's Sound Manager", [](SoundTest& t) { t.MakeBank(); }},
      {"a menu's MainAudio", [](SoundTest& t) { t.MakeMusic(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(*this);
    wg::AudioListener::SetMasterVolume(0);  // the loading screen, as the load begins
    Frames(3);
    // Clearing the scene leaves the master volume at 0. Only the creation of the next audio object
    // brings it back, so there is no sound between the two scenes.
    scene_.Clear();                         // the old scene goes
    EXPECT_EQ(wg::AudioListener::MasterVolume(), 0);
    c.make(*this);                          // the next scene's object is created
    EXPECT_EQ(wg::AudioListener::MasterVolume(), 1);
    scene_.Clear();
  }
}

// --- MainAudio ----------------------------------------------------------------------

TEST_F(SoundTest, MusicVolumeZeroStopsAndTheNextNonZeroResumesWhereItStopped) {
  // Set before MakeMusic, because creation decides from this volume whether the music starts at
  // all.
  Library::Music(0.75f);
  MainAudio* ma = MakeMusic();
  AudioSource* music = ma->Audios[0].Get();
  // The rows run in order on one object and each builds on the last. Stopping at 0.5 s stores 0.5,
  // resuming there and running 12 frames gives 0.7, and the last row goes 90 frames from 0.7 to
  // 2.2, which wraps to 0.2 in the 2 s clip. The seek value changes only when playing music is
  // stopped.
  const struct {
    const char* what;
    float music;  // < 0: leave the volume, just run the frames
    int framesAfter;
    bool playing;
    float time;
    float volume;
    float seek;
    int plays;
  } steps[] = {
      {"created at 0.75: plays from the start", -1, 30, true, 0.5f, 0.75f, 0, 1},
      {"0 stops and keeps the place", 0, 0, false, 0, 0, 0.5f, 1},
      {"stays stopped", -1, 20, false, 0, 0, 0.5f, 1},
      {"0 again changes nothing", 0, 0, false, 0, 0, 0.5f, 1},
      {"non-zero resumes at the place", 0.4f, 0, true, 0.5f, 0.4f, 0.5f, 2},
      {"and plays on", -1, 12, true, 0.7f, 0.4f, 0.5f, 2},
      {"non-zero to non-zero only changes the volume", 0.9f, 0, true, 0.7f, 0.9f, 0.5f, 2},
      {"stopped again further on", 0, 0, false, 0, 0, 0.7f, 2},
      {"resumed there", 1, 0, true, 0.7f, 1, 0.7f, 3},
      {"a loop wraps", -1, 90, true, 0.7f + 1.5f - 2.0f, 1, 0.7f, 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.music >= 0) {
      // Storing the volume does not touch the source; SetMusicVolume applies it, and stops or
      // resumes the music when it goes to or from 0.
      Library::Music(s.music);
      ma->SetMusicVolume();
    }
    Frames(s.framesAfter);
    EXPECT_EQ(music->IsPlaying(), s.playing);
    // A stopped source's own time is not compared, since the place to resume from is kept in
    // SeekAudio.
    if (s.playing) {
      EXPECT_NEAR(music->GetTime(), s.time, 1e-4);
    }
    EXPECT_FLOAT_EQ(music->GetVolume(), s.volume);
    EXPECT_NEAR(ma->SeekAudio, s.seek, 1e-4);
    EXPECT_EQ(Plays(), s.plays);
  }
  // An ASSERT, because back() on an empty log is undefined.
  ASSERT_FALSE(AudioBackend::Log().empty());
  EXPECT_NEAR(AudioBackend::Log().back().time, 0.7f, 1e-4);  // where the last play began
  EXPECT_TRUE(AudioBackend::Log().back().loop);
}

TEST_F(SoundTest, MusicStartsAtTheStoredPositionWhenCreated) {
  const struct {
    const char* what;
    float music, seek;
    bool playing;
    float time;
  } cases[] = {
      {"a new scene's music starts at 0", 0.75f, 0, true, 0},
      {"a stored place inside the clip", 0.75f, 1.5f, true, 1.5f},
      {"a place past the end means the start", 0.75f, 5, true, 0},
      {"muted music does not start", 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Library::Music(c.music);
    // The stored place is checked against the 2 s clip: 1.5 is used as it is, while 5 lies past
    // the end and becomes 0. No frame runs before the check, so the time read is the starting
    // point itself.
    MainAudio* ma = MakeMusic(c.seek);
    AudioSource* music = ma->Audios[0].Get();
    EXPECT_EQ(music->IsPlaying(), c.playing);
    EXPECT_NEAR(music->GetTime(), c.time, 1e-5);
    EXPECT_FLOAT_EQ(music->GetVolume(), c.music);
    scene_.Clear();
  }
}

TEST_F(SoundTest, CreationRefreshesTheCachedEffectVolumeAndSetsTheClickVolume) {
  Library::SoundFxVolume(1);
  Library::SoundFx(0.3f);
  // Storing a new effect volume leaves the cached one alone. It is the creation of MainAudio that
  // copies 0.3 over the 1.
  EXPECT_FLOAT_EQ(Library::SoundFxVolume(), 1);
  MainAudio* ma = MakeMusic();
  EXPECT_FLOAT_EQ(Library::SoundFxVolume(), 0.3f);
  EXPECT_FLOAT_EQ(ma->Audios[1]->GetVolume(), 0.3f);
  Library::SoundFx(0.8f);
  Library::Music(0.5f);
  // Reaches only the click source. The music volume of 0.5 stored just before must not show up on
  // the music, which still has the volume it was created with.
  ma->SetSoundFxVolume();
  EXPECT_FLOAT_EQ(ma->Audios[1]->GetVolume(), 0.8f);
  EXPECT_FLOAT_EQ(ma->Audios[0]->GetVolume(), 0.75f);  // the music keeps its own
}

TEST_F(SoundTest, SoundClickRestartsTheClickWhateverTheVolume) {
  Library::SoundFx(0);
  MainAudio* ma = MakeMusic();
  AudioSource* click = ma->Audios[1].Get();
  // Unlike SoundManager's PlaySound, this starts its source at volume 0 as well.
  ma->SoundClick();
  EXPECT_TRUE(click->IsPlaying());
  EXPECT_EQ(click->GetVolume(), 0);
  Frames(3);
  ma->SoundClick();
  EXPECT_EQ(click->GetTime(), 0);
  // The click lasts 6 frames. It ends here only when counted from the second SoundClick, which
  // took it back to 0 after 3 frames.
  Frames(6);
  EXPECT_FALSE(click->IsPlaying());  // a 0.1 s click
  EXPECT_TRUE(ma->CallOperation("SoundClick"));
  EXPECT_TRUE(click->IsPlaying());
}

TEST_F(SoundTest, InstanceIsTheNewestAndEmptyOnceItIsGone) {
  MainAudio* first = MakeMusic(0, "Audio A");
  EXPECT_EQ(MainAudio::Instance.Get(), first);
  MainAudio* second = MakeMusic(0, "Audio B");
  EXPECT_EQ(MainAudio::Instance.Get(), second);
  // Removing the newest object empties Instance although the first one is still in the scene, so
  // callers must expect it to be null even while a MainAudio exists.
  scene_.Destroy(second->gameObject());
  Frames(1);
  EXPECT_FALSE(MainAudio::Instance);  // not the older one, and never a dangling one
  scene_.Clear();
}

TEST_F(SoundTest, MissingSourcesMakeTheCallsDoNothing) {
  wg::GameObject* go = scene_.CreateObject("Audio");
  // Added to an active object with no sources, so Audios stays empty and the calls below have
  // neither a music nor a click source to use.
  auto* ma = go->AddComponent<MainAudio>();
  ma->SetMusicVolume();
  ma->SetSoundFxVolume();
  ma->SoundClick();
  EXPECT_TRUE(ma->Audios.empty());
  // The clip bank is still loaded here, so index 0 is a valid clip and it is the missing source
  // that makes PlaySound return.
  SoundManager* sm = MakeBank(0);
  sm->PlaySound(0, 0, true, false);
  sm->StopSound(0);
  sm->UnLoopAudios();
  sm->SetVolumeSoundFx();
  EXPECT_TRUE(AudioBackend::Log().empty());
}

// Audio sources through the recording backend: play, stop, playing out, loops, switching off, play on enable,
// volume, music that keeps its place while muted, one-shots and clips played at a point.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/play_clip_at_point.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/content/content_loader.h"
#include "engine/content/type_registry.h"
#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/platform/log.h"
#include "tests/engine/audio/wav_writer.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Test durations are multiples of this step, so the 0.2 s clip plays out in four frames.
constexpr float kStep = 0.05f;

// Gives each test a runtime over its own content folder, with an audio system whose backend
// records sounds instead of playing them. Tests act on sources, run frames and then read the
// records through rec.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest()
      : root(std::filesystem::temp_directory_path() /
             ("pokko-sources-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        rt(MakeContent(root)) {
    engine::RegisterEngineTypes();
    // The audio system owns the backend; rec only borrows it, so it is good for as long as the
    // runtime lives.
    rec = &rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()))
               .backendAs<engine::RecordingAudioBackend>();
    song = rt.assets.Get<AudioClip>("music/song.wav");
    blip = rt.assets.Get<AudioClip>("sounds/blip.wav");
  }
  ~AudioSourceTest() override { std::filesystem::remove_all(root); }

  // Returns its argument so that it can run inside the initializer of rt, which puts the files on
  // disk before the runtime opens the folder.
  static std::filesystem::path MakeContent(const std::filesystem::path& root) {
    audio_test::WriteWav(root / "music/song.wav", {.rate = 8000, .frames = 16000});  // 2 s
    audio_test::WriteWav(root / "sounds/blip.wav", {.rate = 8000, .frames = 1600});  // 0.2 s
    return root;
  }
  // Creates the source on a new object without starting it, so a test can still set the volume or
  // the parent first.
  AudioSource& Source(const AudioClip* clip, bool loop = false, const std::string& name = "speaker") {
    auto& s = rt.objects.Create(name).AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  void Seconds(float s) {
    // The small margin absorbs float rounding, which could otherwise add a frame: 0.1 s runs at t
    // = 0 and 0.05 and then stops.
    for (float t = 0; t < s - 1e-4f; t += kStep) rt.Frame(kStep);
  }
  // Builds a scene from text in the order it needs: the objects of all roots, then the references
  // between them, and only then their start of life.
  void Load(const std::string& text) {
    auto scene = rt.loader.PrepareSceneText("Test", "scenes/Test.json", text);
    engine::Instantiator builder(rt.objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt.objects.loadedScene(), nullptr);
    builder.ResolveReferences();
    rt.objects.BringToLife(builder.batch());
  }

  // Declared before the runtime, so it exists when the runtime is built and is destroyed after it.
  engine::LogCapture log;
  std::filesystem::path root;
  engine::Runtime rt;
  engine::RecordingAudioBackend* rec = nullptr;
  const AudioClip* song = nullptr;
  const AudioClip* blip = nullptr;
};

TEST_F(AudioSourceTest, PlayStopAndPlayingOut) {
  AudioSource& s = Source(blip);
  s.volume = 0.8f;
  s.Play();
  // An assertion rather than an expectation, because the lines below index the list.
  ASSERT_EQ(rec->sounds().size(), 1u);
  EXPECT_EQ(rec->sounds()[0].clip, "sounds/blip.wav");
  EXPECT_FLOAT_EQ(rec->sounds()[0].startVolume, 0.8f);
  EXPECT_TRUE(s.isPlaying());
  Seconds(0.1f);
  EXPECT_NEAR(s.time(), 0.1, 1e-4);
  Seconds(0.1f);  // 0.2 s: played out
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  EXPECT_TRUE(rec->sounds()[0].stopped);
  EXPECT_TRUE(rec->sounds()[0].reachedEnd);
  // The end is recorded at the clip's length, four frames after the start.
  EXPECT_NEAR(rec->sounds()[0].stopTime - rec->sounds()[0].startTime, 0.2, 1e-4);

  s.Play();
  Seconds(0.05f);
  s.Play();  // again from the start: the first is cut off
  Seconds(0.05f);
  s.Stop();
  // Three calls to Play leave three records: a restart is a new sound, not a rewind of the old
  // one.
  ASSERT_EQ(rec->sounds().size(), 3u);
  EXPECT_FALSE(rec->sounds()[1].reachedEnd);
  EXPECT_FALSE(rec->sounds()[2].reachedEnd);
  EXPECT_EQ(rec->PlayingCount(), 0);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopsKeepGoingAndTimeWraps) {
  AudioSource& s = Source(blip, true);
  s.Play();
  Seconds(0.5f);
  EXPECT_TRUE(s.isPlaying());
  // 0.5 s into a 0.2 s loop is two full rounds and 0.1 s of the third.
  EXPECT_NEAR(s.time(), 0.1, 1e-4);
  // The rounds belong to one sound; a loop does not start a new one each time.
  EXPECT_EQ(rec->CountOf("sounds/blip.wav"), 1);
  EXPECT_FALSE(rec->sounds()[0].stopped);
  EXPECT_TRUE(rec->sounds()[0].loop);
}

TEST_F(AudioSourceTest, SwitchingOffStops) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&, engine::GameObject& parent)> off;
  };
  const Case cases[] = {
      {"source disabled", [](AudioSource& s, engine::GameObject&) { s.SetEnabled(false); }},
      {"object switched off", [](AudioSource& s, engine::GameObject&) { s.gameObject().SetActive(false); }},
      {"parent switched off", [](AudioSource&, engine::GameObject& p) { p.SetActive(false); }},
      {"object destroyed", [](AudioSource& s, engine::GameObject&) { engine::Destroy(&s.gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of earlier cases may remain in the runtime, so the records are cleared to count this
    // case's sound alone.
    rec->Clear();
    engine::GameObject& parent = rt.objects.Create("parent");
    // The looping 2 s song cannot end by itself within the 0.1 s played, so a stop can only come
    // from the switch.
    AudioSource& s = Source(song, true);
    rt.objects.SetParent(s.gameObject(), &parent);
    s.Play();
    Seconds(0.1f);
    c.off(s, parent);
    // The check waits one frame, so a case may take effect at the frame rather than within the
    // call.
    rt.Frame(kStep);
    ASSERT_EQ(rec->sounds().size(), 1u);
    EXPECT_TRUE(rec->sounds()[0].stopped);
    EXPECT_FALSE(rec->sounds()[0].reachedEnd);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsSwitchedOn) {
  Load(R"({"objects":[
    {"name":"Rotor","components":[{"type":"AudioSource","clip":"music/song.wav","loop":true,"playOnAwake":true,
                                   "volume":0.5}]},
    {"name":"Quiet","components":[{"type":"AudioSource","clip":"sounds/blip.wav"}]}]})");
  // No frame has run yet, so the sound began while the scene was brought to life. The second
  // source does not ask for playOnAwake and adds nothing.
  ASSERT_EQ(rec->sounds().size(), 1u);
  EXPECT_EQ(rec->sounds()[0].clip, "music/song.wav");
  EXPECT_FLOAT_EQ(rec->sounds()[0].startVolume, 0.5f);
  auto* rotor = engine::FindObject("Rotor")->GetComponent<AudioSource>();
  Seconds(0.5f);
  // Off and on again with no frame between: the old sound must still end and a new one begin at 0,
  // not at the 0.5 s already played.
  rotor->SetEnabled(false);
  rotor->SetEnabled(true);
  ASSERT_EQ(rec->sounds().size(), 2u);
  EXPECT_TRUE(rec->sounds()[0].stopped);
  EXPECT_FALSE(rec->sounds()[1].stopped);
  EXPECT_EQ(rotor->time(), 0);
}

TEST_F(AudioSourceTest, MutedMusicKeepsItsPlace) {
  AudioSource& music = Source(song, true, "GameMaster");
  music.volume = 0.1f;
  music.Play();
  Seconds(0.5f);
  music.volume = 0;  // the music switch: held at 0 every frame
  Seconds(1.0f);
  EXPECT_TRUE(music.isPlaying());
  // The song ran on while silent: 0.5 s heard plus 1.0 s muted, still short of its 2 s length.
  EXPECT_NEAR(music.time(), 1.5, 1e-3);
  EXPECT_FLOAT_EQ(rec->sounds()[0].volume, 0);
  rt.time.timeScale = 0;  // pausing the game does not hold the music
  Seconds(0.25f);
  music.volume = 0.1f;
  // The new volume reaches the backend with this frame, which also brings the time to 1.5 + 0.25 +
  // 0.05 = 1.8 s.
  rt.Frame(kStep);
  EXPECT_NEAR(music.time(), 1.8, 1e-3);
  ASSERT_EQ(rec->sounds().size(), 1u);  // the same voice, heard again mid-song
  EXPECT_FALSE(rec->sounds()[0].stopped);
  EXPECT_FLOAT_EQ(rec->sounds()[0].volume, 0.1f);
  // Down to 0 and back up make two changes. The frames held at 0 add none, and neither does the
  // starting volume.
  EXPECT_EQ(rec->sounds()[0].volumeChanges, 2);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheSourceAtItsVolume) {
  AudioSource& s = Source(song, true);
  s.volume = 0.5f;
  s.Play();
  s.PlayOneShot(blip, 0.5f);
  const engine::RecordedSound* shot = rec->Last("sounds/blip.wav");
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->oneShot);
  // The source's volume times the shot's own: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(shot->startVolume, 0.25f);
  s.volume = 2;  // beyond full: heard at full
  rt.Frame(kStep);
  // The source's volume is capped at 1 before the shot's 0.5 is applied; capping only the product
  // would give 1 here.
  EXPECT_FLOAT_EQ(rec->Last("sounds/blip.wav")->volume, 0.5f);
  EXPECT_FLOAT_EQ(rec->Last("music/song.wav")->volume, 1);
  // With the frame above this makes 0.25 s, past the one-shot's 0.2 s, while the looping song goes
  // on.
  Seconds(0.2f);
  EXPECT_TRUE(rec->Last("sounds/blip.wav")->reachedEnd);
  EXPECT_TRUE(s.isPlaying());

  s.PlayOneShot(blip);
  s.Stop();  // ends the one-shot too
  EXPECT_TRUE(rec->Last("sounds/blip.wav")->stopped);
  EXPECT_FALSE(rec->Last("sounds/blip.wav")->reachedEnd);
  EXPECT_EQ(rec->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ClipAtAPointOutlivesTheObjectThatAsked) {
  auto& enemy = rt.objects.Create("enemy");
  enemy.transform().SetPosition(engine::Vec3{3, 4, 0});
  engine::PlayClipAtPoint(blip, enemy.transform().position(), 0.7f);
  engine::Destroy(&enemy);
  // The enemy is destroyed before the first frame after the request, so the sound has to carry its
  // own position and voice.
  rt.Frame(kStep);
  const engine::RecordedSound* s = rec->Last("sounds/blip.wav");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->atPoint);
  EXPECT_EQ(s->position, (engine::Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(s->startVolume, 0.7f);
  EXPECT_FALSE(s->stopped);
  Seconds(0.2f);
  EXPECT_TRUE(rec->Last("sounds/blip.wav")->reachedEnd);
}

TEST_F(AudioSourceTest, SwitchedOffOrEmptySourcesStaySilent) {
  AudioSource& off = Source(blip, false, "Box");
  off.SetEnabled(false);
  off.Play();
  off.Play();
  off.PlayOneShot(blip);
  // Three refused calls leave a single log line naming the object, so a source asked again and
  // again does not flood the log.
  EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const std::string& l) { return l.find("\"Box\"") != std::string::npos; }),
            1);
  // A source without a clip accepts Play and simply does not start.
  AudioSource& empty = Source(nullptr);
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());
  EXPECT_TRUE(rec->sounds().empty());
}

// Uses no fixture, because the fixture adds the audio system this test must do without. The source
// has to count time and end by itself, so game code waiting on isPlaying behaves the same.
TEST(AudioSourceWithoutSystemTest, KeepsTimeWithNoAudioSystem) {
  auto root = std::filesystem::temp_directory_path() / ("pokko-nosystem-" + std::to_string(::getpid()));
  audio_test::WriteWav(root / "sounds/blip.wav", {.rate = 8000, .frames = 1600});
  {
    engine::Runtime rt(root);
    auto& s = rt.objects.Create("speaker").AddComponent<AudioSource>();
    s.clip = rt.assets.Get<AudioClip>("sounds/blip.wav");
    s.Play();
    for (int i = 0; i < 3; ++i) rt.Frame(kStep);
    EXPECT_NEAR(s.time(), 0.15, 1e-4);
    // Five frames make 0.25 s, past the clip's 0.2 s.
    for (int i = 0; i < 2; ++i) rt.Frame(kStep);
    EXPECT_FALSE(s.isPlaying());
  }
  std::filesystem::remove_all(root);
}

}  // namespace

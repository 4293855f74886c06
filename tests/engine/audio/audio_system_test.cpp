// The sound device: opened through SDL2_mixer with the dummy driver, songs streamed on the music channel, and a
// game that carries on silently, with one log line, when no device opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/deferred_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/platform/log.h"
#include "tests/engine/audio/wav_writer.h"

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverOverride {
 public:
  explicit DriverOverride(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverOverride() {
    if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceTest() : root(std::filesystem::temp_directory_path() / ("pokko-device-" + std::to_string(::getpid()))) {
    audio_test::WriteWav(root / "sounds/blip.wav", {.rate = 22050, .frames = 2205});  // 0.1 s
  }
  ~AudioDeviceTest() override { std::filesystem::remove_all(root); }

  // Plays the clip through whatever device opened and runs it out; the source keeps time either way.
  void PlayThrough(engine::Runtime& rt) {
    auto& s = rt.objects.Create("speaker").AddComponent<engine::AudioSource>();
    s.clip = rt.assets.Get<engine::AudioClip>("sounds/blip.wav");
    s.Play();
    rt.Frame(0.05f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.05, 1e-4);
    rt.Frame(0.05f);
    EXPECT_FALSE(s.isPlaying());
  }
  std::filesystem::path root;
};

TEST_F(AudioDeviceTest, DummyDriverOpensAndPlays) {
  DriverOverride dummy("dummy");
  engine::LogCapture log;
  {
    engine::Runtime rt(root);
    rt.AddSystem(engine::AudioSystem::OpenDevice(true));
    PlayThrough(rt);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();  // the device opened and the clip decoded
}

// A song streams on the music channel: its volume follows the source (0 keeps it running), a song change takes the
// channel over, and stopping frees it. A short loop and a second song at once play as decoded clips instead.
TEST_F(AudioDeviceTest, SongsStreamOnTheMusicChannel) {
  audio_test::WriteWav(root / "music/a.wav", {.rate = 8000, .frames = 48000});  // 6 s
  audio_test::WriteWav(root / "music/b.wav", {.rate = 8000, .frames = 48000});
  audio_test::WriteWav(root / "sounds/hum.wav", {.rate = 8000, .frames = 800});  // 0.1 s
  DriverOverride dummy("dummy");
  engine::LogCapture log;
  {
    engine::Runtime rt(root);
    rt.AddSystem(engine::AudioSystem::OpenDevice(true));
    auto source = [&](const char* name, const char* clip) -> engine::AudioSource& {
      auto& s = rt.objects.Create(name).AddComponent<engine::AudioSource>();
      s.clip = rt.assets.Get<engine::AudioClip>(clip);
      s.loop = true;
      return s;
    };
    auto& music = source("music", "music/a.wav");
    auto& hum = source("hum", "sounds/hum.wav");
    auto& other = source("other", "music/b.wav");
    hum.Play();
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "a short loop is an effect";
    EXPECT_EQ(Mix_Playing(-1), 1);

    music.volume = 0.5f;
    music.Play();
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the song takes no effect channel";

    music.volume = 0;
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "a muted song runs on";
    music.volume = 0.25f;
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

    other.Play();  // the channel is taken: this one plays decoded
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    other.Stop();
    hum.Stop();
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping other voices leaves the song alone";

    music.clip = rt.assets.Get<engine::AudioClip>("music/b.wav");  // a song change
    music.volume = 1;
    music.Play();
    rt.Frame(0.02f);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Playing(-1), 0);

    music.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    other.Play();  // the free music channel takes the next song
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(AudioDeviceTest, NoDeviceMeansSilenceAndOneLogLine) {
  DriverOverride none("no-such-driver");
  engine::LogCapture log;
  {
    engine::Runtime rt(root);
    rt.AddSystem(engine::AudioSystem::OpenDevice(false));
    PlayThrough(rt);
    PlayThrough(rt);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("without sound"), std::string::npos);
}

// A window's device opens after its first frame: what was asked before then plays when it opens, in order and at
// the volume set meanwhile, except what was stopped; after that every request goes straight through.
TEST_F(AudioDeviceTest, SoundsAskedForBeforeTheDeviceOpensPlayWhenItDoes) {
  engine::Runtime rt(root);
  engine::RecordingAudioBackend* device = nullptr;
  engine::DeferredAudioBackend deferred([&] {
    auto made = std::make_unique<engine::RecordingAudioBackend>();
    device = made.get();
    return made;
  });
  engine::AudioClip song, hit, gone;
  song.path = "music/menu.wav";
  hit.path = "sounds/hit.wav";
  gone.path = "sounds/gone.wav";
  const engine::VoiceId music = deferred.Play({.clip = &song, .volume = 0.5f, .loop = true});
  const engine::VoiceId punch = deferred.Play({.clip = &hit, .oneShot = true});
  const engine::VoiceId cut = deferred.Play({.clip = &gone});
  deferred.SetVolume(music, 0.25f);
  deferred.Stop(cut, false);
  EXPECT_EQ(device, nullptr) << "opened before the frame ended";

  deferred.FrameEnded();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->sounds().size(), 2u);
  EXPECT_EQ(device->sounds()[0].clip, "music/menu.wav");
  EXPECT_EQ(device->sounds()[0].startVolume, 0.25f);
  EXPECT_TRUE(device->sounds()[0].loop);
  EXPECT_EQ(device->sounds()[1].clip, "sounds/hit.wav");

  deferred.SetVolume(music, 1);
  deferred.Stop(punch, true);
  const engine::VoiceId again = deferred.Play({.clip = &hit});
  EXPECT_NE(again, music);
  EXPECT_EQ(device->sounds()[0].volume, 1);
  EXPECT_TRUE(device->sounds()[1].stopped && device->sounds()[1].reachedEnd);
  EXPECT_EQ(device->CountOf("sounds/hit.wav"), 2);
  deferred.FrameEnded();
  EXPECT_EQ(device->sounds().size(), 3u) << "opened once";
}

}  // namespace

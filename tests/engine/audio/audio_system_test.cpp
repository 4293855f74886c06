// The sound device: opened through SDL2_mixer with the dummy driver, and a game that carries on silently, with
// one log line, when no device opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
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

}  // namespace

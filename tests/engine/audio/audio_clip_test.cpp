// Sound clips know their length from the file's header alone, with no sound device; bad files are content errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "tests/engine/audio/wav_writer.h"

namespace {

using audio_test::WavShape;
using engine::AudioClip;

class AudioClipTest : public ::testing::Test {
 protected:
  // The process id and the test's name go into the folder name, so tests running at the same time
  // do not share files.
  AudioClipTest()
      : root(std::filesystem::temp_directory_path() /
             ("pokko-clips-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        cache(root) {}
  ~AudioClipTest() override { std::filesystem::remove_all(root); }
  // Declared before the cache, because members are built in this order and the cache is
  // constructed from this path.
  std::filesystem::path root;
  engine::AssetCache cache;
};

TEST_F(AudioClipTest, LengthRateAndChannelsFromTheHeader) {
  struct Case {
    const char* name;
    WavShape shape;
    float seconds;
  };
  // The expected length is frames divided by rate, whatever the channels: 11025 stereo frames at
  // 22050 per second last 0.5 s. The streamed case must still give 2000 / 8000 = 0.25 s although
  // its size field is a placeholder.
  const Case cases[] = {
      {"mono 16-bit", {.rate = 44100, .channels = 1, .bits = 16, .frames = 44100}, 1.0f},
      {"stereo 16-bit", {.rate = 22050, .channels = 2, .bits = 16, .frames = 11025}, 0.5f},
      {"stereo float", {.rate = 48000, .channels = 2, .bits = 32, .format = 3, .frames = 12000}, 0.25f},
      {"streamed size", {.rate = 8000, .channels = 1, .bits = 8, .frames = 2000, .placeholderSize = true}, 0.25f},
      {"odd chunk first", {.rate = 8000, .channels = 1, .bits = 16, .frames = 800, .oddChunkFirst = true}, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("sounds/") + c.name + ".wav";
    audio_test::WriteWav(root / path, c.shape);
    const AudioClip* clip = cache.Get<AudioClip>(path);
    EXPECT_NEAR(clip->length, c.seconds, 1e-6);
    EXPECT_EQ(clip->sampleRate, c.shape.rate);
    EXPECT_EQ(clip->channels, c.shape.channels);
    // The clip keeps the path it was asked for, relative to the content root.
    EXPECT_EQ(clip->path, path);
  }

  // 48000 samples at 32000 per second make the 1.5 s expected below.
  audio_test::WriteOggVorbisHeaders(root / "music/song.ogg", 32000, 2, 32000 * 3 / 2);
  const AudioClip* song = cache.Get<AudioClip>("music/song.ogg");
  EXPECT_NEAR(song->length, 1.5, 1e-6);
  EXPECT_EQ(song->sampleRate, 32000);
  EXPECT_EQ(song->channels, 2);
}

TEST_F(AudioClipTest, BadFilesAreContentErrors) {
  // Takes a std::string, so a file's bytes may include zeros.
  auto writeBytes = [&](const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << bytes;
  };
  audio_test::WriteWav(root / "sounds/adpcm.wav", {.format = 2});
  // Layouts the header allows and the decoder refuses.
  audio_test::WriteWav(root / "sounds/12bit.wav", {.bits = 12});
  audio_test::WriteWav(root / "sounds/double.wav", {.bits = 64, .format = 3});
  writeBytes("sounds/text.wav", "this is not a sound");
  // The explicit count keeps the zero bytes, where a plain literal would end at the first one.
  // These 20 bytes stop right after the fmt chunk's own header, so its body is absent.
  writeBytes("sounds/cut.wav", std::string("RIFF\x10\0\0\0WAVEfmt \x10\0\0\0", 20));
  // Here the fmt chunk is complete, and the file ends at byte 36, where the data chunk would
  // begin.
  writeBytes("sounds/nodata.wav",
             std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0", 36));
  writeBytes("sounds/video.ogg", std::string("OggS\0\x02", 6) + std::string(40, '\0'));
  struct Case {
    const char* path;
    const char* place;
    const char* what;
  };
  // The place tells how far reading got: a missing file has none, while the two layouts the
  // decoder refuses pass the header and fail at the samples.
  const Case cases[] = {
      {"sounds/missing.wav", "", "missing"},
      {"sounds/text.wav", "header", "not a WAV or Ogg file"},
      {"sounds/adpcm.wav", "fmt chunk", "PCM or float"},
      {"sounds/12bit.wav", "samples", "cannot be decoded"},
      {"sounds/double.wav", "samples", "cannot be decoded"},
      {"sounds/cut.wav", "fmt chunk", "too short"},
      {"sounds/nodata.wav", "data chunk", "missing"},
      {"sounds/video.ogg", "first page", "neither Vorbis nor Opus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      cache.Get<AudioClip>(c.path);
      // Reached only when Get did not throw. It records a failure without leaving the loop, so the
      // remaining files are still tried.
      ADD_FAILURE() << "no error";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.file(), c.path);
      EXPECT_EQ(e.place(), c.place);
      // The wording is matched only in part, while the file and the place above must be exact.
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
}

}  // namespace

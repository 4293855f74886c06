/*
 * Sets up a small running game round one "GameMaster" object and takes its global parts down
 * again. The constructor creates that object without the game master component, so a test can fill
 * the store or write scenes first; boot then comes with the first frame after AddGameMaster.
 * Static game state and the current analytics service outlive a test, so they are reset at both
 * ends.
 */
#include "tests/game/state/game_master_fixture.h"

#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/api.h"
#include "engine/platform/analytics.h"
#include "game/state/object_names.h"
#include "tests/frame_limit.h"

namespace game_state_test {

GameMasterFixture::GameMasterFixture() {
  game::GameMaster::ResetStatics();
  engine::SetAnalytics(&analytics);
  std::filesystem::create_directories(content / "scenes");
  rt.scenes.SetSceneList({"Splash", "MainMenu", "MountainWorld", "DungeonWorld", "WinterWorld"});
  master = &engine::CreateObject(game::objects::kGameMaster);
}

GameMasterFixture::~GameMasterFixture() {
  engine::SetAnalytics(nullptr);
  game::GameMaster::ResetStatics();
}

game::GameMaster& GameMasterFixture::AddGameMaster() { return master->AddComponent<game::GameMaster>(); }

void GameMasterFixture::Run(float seconds) {
  float until = rt.time.time + seconds;
  // The 1e-4 absorbs float rounding, which could otherwise cost one frame too many. If game time
  // stands still, the frame limit ends the loop with a failure instead of hanging.
  for (int f = 0; rt.time.time + 1e-4f < until; ++f) {
    ASSERT_LT(f, test_support::FrameLimit(seconds)) << test_support::StoodStill(seconds);
    rt.Frame(1.0f / 60);
  }
}

void GameMasterFixture::WriteScene(const std::string& name, const std::string& json) {
  engine::store_testing::WriteFileBytes(content / ("scenes/" + name + ".json"), json);
}

const engine::AudioClip* GameMasterFixture::Song(const std::string& name, float seconds) {
  std::filesystem::create_directories(content / "music");
  const std::string path = "music/" + name + ".wav";
  const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The size 36 is what follows the size field before the samples: 4 for "WAVE", 24 for the format
  // chunk, 8 for the data header. Numbers are little-endian, as RIFF requires, and zero samples
  // are silence.
  std::string wav = "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
                    u32(rate * 2) + u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
  engine::store_testing::WriteFileBytes(content / path, wav);
  return engine::Assets().Get<engine::AudioClip>(path);
}

game::GameMaster& GameMasterFixture::AddGameMasterWithMusic() {
  auto& audio = rt.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<engine::RecordingAudioBackend>()));
  sounds = &audio.backendAs<engine::RecordingAudioBackend>();
  player = &master->AddComponent<engine::AudioSource>();
  player->loop = true;
  game::GameMaster& gm = AddGameMaster();
  gm.audiS = player;
  gm.menuMusic = Song("menu");
  gm.gameMusic1 = Song("mountain");
  gm.gameMusic2 = Song("dungeon");
  gm.gameMusic3 = Song("winter");
  return gm;
}

}  // namespace game_state_test

#pragma once
// A running game with the "GameMaster" object as the splash scene makes it: the game master, the music player
// and the fader, an in-memory store, and the local analytics service writing into a throw-away data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/platform/analytics_local.h"
#include "game/state/game_master.h"
#include "tests/engine/store/store_test_files.h"

namespace game_state_test {

class GameMasterFixture : public ::testing::Test {
 protected:
  GameMasterFixture();
  ~GameMasterFixture() override;

  // Puts the game master on its object (it boots in the next frame).
  game::GameMaster& AddGameMaster();
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
  // Frames until `seconds` of game time have passed.
  void Run(float seconds);
  // A content scene file: scenes/<name>.json.
  void WriteScene(const std::string& name, const std::string& json);
  // A silent song of `seconds` at music/<name>.wav, loaded as a clip.
  const engine::AudioClip* Song(const std::string& name, float seconds = 30);
  // The music player and the four songs on the game master, as the splash scene sets them, and a sound system
  // that records what plays.
  game::GameMaster& AddGameMasterWithMusic();

  engine::store_testing::TempFolder content;
  engine::store_testing::TempFolder data;
  engine::Runtime rt{content.Path()};
  engine::LocalAnalytics analytics{data.Path()};
  engine::GameObject* master = nullptr;
  engine::AudioSource* player = nullptr;
  engine::RecordingAudioBackend* sounds = nullptr;
};

}  // namespace game_state_test

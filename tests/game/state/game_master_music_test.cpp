// The game master's music: which song ChangeMusic starts or keeps, and the music switch applied every frame.
#include <gtest/gtest.h>

#include "tests/game/state/game_master_fixture.h"

namespace game_state_test {
namespace {

using game::GameMaster;

class GameMasterMusicTest : public GameMasterFixture {
 protected:
  // Lists every start since the last Clear(), including songs stopped since, so a restart shows up
  // as a repeated name.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const auto& s : sounds->sounds()) clips.push_back(s.clip);
    return clips;
  }
};

TEST_F(GameMasterMusicTest, ChangeMusicSequences) {
  struct Case {
    const char* what;
    std::vector<int> requests;       // songToPlay at each ChangeMusic
    std::vector<std::string> plays;  // songs started from their beginning, in order
    int lastSong;
  };
  const std::string menu = "music/menu.wav", m1 = "music/mountain.wav", m2 = "music/dungeon.wav",
                    m3 = "music/winter.wav";
  // A stage song starts only if it differs from lastSong. In {2, 0, 2} the menu sets lastSong to
  // 0, so the second 2 starts afresh; in {3, 4, 3} the 4 leaves lastSong at 3, so the last 3 plays
  // on.
  const Case cases[] = {
      {"the same stage song twice plays on", {1, 1}, {m1}, 1},
      {"each new stage song starts", {1, 2, 2, 3, 3}, {m1, m2, m3}, 3},
      {"the menu music always restarts", {0, 0, 0}, {menu, menu, menu}, 0},
      {"back to a stage song after the menu", {2, 0, 2}, {m2, menu, m2}, 2},
      {"other values do nothing", {4, -1, 99}, {}, 0},
      {"and leave the song playing", {3, 4, 3}, {m3}, 3},
  };
  GameMaster& gm = AddGameMasterWithMusic();
  rt.Frame(1.0f / 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->Stop();
    sounds->Clear();
    // Without this the second case would begin with lastSong 1 from the first, and its request for
    // song 1 would start nothing.
    gm.lastSong = GameMaster::kMenuSong;
    for (int song : c.requests) {
      gm.songToPlay = song;
      gm.ChangeMusic();
      rt.Frame(1.0f / 60);
    }
    EXPECT_EQ(Played(), c.plays);
    EXPECT_EQ(gm.lastSong, c.lastSong);
    EXPECT_EQ(sounds->PlayingCount(), c.plays.empty() ? 0 : 1) << "one song at a time";
  }
}

TEST_F(GameMasterMusicTest, AStageSongKeptAcrossStagesKeepsItsPosition) {
  GameMaster& gm = AddGameMasterWithMusic();
  gm.songToPlay = 1;
  gm.ChangeMusic();
  Frames(120);
  gm.ChangeMusic();  // the next stage's HUD asks for the same song
  Frames(60);
  // 120 and 60 frames make 3 s; a song restarted by the second ChangeMusic would stand at 1 s.
  EXPECT_NEAR(player->time(), 3.0f, 0.05f);
}

TEST_F(GameMasterMusicTest, StartMusicPlaysTheMenuSongFromItsStart) {
  GameMaster& gm = AddGameMasterWithMusic();
  gm.StartMusic();
  Frames(60);
  gm.StartMusic();
  rt.Frame(1.0f / 60);
  EXPECT_EQ(Played(), (std::vector<std::string>{"music/menu.wav", "music/menu.wav"}));
  // The first start has run for 1 s by now, so a position near 0 shows that the second call went
  // back to the beginning.
  EXPECT_LT(player->time(), 0.05f);
}

TEST_F(GameMasterMusicTest, VolumeFollowsTheMusicSwitchEveryFrame) {
  struct Case {
    int isMusicOn;
    float volume;
  };
  // Only 1 mutes; 0, 2 and -1 all give 0.1. The repeated 1 and 0 show that the switch works in
  // both directions while the song plays.
  const Case cases[] = {{0, 0.1f}, {1, 0}, {2, 0.1f}, {-1, 0.1f}, {1, 0}, {0, 0.1f}};
  GameMaster& gm = AddGameMasterWithMusic();
  gm.StartMusic();
  rt.Frame(1.0f / 60);
  for (const Case& c : cases) {
    GameMaster::isMusicOn = c.isMusicOn;
    rt.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(player->volume, c.volume) << "isMusicOn " << c.isMusicOn;
    EXPECT_FLOAT_EQ(sounds->Last("music/menu.wav")->volume, c.volume) << "isMusicOn " << c.isMusicOn;
  }
}

TEST_F(GameMasterMusicTest, MutedMusicRunsOnAndIsHeardAgainWhereItHasGotTo) {
  // Stored before the game master is added, so boot reads it and the music is silent from the
  // start: 1 means muted.
  rt.store().SetInt("MusicOn", 1);
  GameMaster& gm = AddGameMasterWithMusic();
  rt.Frame(1.0f / 60);
  gm.songToPlay = 2;
  gm.ChangeMusic();
  Frames(120);  // 2 s, silent
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(sounds->Last("music/dungeon.wav")->volume, 0);

  GameMaster::isMusicOn = 0;  // the music switch
  rt.Frame(1.0f / 60);
  const auto* song = sounds->Last("music/dungeon.wav");
  EXPECT_FLOAT_EQ(song->volume, 0.1f);
  EXPECT_FALSE(song->stopped);
  EXPECT_EQ(sounds->CountOf("music/dungeon.wav"), 1) << "not restarted";
  // The 2 s passed while muted count: a song paused by the switch would stand near 0 instead.
  EXPECT_NEAR(player->time(), 2.0f, 0.05f);
}

}  // namespace
}  // namespace game_state_test

#pragma once
// The game master, on the persistent object "GameMaster" of the splash scene: it keeps the game's state for the
// whole launch. At boot it reads the stored progress into the class-level fields below, which every component
// reads and writes directly, repairs the values that would break a stage start, and reports "GameStarted". Every
// frame it applies the music switch; it plays the menu and stage music, and runs the scene transitions.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
struct AudioClip;
class AudioSource;
class UIProgressBar;
struct SceneLoad;
}  // namespace engine

namespace game {

class AdMaster;

class GameMaster : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<GameMaster>& t);

  static constexpr float kMusicVolume = 0.1f;  // the music player's volume while the music switch is on
  static constexpr int kMusicMuted = 1;        // isMusicOn holding exactly this mutes the music
  static constexpr int kMenuSong = 0;          // songToPlay / lastSong: the menu music; 1 to 3 the stage songs
  static constexpr int kMostHp = 6;            // the hearts upgrade's cap ("mH")
  static constexpr int kMostAmmo = 20;         // the stones upgrade's cap ("mA")

  // --- Shared by the whole game (stored entries in save_points.h / store_keys.h) --------------------------------
  static inline int isSoundOn = 0;   // "SoundOn": 0 effects play, anything else mutes them
  static inline int isMusicOn = 0;   // "MusicOn": exactly 1 mutes the music
  static inline int totalCoins = 0;  // "totCo"
  static inline int maxHp = 0;       // "mH", 3 to 6
  static inline int currentHp = 0;   // "cH": hearts at the next stage start
  static inline int maxAmmo = 0;     // "mA": 5, 10, 15 or 20
  static inline int w2Unlocked = 0;  // "w2u": 1 = "Dungeon" open
  static inline int w3Unlocked = 0;  // "w3u": 1 = "Winter" open
  static inline int nrBU = 0;        // "BU": launches that reached the main menu; 0 = first launch
  static inline int stageID = 0;     // stage played in the current world, 1 to 14 (not stored)
  static inline int menuPoint = 0;   // menu screen the main menu opens on (menu_points.h; not stored)
  static inline int toMwStars = 0;   // stars per world, summed by the menu's stage buttons (not stored)
  static inline int toDwStars = 0;
  static inline int toWwStars = 0;
  // Back to the values before boot (tests).
  static void ResetStatics();

  // --- Per launch -----------------------------------------------------------------------------------------------
  std::string worldID;        // "Mountain", "Dungeon" or "Winter" (worlds.h), set by the menu's stage choice
  int levelsPlayed = 0;       // "lplyd": stages cleared since install
  int revCounter = 0;         // "revc": stage starts since install
  int rated = 0;              // "rtd": 1 = review prompt shown or rate chosen
  int vfreq = 0;              // stage starts between two transition adverts; 2 from boot
  bool skipped = false;       // a rewarded video just ran: no transition advert next time
  bool canContinue = true;    // no way out of the stage has begun since the last HUD or menu start (BeginWayOut)
  bool justStartedBu = false;  // from boot until the main menu has counted this launch
  int songToPlay = 0;         // music requested by ChangeMusic
  int lastSong = kMenuSong;   // music now playing

  // --- Set in content -------------------------------------------------------------------------------------------
  bool debGoMain = false;     // go to the main menu straight from boot
  const engine::AudioClip* menuMusic = nullptr;
  const engine::AudioClip* gameMusic1 = nullptr;
  const engine::AudioClip* gameMusic2 = nullptr;
  const engine::AudioClip* gameMusic3 = nullptr;
  engine::Ref<engine::AudioSource> audiS;  // the music player, on this object
  engine::Ref<AdMaster> addi;              // the advert scheduler, on this object
  engine::ObjectRef loadingScreen;         // shown when a stage load starts
  engine::ObjectRef loadCanvas;            // switched off when a load has finished
  engine::Ref<engine::UIProgressBar> slider;  // the loading screen's progress bar
  engine::PrefabRef iaRev;                 // the review prompt
  std::shared_ptr<engine::SceneLoad> operation;  // the scene load under way

  // --- Operations -----------------------------------------------------------------------------------------------
  // The menu music from its start (the splash's hand-over).
  void StartMusic();
  // Plays songToPlay: a stage song 1 to 3 unless it is already the one playing; the menu music (0) always from
  // its start; any other value changes nothing.
  void ChangeMusic();
  // --- Scene transitions (game_master_transitions.cpp): timed sequences on this persistent object, so they
  // outlive the scene that asked for them. Every wait is in game time.
  // The main menu on the screen of the world just played; after 1.2 s the menu music from its start, after
  // another 0.5 s the "MainMenu" scene.
  void ToMainMenu();
  // Review and sharing (game/services/game_master_sharing.cpp): marks the game as rated and spawns a review
  // prompt; opens Facebook's feed dialog; opens Twitter's tweet dialog with the promotional text.
  void Rate();
  void ShareFB();
  void ShareTwi();
  // The main menu after the screen has darkened; the music plays on.
  void ToMainMenuNM();
  // Every way out of a stage takes this guard first: the first way taken wins, and until the next HUD or menu
  // start no other way is taken. Returns whether this way may go.
  bool BeginWayOut();
  // A way out has begun and the scene it leads to is not shown yet (the loading screen is still up): no pause.
  bool leavingStage() const;
  // The next stage of the world shown, through the loading screen; after the world's last stage, the menu on its
  // stage screen instead. A way out of the stage (BeginWayOut).
  void ToNextStage();
  // The stage shown again from scratch. A way out of the stage (BeginWayOut).
  void ReloadLevel();
  // The stage `stageID` of the world `worldID`, through the loading screen.
  void ToStage();
  // Quits after 0.3 s.
  void ToExit();
  void UpdateLoadUIProgress(float progress);
  // Whether a transition asks the advert scheduler for its full-screen advert now: enough stage starts since the
  // last one, and no rewarded video just ran.
  bool TransitionAdvertDue() const;

  void Start() override;
  void Update() override;

 private:
  void ShareTwitter(const std::string& textToDisplay);
  // Puts a clip on the music player and plays it from its start.
  void PlaySong(const engine::AudioClip* clip);
  void TransitionAdvertCheck();
  // Whether the world scene has a stage after the one shown (a world's last stage is 14).
  bool HasStageAfter() const;
  void ShowLoadingScreen(bool on);
  // The one-time review prompt at the fifth stage start; returns whether it was spawned.
  bool ReviewCheck();
  engine::Routine GoMain();
  engine::Routine GoMainNM();
  engine::Routine GoNext();
  engine::Routine GoStage();
  engine::Routine GoReload();
  engine::Routine GoExit();
  engine::Routine FinishLoad();
};

}  // namespace game

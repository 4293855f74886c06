#pragma once
// The in-level HUD on "HUDandMenus", the hub of a stage's user interface: it counts the stage start, fills the
// hearts, keeps the coin and stone counters, pulses them when pickups report, shows the stars collected, pauses
// the game, switches sound and music, offers the rewarded videos when the advert scheduler has one ready, and
// notices when the hero has lost every heart or reached the exit.
//
// Pickups and the hero report through the class-level flags (`CoinCollect`, `SlingCollect`, `stageEnd`), which
// the HUD consumes in its next frame, so several reports within one frame make one reaction.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/time/routine.h"

namespace engine {
template <typename T>
class TypeBuilder;
class Animator;
class AudioSource;
class UIText;
}  // namespace engine

namespace game {

class WF_Controlls;
class GameMaster;
class AdMaster;
class StageClearTally;

class HUDScript : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HUDScript>& t);

  // --- Shared by the whole game: false until a HUD consumes them -----------------------------------------------
  static inline bool paused = false;        // the pause screen is up and game time stands still
  static inline bool stageEnd = false;      // the hero has reached the exit
  static inline bool CoinCollect = false;   // a coin was picked up since the last frame
  static inline bool SlingCollect = false;  // slingshot stones were picked up since the last frame
  static inline int coinsPickedUp = 0;      // coins picked up since launch: a stage's own are the stage clear's tally
  static void ResetStatics();

  // --- Content ---------------------------------------------------------------------------------------------------
  engine::Ref<WF_Controlls> playerCont;  // the stage's hero; found as "Wendlefox" when the content leaves it empty
  engine::ObjectRef touchControls;       // the on-screen controls
  engine::Ref<engine::Animator> heart1, heart2, heart3;  // the three base hearts
  engine::ObjectRef heart4obj, heart5obj, heart6obj;    // the hearts bought as upgrades, hidden at first
  engine::Ref<engine::Animator> heart4, heart5, heart6;
  engine::Ref<engine::Animator> hitFlash;                // screen flash on damage
  engine::Ref<engine::Animator> uistar1, uistar2, uistar3;
  engine::Ref<engine::Animator> coinCounter, slingCounter;  // pulse of the counters
  engine::Ref<engine::UIText> coinText, ammoText;
  engine::ObjectRef pauseScreen, gameOverScreen, stageClearWindow, stageClearScreen;
  engine::ObjectRef bStar1, bStar2, bStar3;  // stars on the stage-clear window
  engine::ObjectRef rewCoinsButton;          // rewarded video for coins
  engine::ObjectRef lvlSkipButtons;          // rewarded video to skip the stage
  engine::ObjectRef gameOverSkipButton;      // the game over screen's skip, offered by the same readiness
  std::vector<engine::ObjectRef> rateButtons;
  engine::Ref<StageClearTally> clearTally;   // the clear window's coins, hearts and best result
  int songNr = 1;                            // the stage song this scene asks the game master for

  // --- Set by code -----------------------------------------------------------------------------------------------
  GameMaster* gmObject = nullptr;  // on "GameMaster"
  AdMaster* addi = nullptr;        // on "GameMaster"
  engine::AudioSource* audi = nullptr;  // the HUD's own audio source (the star sound)
  int starGet = 0;                 // stars collected in this stage
  bool canGameOver = true;         // game over may still be detected
  bool canPause = true;            // Continue may toggle the pause
  int coinsAtStart = 0;            // coinsPickedUp when this stage started

  // --- Operations (buttons and other components) -----------------------------------------------------------------
  void Pause();       // toggles the pause
  void Continue();    // Pause, unless game over or the stage end has blocked it
  void Menu();        // back to the main menu at normal speed
  void SoundBUT();    // toggles the sound effects and stores the switch
  void MusicBUT();    // toggles the music and stores the switch
  void CoinReward();  // asks for a rewarded video that pays coins
  void SkipLevel();   // asks for a rewarded video that skips the stage
  void Rate();        // the pause screen's rate button: a review prompt through the game master
  void FB_Like();     // the like button: the maker's page in the Facebook app
  void Share();       // the share button: the tweet dialog through the game master
  void StarUp();      // a star was collected
  void RespawnHP();   // fills the hearts again after a respawn
  void StageEnd();    // the hero reached the exit: no more pausing, the on-screen controls go
  // Stage clear (hud_stage_clear.cpp) and game over (hud_game_over.cpp).
  void NextStage();    // the stage-clear screen's button: the next stage, or the menu after the last one
  void Retry();        // after game over: respawn at the last spawn point with 3 hearts
  void ReloadLevel();  // restart the stage from scratch
  void ExtraLife();    // a new life after game over, back at the spawn point with 3 hearts

  // Heart indicator k (1 to 6), or null.
  engine::Animator* Heart(int k) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine SetHealth();
  engine::Routine SC_Start();  // the stage-clear sequence: count, save request, window, stars, screen
  engine::Routine GO_Start();  // the game over sequence: let the slow motion play out, then the screen
  engine::Routine NewLife();   // the new-life sequence of ExtraLife
  void ShowVideoButtons();
  // A way out of the stage has begun (the game master's guard, which every way out takes) and the loading screen
  // has not gone yet: the screens still up take no more presses, and the game does not pause.
  bool Leaving() const;
  void UpdateCounters();
};

}  // namespace game

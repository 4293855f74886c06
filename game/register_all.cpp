/*
 * Fills the engine's global type registry with the component classes the game's content can name.
 * One function does all the work: the engine's own types go in first, then each game class is
 * paired with a string, which in this list is always spelled exactly like the class. No game
 * component is created here and no game state is touched. The grouping by theme is for the reader.
 * A new component needs two edits, the include of its header and a Register line, and renaming a
 * class must leave its string alone unless the content changes with it.
 */
#include "game/register_all.h"

#include "engine/content/type_registry.h"
#include "engine/loaders/register_engine_types.h"
#include "game/camera/camera_follow.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/fire_spitter_ai.h"
#include "game/enemies/helmi_script.h"
#include "game/enemies/path_point.h"
#include "game/enemies/side_collider.h"
#include "game/hazards/bounce_pad.h"
#include "game/hazards/delay_kill.h"
#include "game/hazards/destroy_everything.h"
#include "game/hazards/effect_sound.h"
#include "game/hazards/fall_block.h"
#include "game/hazards/fire_ball.h"
#include "game/hazards/fire_dispenser.h"
#include "game/hazards/fire_explosion.h"
#include "game/hazards/fire_gun.h"
#include "game/hazards/kill_circle_script.h"
#include "game/hazards/ice_shatter.h"
#include "game/hazards/ice_spike.h"
#include "game/hazards/hidden_room.h"
#include "game/hazards/iceblock.h"
#include "game/hazards/lever_script.h"
#include "game/hazards/move_plattform.h"
#include "game/hazards/rotate_script.h"
#include "game/hazards/rotor_sound_script.h"
#include "game/hazards/shard.h"
#include "game/hazards/spike_trigger.h"
#include "game/hazards/stompy_script.h"
#include "game/hazards/vent_script.h"
#include "game/hazards/wood_box.h"
#include "game/hud/hero_buttons.h"
#include "game/hud/jump_assist_toggle.h"
#include "game/hud/pause_on_focus_loss.h"
#include "game/hud/touch_controls_visibility.h"
#include "game/hud/ui_sounds.h"
#include "game/hud/hud_script.h"
#include "game/hud/level_scores.h"
#include "game/hud/pause_keys.h"
#include "game/hud/stage_clear_tally.h"
#include "game/hud/stage_loader.h"
#include "game/hud/stage_title_card.h"
#include "game/menu/audio_buttons.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_markers.h"
#include "game/menu/refusal.h"
#include "game/menu/stage_button_script.h"
#include "game/menu/stage_name_label.h"
#include "game/menu/timed_reward.h"
#include "game/pickups/checkpoint_s.h"
#include "game/pickups/chest_coin.h"
#include "game/pickups/chest_script.h"
#include "game/pickups/coin_collect.h"
#include "game/pickups/heart_script.h"
#include "game/pickups/item_ground_checker.h"
#include "game/pickups/reward_chest.h"
#include "game/pickups/sling_shot_pickup.h"
#include "game/pickups/star_pickup.h"
#include "game/pickups/star_touch.h"
#include "game/pickups/tut_sign.h"
#include "game/player/pokko_corpse.h"
#include "game/player/punch_script.h"
#include "game/player/ss_stone_script.h"
#include "game/player/wf_controlls.h"
#include "game/services/ad_master.h"
#include "game/services/debug_menu.h"
#include "game/services/optout_privacy_manager.h"
#include "game/services/review_manager.h"
#include "game/state/game_master.h"
#include "game/state/go_main.h"
#include "game/state/scene_fading.h"
#include "game/state/splashing.h"

namespace game {

// The one list of the game's component types, by the names content uses.
void RegisterAll() {
  // The engine's types are registered from inside this function, so a caller gets both sets from
  // the single RegisterAll call.
  engine::RegisterEngineTypes();
  // This has to stay a reference: a copy would collect the registrations locally and leave the
  // global registry without them. The attribute keeps the compiler quiet should the list below
  // ever be empty.
  [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Global();
  // The hero and the camera.
  r.Register<WF_Controlls>("WF_Controlls");
  // The hero's health code also uses this class through static members, ShakeCamera and
  // switchedFocus. Those calls need no registered name; the entry here serves content that refers
  // to the component by its string.
  r.Register<CameraFollow>("CameraFollow");
  r.Register<PunchScript>("PunchScript");
  // Class and string both begin with a lower-case letter, unlike their neighbours. The string is a
  // key shared with content, so its case must not be tidied up on this side alone.
  r.Register<ssStoneScript>("ssStoneScript");
  // Enemies and their sensors.
  r.Register<SideCollider>("SideCollider");
  r.Register<EnemyAI>("EnemyAI");
  r.Register<FireSpitterAI>("FireSpitterAI");
  r.Register<HelmiScript>("HelmiScript");
  // Each entry ties a literal to a class at compile time: content naming "PathPoint" means
  // game::PathPoint. A misspelled class stops the build, while a misspelled string still compiles
  // and just registers another name.
  r.Register<PathPoint>("PathPoint");
  // Fire hazards.
  r.Register<FireBall>("FireBall");
  r.Register<FireDispenser>("FireDispenser");
  r.Register<FireGun>("FireGun");
  r.Register<FireExplosion>("FireExplosion");
  r.Register<KillCircleScript>("KillCircleScript");
  r.Register<EffectSound>("EffectSound");
  // Pickups and checkpoints.
  r.Register<CoinCollect>("CoinCollect");
  r.Register<HeartScript>("HeartScript");
  r.Register<SlingShotPickup>("SlingShotPickup");
  r.Register<StarPickup>("StarPickup");
  r.Register<StarTouch>("StarTouch");
  r.Register<CheckpointS>("CheckpointS");
  r.Register<TutSign>("TutSign");
  r.Register<RewardChest>("RewardChest");
  r.Register<ChestScript>("ChestScript");
  r.Register<ChestCoin>("ChestCoin");
  r.Register<ItemGroundChecker>("ItemGroundChecker");
  // Levers, vents, bounce pads and boxes.
  r.Register<LeverScript>("LeverScript");
  r.Register<VentScript>("VentScript");
  r.Register<BouncePad>("BouncePad");
  r.Register<WoodBox>("WoodBox");
  r.Register<DestroyEverything>("DestroyEverything");
  r.Register<DelayKill>("DelayKill");
  // Moving platforms and rotors.
  r.Register<MovePlattform>("MovePlattform");
  r.Register<RotateScript>("RotateScript");
  r.Register<RotorSoundScript>("RotorSoundScript");
  // Falling blocks and stompers.
  r.Register<FallBlock>("FallBlock");
  r.Register<StompyScript>("StompyScript");
  // Icicles and ice blocks.
  r.Register<SpikeTrigger>("SpikeTrigger");
  r.Register<IceSpike>("IceSpike");
  r.Register<IceShatter>("IceShatter");
  r.Register<Shard>("Shard");
  r.Register<Iceblock>("Iceblock");
  // Hidden rooms.
  r.Register<HiddenRoom>("HiddenRoom");
  // The HUD, the hero's corpse and the advert scheduler.
  r.Register<HUDScript>("HUDScript");
  r.Register<StageClearTally>("StageClearTally");
  r.Register<StageLoader>("StageLoader");
  r.Register<StageTitleCard>("StageTitleCard");
  r.Register<LevelScores>("LevelScores");
  r.Register<PauseOnFocusLoss>("PauseOnFocusLoss");
  r.Register<JumpAssistToggle>("JumpAssistToggle");
  r.Register<UiSounds>("UiSounds");
  r.Register<TouchControlsVisibility>("TouchControlsVisibility");
  r.Register<HeroButtons>("HeroButtons");
  r.Register<PauseKeys>("PauseKeys");
  // WF_Controlls::Die spawns the corpse from a prefab reference and never names this class, so the
  // link between the two lies in content, not in code.
  r.Register<PokkoCorpse>("PokkoCorpse");
  r.Register<AdMaster>("AdMaster");
  // This and the next two entries come from game/services, like AdMaster, and share the HUD's
  // block.
  r.Register<OptoutPrivacyManager>("OptoutPrivacyManager");
  r.Register<reviewManager>("reviewManager");
  r.Register<DebugMenu>("DebugMenu");
  // The game master and the screen fader, on the persistent "GameMaster" object.
  // The main menu, its stage buttons, the free-coin chest, the refusals, the switch images and the scenes' marker
  // components.
  r.Register<MainMenu>("MainMenu");
  r.Register<StageButtonScript>("StageButtonScript");
  r.Register<TimedReward>("TimedReward");
  r.Register<StageNameLabel>("StageNameLabel");
  r.Register<Refusal>("Refusal");
  r.Register<AudioButtons>("AudioButtons");
  // From here to StageSelection, the seven classes have no header named after them in the include
  // list; they are declared together in a header with another name.
  r.Register<ButtonChangeTexture>("ButtonChangeTexture");
  r.Register<HideRate>("HideRate");
  r.Register<AmiOnorOff>("AmiOnorOff");
  r.Register<WorldSelectionScript>("WorldSelectionScript");
  r.Register<DungeonSelection>("DungeonSelection");
  r.Register<WinterSelect>("WinterSelect");
  r.Register<StageSelection>("StageSelection");
  // The game master and the screen fader announced above the menu block are registered here, after
  // the menu types. The hero's health code reads GameMaster::maxHp and writes
  // GameMaster::currentHp as statics, without looking up an instance.
  r.Register<GameMaster>("GameMaster");
  r.Register<SceneFading>("SceneFading");
  r.Register<Splashing>("Splashing");
  r.Register<GoMain>("GoMain");
}

}  // namespace game

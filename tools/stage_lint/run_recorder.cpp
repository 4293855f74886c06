/*
 * Plays one stage's replay through the game at a fixed frame length and turns what happens into a
 * RunRecord. RecordRun sets up the runtime, launches the stage and steps it, handing the hero and
 * the camera to a Watcher after the frames that have a hero. The Watcher compares each such frame
 * with the one before and writes flights and first uses straight into the record. Problems met on
 * the way end up in the record's failure text, and played tells whether the stage got going at
 * all.
 */
#include "run_recorder.h"

#include <memory>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/store/memory_store.h"
#include "game/camera/camera_follow.h"
#include "game/camera/hud_band.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"

namespace stage_lint {

namespace {

constexpr float kFrame = 1.0f / 60;
// A rise of the hero's climb speed this sudden in one frame is a push (an air jump, a stomp on an enemy, a bounce
// pad, a vent): a new take-off in mid-air, whose own landing he chooses from what he sees then.
constexpr float kPush = 4;  // units per second within one frame (gravity takes 0.6 off per physics step)
// 14400 frames of kFrame each. This ends a run that never shows the clear screen, which would
// otherwise loop for ever.
constexpr long kFrameLimit = 60L * 60 * 4;  // four minutes of game time

// Null both when no object has the name and when the object lacks the component, so callers need
// one check.
template <typename T>
T* Find(const char* name) {
  engine::GameObject* go = engine::FindObject(name);
  return go ? go->GetComponent<T>() : nullptr;
}

// Follows the hero frame by frame and turns what he does into flights and first uses.
class Watcher {
 public:
  explicit Watcher(RunRecord& run) : run_(run) {}

  // Call once after each game frame. All comparisons come before the stored state is overwritten
  // at the end, or nothing would ever appear to change.
  void Frame(const game::WF_Controlls& hero, const engine::Camera* camera, float time) {
    const engine::Vec3 at = hero.transform().position();
    const Point p{at.x, at.y};
    // Water counts as support, so diving in ends a flight and leaping out starts one.
    const bool supported = hero.grounded || hero.swimming;
    const float climb = hero.rb2d ? hero.rb2d->velocity().y : 0;
    // The first frame only fills the stored state, as there is nothing to compare it with.
    if (started_) {
      Firsts(hero, p);
      if (flying_) {
        flight_.path.push_back(p);
        // Death is tested before support, so a hero who dies on the ground is not taken to have
        // landed.
        if (hero.dead || hero.health <= 0) {
          flight_.died = true;
          End(p);
        } else if (supported) {
          // Support must be tested before the push: landing takes the climb speed from, say, -10
          // to 0, a rise of 10 that would pass for a push.
          End(p);
        } else if (climb - climb_ > kPush) {
          // Falling at -6 and then climbing at 5 is a rise of 11, so one flight ends here and the
          // next begins at the same point with the present view.
          End(p);
          TakeOff(camera, p, time);
        }
      } else if (wasSupported_ && !supported && !hero.dead) {
        TakeOff(camera, p, time);
      }
    }
    started_ = true;
    climb_ = climb;
    wasSupported_ = supported;
    // The values must stand in the order of State's fields.
    was_ = {hero.jumpisPressed, hero.doubleJump, hero.swimming, hero.canPunch, hero.canShoot, hero.grounded};
  }

 private:
  struct State {
    bool jumpHeld, airJumped, swimming, canPunch, canShoot, grounded;
  };
  // emplace leaves an existing entry alone, so the x of the first use stays.
  void First(const char* move, float x) { run_.firstUse.emplace(move, x); }
  void Firsts(const game::WF_Controlls& hero, Point p) {
    if (hero.jumpisPressed && !was_.jumpHeld && was_.grounded) First("jump", p.x);
    if (hero.doubleJump && !was_.airJumped) First("air jump", p.x);
    if (hero.swimming && !was_.swimming) First("swim", p.x);
    // A punch or shot is seen by its flag dropping from true to false between two frames.
    if (!hero.canPunch && was_.canPunch) First("punch", p.x);
    if (!hero.canShoot && was_.canShoot) First("shoot", p.x);
  }
  void TakeOff(const engine::Camera* camera, Point p, float time) {
    // Without a camera there is no view to judge by, so no flight is begun.
    if (!camera) return;
    flying_ = true;
    const engine::CameraView view = camera->View();
    flight_ = Flight{};
    flight_.takeOffTime = time;
    flight_.takeOff = p;
    flight_.view = {view.WorldMin().x, view.WorldMin().y, view.WorldMax().x, view.WorldMax().y};
    flight_.path.push_back(p);
  }
  void End(Point p) {
    flight_.landing = p;
    run_.flights.push_back(std::move(flight_));
    flying_ = false;
  }

  RunRecord& run_;
  bool started_ = false, wasSupported_ = false, flying_ = false;
  float climb_ = 0;  // the hero's climb speed a frame ago
  State was_{};
  Flight flight_;
};

}  // namespace

RunRecord RecordRun(const std::string& contentDir, const std::string& world, int stage, const std::string& replay) {
  RunRecord run;
  const engine::LogCapture quiet;  // the game's log lines would bury the report
  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(contentDir);
  rt.LoadProject();
  auto& input = rt.AddSystem(std::make_unique<engine::Input>());
  game::AddPlaySystems(rt);
  rt.SetStore(std::make_unique<engine::MemoryStore>());
  try {
    // An exception here becomes this stage's failure; let through, it would end the lint of all
    // the stages.
    input.StartReplay(replay);
  } catch (const std::exception& e) {
    run.failure = e.what();
    return run;
  }
  rt.scenes.LoadSceneNow(rt.scenes.sceneList().front());
  if (!game::LaunchStage(world, stage)) {
    run.failure = "the game has no world " + world;
    return run;
  }
  rt.Frame(0);
  if (!game::StageIsRunning()) {
    run.failure = "the world scene has no stage " + std::to_string(stage);
    return run;
  }
  // Set even if the run later falls short of the exit, so the flights made until then are still
  // judged.
  run.played = true;
  run.hudBand = game::kHudBand;

  Watcher watcher(run);
  float furthest = 0;
  auto cleared = [] {
    const auto* hud = Find<game::HUDScript>("HUDandMenus");
    const engine::GameObject* screen = hud ? hud->stageClearScreen.Get() : nullptr;
    return screen && screen->activeSelf();
  };
  // Both conditions are needed: the clear screen may come some frames after the last input, and a
  // replay still running is played out.
  while (!(input.replayDone() && cleared()) && rt.time.frameCount < kFrameLimit) {
    rt.Frame(kFrame);
    const auto* hero = Find<game::WF_Controlls>("Wendlefox");
    const auto* camera = Find<engine::Camera>("Main Camera");
    const auto* follow = Find<game::CameraFollow>("Main Camera");
    // A halfHeight of 0 means the camera has not been read yet, so its figures are taken once.
    if (camera && follow && run.halfHeight == 0) {
      run.halfHeight = camera->orthographicSize;
      run.halfWidth = camera->View().HalfWidth();
      run.cameraLowest = follow->minXAndY.y;
      run.cameraHighest = follow->TopBound();
    }
    if (!hero) continue;
    if (const auto* hud = Find<game::HUDScript>("HUDandMenus")) run.stars = hud->starGet;
    // Dead with health left is read as having reached the exit; the first such moment is kept.
    if (hero->dead && hero->health > 0 && run.exitSeconds < 0) run.exitSeconds = rt.time.time;
    furthest = std::max(furthest, hero->transform().position().x);
    watcher.Frame(*hero, camera, rt.time.time);
  }
  // Missing the exit outranks missing stars, so only one failure is reported.
  if (!cleared())
    run.failure = "the run does not reach the exit (the hero got as far as x " + std::to_string(furthest) + ")";
  else if (run.stars < 3)
    run.failure = "the run clears the stage with " + std::to_string(run.stars) + " stars, not 3";
  return run;
}

}  // namespace stage_lint

// stage_trace World:N REPLAY [--every SECONDS] [--watch OBJECT] [--view] [--content DIR]
//
// A designer's view of a run while writing a replay by hand: plays the replay on the stage headless, exactly as the
// tests do, and prints where the hero is every --every seconds of game time (default 0.25), each star, heart lost or
// won, stone count, enemy death, wood box broken and death as it happens (a heart lost with the harmful thing
// nearest the hero, which most likely took it), and when the exit is reached; --watch adds where the nearest
// object of that name is
// (a moving platform, a walker); --view adds the playfield the camera shows (the view below the HUD band, as
// x min..max, y min..max in world units) and prints it at every take-off, a jump or a step off a ledge, too. Read it
// to find the moment to press a key.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/store/memory_store.h"
#include "game/camera/camera_follow.h"
#include "game/enemies/walking_enemy.h"
#include "game/hazards/wood_box.h"
#include "game/hud/hud_script.h"
#include "game/player/wf_controlls.h"
#include "game/register_all.h"
#include "game/state/game_master.h"
#include "game/state/play_setup.h"
#include "game/state/stage_launch.h"
#include "game/state/tags.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr long kFrameLimit = 60L * 60 * 4;

int Usage() {
  std::fprintf(stderr,
               "usage: stage_trace World:N REPLAY [--every SECONDS] [--watch OBJECT] [--view] [--content DIR]\n");
  return 2;
}

template <typename T>
T* Find(const char* name) {
  engine::GameObject* go = engine::FindObject(name);
  return go ? go->GetComponent<T>() : nullptr;
}

// The active object nearest to `to` of those `wanted` accepts, and its squared distance.
template <typename Wanted>
std::pair<const engine::GameObject*, float> NearestOf(engine::Runtime& rt, engine::Vec3 to, Wanted wanted) {
  const engine::GameObject* best = nullptr;
  float bestDistance = 0;
  rt.objects.ForEach([&](engine::GameObject& go) {
    if (!wanted(go) || !go.activeInHierarchy() || go.isDestroyed()) return;
    const engine::Vec3 at = go.transform().position();
    const float d = (at.x - to.x) * (at.x - to.x) + (at.y - to.y) * (at.y - to.y);
    if (!best || d < bestDistance) best = &go, bestDistance = d;
  });
  return {best, bestDistance};
}

// The active object of that name nearest to `to` (stages hold many walkers, all named "Walker").
const engine::GameObject* Nearest(engine::Runtime& rt, const std::string& name, engine::Vec3 to) {
  return NearestOf(rt, to, [&](const engine::GameObject& go) { return go.name() == name; }).first;
}

// The harmful body nearest the hero (an enemy's, a hazard's, a fireball's) within 4 units, named by the object it
// belongs to: what most likely took the heart just lost.
std::string NearestHarm(engine::Runtime& rt, engine::Vec3 to) {
  const auto [harm, distance] =
      NearestOf(rt, to, [](const engine::GameObject& go) { return go.CompareTag(game::tags::kEnemy); });
  if (!harm || distance > 4 * 4) return "";  // nothing harmful within reach: it was switched off as it hit
  // Up to the thing itself: the ancestor that stands right under the stage's or the scene's root.
  const engine::Transform* owner = &harm->transform();
  while (owner->parent() && owner->parent()->parent()) owner = owner->parent();
  const engine::Vec3 at = owner->position();
  char where[96];
  std::snprintf(where, sizeof where, " near %s (%.2f, %.2f)", owner->gameObject().name().c_str(), at.x, at.y);
  return where;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string stage = argv[1], replay = argv[2];
  float every = 0.25f;
  std::string content = POKKO_TRACE_CONTENT_DIR, watch;
  bool view = false;
  for (int i = 3; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--view") {
      view = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    if (flag == "--every") every = std::strtof(argv[i + 1], nullptr);
    else if (flag == "--content") content = argv[i + 1];
    else if (flag == "--watch") watch = argv[i + 1];
    else return Usage();
  }
  const auto colon = stage.find(':');
  if (colon == std::string::npos || every <= 0) return Usage();
  const std::string world = stage.substr(0, colon);
  const int number = std::atoi(stage.c_str() + colon + 1);

  game::RegisterAll();
  game::ResetSharedState();
  engine::Runtime rt(content);
  rt.LoadProject();
  auto& input = rt.AddSystem(std::make_unique<engine::Input>());
  game::AddPlaySystems(rt);
  rt.SetStore(std::make_unique<engine::MemoryStore>());
  try {
    input.StartReplay(replay);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stage_trace: %s\n", e.what());
    return 2;
  }
  rt.scenes.LoadSceneNow(rt.scenes.sceneList().front());
  if (!game::LaunchStage(world, number)) return Usage();
  rt.Frame(0);
  if (!game::StageIsRunning()) {
    std::fprintf(stderr, "stage_trace: %s has no stage %d\n", world.c_str(), number);
    return 2;
  }

  int stars = 0, health = -1, coins = game::GameMaster::totalCoins, stones = -1;
  bool wasDead = false, wasGrounded = true;
  float nextLine = 0, doneAt = -1;
  engine::Vec3 last;  // the hero's position one frame ago
  std::map<const engine::GameObject*, bool> enemies;  // every enemy in the stage, and whether it has died
  std::set<const engine::GameObject*> brokenBoxes;
  while (rt.time.frameCount < kFrameLimit) {
    rt.Frame(kFrame);
    auto* hero = Find<game::WF_Controlls>("Wendlefox");
    auto* hud = Find<game::HUDScript>("HUDandMenus");
    if (!hero || !hud) continue;
    const float t = rt.time.time;
    const engine::Vec3 p = hero->transform().position();
    if (health < 0) health = hero->health;
    if (game::WF_Controlls::ammoCount != stones)
      std::printf("%7.2f  stones %d at (%.2f, %.2f)\n", t, stones = game::WF_Controlls::ammoCount, p.x, p.y);
    if (hud->starGet != stars) std::printf("%7.2f  star %d at (%.2f, %.2f)\n", t, stars = hud->starGet, p.x, p.y);
    if (hero->health != health) {
      std::printf("%7.2f  hearts %d -> %d at (%.2f, %.2f)%s\n", t, health, hero->health, p.x, p.y,
                  hero->health < health ? NearestHarm(rt, p).c_str() : "");
      health = hero->health;
    }
    if (hero->dead != wasDead && hero->dead) {
      const engine::GameObject* clear = hud->stageClearScreen.Get();
      std::printf("%7.2f  %s at (%.2f, %.2f)\n", t, hero->health > 0 ? "stops (exit reached?)" : "dies", p.x, p.y);
      if (hero->health > 0 || (clear && clear->activeSelf())) {
        std::printf("         coins %d, stars %d\n", game::GameMaster::totalCoins - coins, stars);
        return 0;
      }
    }
    wasDead = hero->dead;
    // An enemy has died once its harmful body is switched off.
    std::map<const engine::GameObject*, bool> now;
    rt.objects.ForEach([&](engine::GameObject& go) {
      if (!go.GetComponent<game::WalkingEnemy>() || !go.activeInHierarchy() || go.isDestroyed()) return;
      const engine::Transform* killer = go.transform().Find("Killer");
      const bool died = killer && !killer->gameObject().activeSelf();
      if (auto was = enemies.find(&go); died && was != enemies.end() && !was->second) {
        const engine::Vec3 at = go.transform().position();
        std::printf("%7.2f  %s dies at (%.2f, %.2f)\n", t, go.name().c_str(), at.x, at.y);
      }
      now[&go] = died;
    });
    enemies = std::move(now);
    // A wood box has broken once its body stops colliding (a stone's hit).
    rt.objects.ForEach([&](engine::GameObject& go) {
      const auto* body = go.GetComponent<game::WoodBox>() ? go.GetComponent<engine::BoxCollider>() : nullptr;
      if (!body || body->enabled() || !brokenBoxes.insert(&go).second) return;
      const engine::Vec3 at = go.transform().position();
      std::printf("%7.2f  wood box breaks at (%.2f, %.2f)\n", t, at.x, at.y);
    });
    auto* camera = Find<game::CameraFollow>("Main Camera");
    auto printView = [&] {
      if (!view || !camera) return;
      const game::CameraFollow::ViewBox box = camera->Playfield();
      std::printf("  view x %.2f..%.2f y %.2f..%.2f", box.min.x, box.max.x, box.min.y, box.max.y);
    };
    if (wasGrounded && !hero->grounded && !hero->swimming && view) {
      std::printf("%7.2f  take-off at (%.2f, %.2f)", t, p.x, p.y);
      printView();
      std::printf("\n");
    }
    wasGrounded = hero->grounded || hero->swimming;
    const engine::Vec2 speed{(p.x - last.x) / kFrame, (p.y - last.y) / kFrame};
    last = p;
    if (t + 1e-4f >= nextLine) {
      std::printf("%7.2f  x %7.2f  y %6.2f  %s%s  v (%5.1f, %5.1f)", t, p.x, p.y, hero->grounded ? "ground" : "air   ",
                  hero->swimming ? " swim" : "     ", speed.x, speed.y);
      if (const engine::GameObject* watched = watch.empty() ? nullptr : Nearest(rt, watch, p)) {
        const engine::Vec3 w = watched->transform().position();
        std::printf("  %s (%.2f, %.2f)", watch.c_str(), w.x, w.y);
      }
      printView();
      std::printf("\n");
      nextLine += every;
    }
    if (input.replayDone() && doneAt < 0) doneAt = t;
    if (doneAt >= 0 && t > doneAt + 15) break;  // the last key is long pressed: the run is over
  }
  std::printf("the run ended without reaching the exit\n");
  return 1;
}

#pragma once
// The running game: its objects, time, scheduler, scenes, content and services, and the frame that drives them.
// One runtime is current at a time; game code reaches it through the free functions of engine/core/api.h.
#include <memory>
#include <set>
#include <vector>

#include "engine/content/asset_cache.h"
#include "engine/content/content_loader.h"
#include "engine/core/layers.h"
#include "engine/core/object_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/system.h"
#include "engine/platform/app_services.h"
#include "engine/platform/random.h"
#include "engine/time/game_time.h"
#include "engine/time/scheduler.h"

namespace engine {

class Store;

class Runtime {
 public:
  explicit Runtime(std::filesystem::path contentRoot = {}, uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // Reads content/project.json: the scene list and the layer names.
  void LoadProject();

  // One frame of `realDeltaTime` seconds of real time.
  void Frame(float realDeltaTime);

  template <typename S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename S>
  S* GetSystem() const {
    for (auto& s : systems_)
      if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
  }

  void SetStore(std::unique_ptr<Store> store);
  Store& store();

  GameTime time;
  Layers layers;
  AssetCache assets;
  ContentLoader loader{assets, layers};
  ObjectRegistry objects;
  Scheduler scheduler{objects, time};
  SceneManager scenes{objects, loader};
  RandomSource random;
  // The numbers of what only shows (the camera's shake, particles): drawn apart from the game's, so how often an
  // effect runs never changes what the game's numbers decide (where a chest's coins fly, which stone is fired).
  RandomSource effectsRandom;
  AppServices app;
  // A full-screen screen of the platform (an advert) covers the game, as when a phone hands the screen to another
  // app: frames still take events, draw and play sound, but the game stands still (no steps, no game time, no UI
  // presses) until it is uncovered. Each screen's system sets its own cover; the game is covered while any is.
  void SetCover(const void* by, bool on);
  bool covered() const { return !covers_.empty(); }

 private:
  std::vector<std::unique_ptr<System>> systems_;
  std::set<const void*> covers_;
  std::unique_ptr<Store> store_;
  double fixedAccumulator_ = 0;
  double scaledTime_ = 0;
  double fixedTime_ = 0;
  bool sceneAwaitsStep_ = false;  // a scene came in and has not seen a physics step yet
  Runtime* previous_ = nullptr;
};

}  // namespace engine

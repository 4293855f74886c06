/*
 * Keeps at most one requested scene load and later swaps that scene in for the loaded one. A
 * request only fills pending_, taking the place of an earlier request. ApplyPending carries it
 * out, in one call for a plain load and over three for a background one. These paths and
 * LoadSceneNow all end in Switch, which destroys the old objects, builds the new ones and then
 * tells the listeners.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/content/content_loader.h"
#include "engine/core/game_object.h"
#include "engine/platform/log.h"

namespace engine {

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(sceneList_.begin(), sceneList_.end(), name);
  return it == sceneList_.end() ? -1 : static_cast<int>(it - sceneList_.begin());
}

void SceneManager::LoadScene(const std::string& name) {
  if (BuildIndexOf(name) < 0) {
    Log("Scene '" + name + "' is not in the scene list");
    return;
  }
  pending_ = std::make_unique<Pending>();
  pending_->name = name;
  pending_->progress = std::make_shared<SceneLoad>();
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
    Log("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  LoadScene(sceneList_[buildIndex]);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  LoadScene(name);
  // An unknown name leaves pending_ as it was, null or for another scene, so the caller gets a
  // separate SceneLoad that stays at progress 0.
  if (!pending_ || pending_->name != name) return std::make_shared<SceneLoad>();
  pending_->async = true;
  return pending_->progress;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
    Log("No scene with build index " + std::to_string(buildIndex));
    return std::make_shared<SceneLoad>();
  }
  return LoadSceneAsync(sceneList_[buildIndex]);
}

void SceneManager::LoadSceneNow(const std::string& name) {
  LoadScene(name);
  if (!pending_) return;
  auto pending = std::move(pending_);
  Switch(*pending);
}

void SceneManager::ApplyPending() {
  if (!pending_) return;
  if (pending_->async) {
    // Read the file on one frame and build on the next, so a loading screen shows its bar moving.
    Pending& p = *pending_;
    // Step 0 only reports 0.1, step 1 reads the file and reports 0.9, and the third call falls
    // through to Switch, which sets 1.0.
    if (p.step == 0) {
      p.step = 1;
      p.progress->progress = 0.1f;
      return;
    }
    if (p.step == 1) {
      p.prepared = loader_.PrepareScene(p.name, FileOf(p.name));
      p.step = 2;
      p.progress->progress = 0.9f;
      return;
    }
  }
  // Moved out first, since a listener or waking object that requests another scene during Switch
  // replaces pending_ and would destroy the load in use.
  auto pending = std::move(pending_);
  Switch(*pending);
}

void SceneManager::Switch(Pending& p) {
  if (!p.prepared) p.prepared = loader_.PrepareScene(p.name, FileOf(p.name));
  registry_.DestroySceneNow(registry_.loadedScene());
  int handle = registry_.NewSceneHandle();
  registry_.SetLoadedScene(handle);
  activeName_ = p.name;
  activeIndex_ = BuildIndexOf(p.name);

  Instantiator builder(registry_);
  std::vector<ObjectId> kept;
  for (const auto& root : p.prepared->roots) {
    GameObject& go = builder.Build(*root, handle, nullptr);
    if (root->persistent) kept.push_back(go.id());
  }
  // Every root is built by now, so a reference from an early root to a later one has its target.
  builder.ResolveReferences();
  for (ObjectId id : kept) registry_.KeepAcrossLoads(*registry_.Get(id));
  registry_.BringToLife(builder.batch());
  p.progress->progress = 1.0f;
  p.progress->isDone = true;
  for (auto& listener : listeners_) listener(activeName_, activeIndex_);
}

}  // namespace engine

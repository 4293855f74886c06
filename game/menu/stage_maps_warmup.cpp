#include "game/menu/stage_maps_warmup.h"

#include <algorithm>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/loaders/tiled_map.h"
#include "game/state/worlds.h"

namespace game {

namespace {
constexpr int kStagesPerWorld = 14;
}  // namespace

void StageMapsWarmup::Describe(engine::TypeBuilder<StageMapsWarmup>&) {}

// The Mountain's first stages first: they are the ones a player starts soonest.
void StageMapsWarmup::Start() {
  for (const worlds::World& world : worlds::All())
    for (int stage = 1; stage <= kStagesPerWorld; ++stage)
      if (worlds::StageIsBuilt(world, stage)) pending_.push_back(world.stageMaps + std::to_string(stage) + ".tmj");
  std::reverse(pending_.begin(), pending_.end());
}

void StageMapsWarmup::Update() {
  if (pending_.empty()) return;
  const std::string map = std::move(pending_.back());
  pending_.pop_back();
  try {
    engine::Assets().Get<engine::TiledMapAsset>(map);
  } catch (const engine::ContentError&) {
    // The world's load reads it again and stops the game with the message.
  }
}

}  // namespace game

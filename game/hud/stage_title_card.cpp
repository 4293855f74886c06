#include "game/hud/stage_title_card.h"

#include <algorithm>
#include <string>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/object_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/loaders/tiled_map.h"
#include "engine/ui/ui_text.h"
#include "game/hud/hud_script.h"
#include "game/hud/stage_loader.h"
#include "game/state/object_names.h"
#include "game/state/stage_launch.h"

namespace game {

void StageTitleCard::Describe(engine::TypeBuilder<StageTitleCard>& t) {
  t.Field("worldText", &StageTitleCard::worldText)
      .Field("nameText", &StageTitleCard::nameText)
      .Field("delay", &StageTitleCard::delay)
      .Field("fadeIn", &StageTitleCard::fadeIn)
      .Field("hold", &StageTitleCard::hold)
      .Field("fadeOut", &StageTitleCard::fadeOut);
}

namespace {

// A designer's scene (the Workshop) has one map of its own and no stage loader.
const engine::TiledMapAsset* SceneMap(const engine::ObjectRegistry& registry) {
  const engine::TiledMapAsset* found = nullptr;
  registry.ForEach([&found](engine::GameObject& go) {
    const auto* map = go.activeInHierarchy() ? go.GetComponent<engine::TiledMap>() : nullptr;
    if (!found && map) found = map->map;
  });
  return found;
}

}  // namespace

void StageTitleCard::Start() {
  engine::GameObject* loaderObject = engine::FindObject(objects::kStageLoader);
  const StageLoader* loader = loaderObject ? loaderObject->GetComponent<StageLoader>() : nullptr;
  // A world's stage: its world and number over its name; a designer's scene: the scene's name over its map's.
  const engine::TiledMapAsset* map = loader ? RunningStageMap() : SceneMap(gameObject().registry());
  if (!map || map->name.empty()) {
    gameObject().SetActive(false);
    return;
  }
  const std::string heading =
      loader ? loader->worldID + " " + std::to_string(loader->stageID) : engine::Scenes().activeName();
  if (worldText) worldText->SetText(heading);
  if (nameText) nameText->SetText(map->name);
  Collect(gameObject());
  Apply(0);
}

void StageTitleCard::Collect(engine::GameObject& go) {
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<engine::UIGraphic*>(c.get())) graphics.push_back({g, g->color.a});
  for (engine::ObjectId id : go.transform().children())
    if (engine::GameObject* child = go.registry().Get(id)) Collect(*child);
}

float StageTitleCard::Opacity(float t) const {
  const float in = t - delay, out = in - fadeIn - hold;
  if (in <= 0) return 0;
  if (in < fadeIn) return in / fadeIn;
  if (out <= 0) return 1;
  return fadeOut > 0 ? std::max(0.0f, 1 - out / fadeOut) : 0;
}

void StageTitleCard::Update() {
  // The pause screen's buttons stand where the card does: it gives way while paused and, its time having stood
  // still, comes back as it was.
  if (HUDScript::paused) return Apply(0);
  shownFor += engine::Time().deltaTime;
  Apply(Opacity(shownFor));
  if (shownFor > delay + fadeIn + hold + fadeOut) gameObject().SetActive(false);
}

void StageTitleCard::Apply(float opacity) {
  for (Faded& f : graphics) f.graphic->color.a = f.alpha * opacity;
}

}  // namespace game

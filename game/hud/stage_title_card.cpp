#include "game/hud/stage_title_card.h"

#include <algorithm>
#include <string>

#include "engine/content/type_info.h"
#include "engine/core/api.h"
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

void StageTitleCard::Start() {
  const engine::TiledMapAsset* map = RunningStageMap();
  engine::GameObject* loaderObject = engine::FindObject(objects::kStageLoader);
  const StageLoader* loader = loaderObject ? loaderObject->GetComponent<StageLoader>() : nullptr;
  if (!map || map->name.empty() || !loader) {
    gameObject().SetActive(false);
    return;
  }
  if (worldText) worldText->SetText(loader->worldID + " " + std::to_string(loader->stageID));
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

/*
 * Fades tile layers out while the hero is in the room they cover and back in when he is not. Awake
 * gathers the layers of its own object and Start looks up the hero. Each Update then tests two
 * points of him through Contains, moves one shared opacity towards its target and writes it to the
 * covers.
 */
#include "game/hazards/hidden_room.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/play_clip_at_point.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/physics/box_collider.h"
#include "engine/render/tile_layer_renderer.h"
#include "game/player/wf_controlls.h"
#include "game/state/game_master.h"
#include "game/state/object_names.h"

namespace game {

namespace {
// Where the hero is looked for: his feet just above the ground and his chest.
constexpr engine::Vec2 kFeet{0, 0.25f}, kChest{0, 0.9f};
}  // namespace

void HiddenRoom::Describe(engine::TypeBuilder<HiddenRoom>& t) {
  t.Field("zone", &HiddenRoom::zone)
      .Field("fadeTime", &HiddenRoom::fadeTime)
      .Field("hiddenOpacity", &HiddenRoom::hiddenOpacity)
      .Field("frontOrder", &HiddenRoom::frontOrder)
      .Field("foundSound", &HiddenRoom::foundSound);
}

void HiddenRoom::Awake() {
  for (const auto& c : gameObject().components())
    if (auto* r = dynamic_cast<engine::TileLayerRenderer*>(c.get())) {
      r->sortingOrder = frontOrder;
      // The starting alpha is kept because Update overwrites color.a each frame: a layer at 0.8
      // with opacity 0.5 is drawn at 0.4.
      covers.push_back({r, r->color.a});
    }
}

void HiddenRoom::Start() {
  engine::GameObject* h = engine::FindObject(objects::kWendlefox);
  hero = h ? h->GetComponent<WF_Controlls>() : nullptr;
}

bool HiddenRoom::Contains(engine::Vec2 point) const {
  if (const engine::GameObject* z = zone.Get()) {
    const auto* box = z->GetComponent<engine::BoxCollider>();
    // A zone without a box contains nothing; it does not fall back to the covered cells.
    if (!box) return false;
    const engine::Vec2 centre = z->transform().position().xy() + box->offset(), half = box->size() * 0.5f;
    return std::abs(point.x - centre.x) <= half.x && std::abs(point.y - centre.y) <= half.y;
  }
  return std::any_of(covers.begin(), covers.end(),
                     [&](const Cover& c) { return c.renderer->TileAtPoint(point) != 0; });
}

void HiddenRoom::Update() {
  if (hero && hero->gameObject().activeInHierarchy()) {
    const engine::Vec2 at = hero->transform().position().xy();
    inside = Contains(at + kFeet) || Contains(at + kChest);
  } else {
    inside = false;
  }
  // found is set even with sounds off, so a silent first visit uses up the chime.
  if (inside && !found) {
    found = true;
    if (GameMaster::isSoundOn == 0 && foundSound) engine::PlayClipAtPoint(foundSound, transform().position());
  }
  // The same pace at any frame rate: the whole fade takes fadeTime of game time.
  const float target = inside ? hiddenOpacity : 1.0f;
  // With fadeTime 0.3, a 0.03 s frame moves opacity by 0.1; a fadeTime of zero or less switches it
  // at once.
  const float step = fadeTime > 0 ? engine::Time().deltaTime / fadeTime : 1.0f;
  opacity = opacity < target ? std::min(target, opacity + step) : std::max(target, opacity - step);
  for (Cover& c : covers) c.renderer->color.a = c.alpha * opacity;
}

}  // namespace game

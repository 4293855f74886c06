/*
 * Each frame, picks one stage button of the parent screen and writes its line into the text beside
 * this component. Chosen tries the selected button, then a pressed one, then the screen's first
 * selection, and each candidate must pass ButtonOf. NameOf builds a button's line on first request
 * and answers from the map afterwards.
 */
#include "game/menu/stage_name_label.h"

#include "engine/content/type_info.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_modal.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/menu/stage_button_script.h"
#include "game/state/worlds.h"

namespace game {

namespace {
// The stage button on `go`, when `go` is a button of the screen `screen`.
const StageButtonScript* ButtonOf(const engine::GameObject* go, const engine::Transform* screen) {
  // Only a direct, active child of this screen counts, so a selection on another screen falls
  // through to the next choice in Chosen.
  if (!go || go->transform().parent() != screen || !go->activeInHierarchy()) return nullptr;
  return go->GetComponent<StageButtonScript>();
}
}  // namespace

void StageNameLabel::Describe(engine::TypeBuilder<StageNameLabel>&) {}

void StageNameLabel::Awake() { text = gameObject().GetComponent<engine::UIText>(); }

const StageButtonScript* StageNameLabel::Chosen() const {
  const engine::Transform* screen = transform().parent();
  if (!screen) return nullptr;
  if (const engine::UIButton* selected = engine::GameUI().selected())
    if (const StageButtonScript* b = ButtonOf(&selected->gameObject(), screen)) return b;
  for (engine::ObjectId id : screen->children()) {
    const engine::GameObject* child = gameObject().registry().Get(id);
    const engine::UIButton* button = child ? child->GetComponent<engine::UIButton>() : nullptr;
    if (button && button->pressedLook)
      if (const StageButtonScript* b = ButtonOf(child, screen)) return b;
  }
  const engine::UIModal* modal = screen->gameObject().GetComponent<engine::UIModal>();
  return modal ? ButtonOf(modal->firstSelected.Get(), screen) : nullptr;
}

const std::string& StageNameLabel::NameOf(const StageButtonScript& button) {
  // A kept line is never rebuilt, so the button's unlocked and skipped states are read only the
  // first time it is chosen.
  auto known = lines.find(&button);
  if (known != lines.end()) return known->second;
  const int stage = button.StageNumber();
  const worlds::World* world = worlds::Find(button.worldID);
  const std::string dot = " \u00b7 ";
  std::string line = "Stage " + std::to_string(stage);
  if (!button.unlocked) {
    const bool built = world && worlds::StageIsBuilt(*world, stage);
    // A closed stage 5 that is built reads "pass stage 4 first"; stage 1 has none before it, so it
    // reads "coming soon", as an unbuilt stage does.
    line += dot + (built && stage > 1 ? "pass stage " + std::to_string(stage - 1) + " first" : "coming soon");
  } else {
    const std::string name = world ? worlds::StageName(*world, stage) : std::string();
    if (!name.empty()) line += dot + name;
    if (button.skipped()) line += dot + "skipped";
  }
  // Adding further entries to a std::map leaves its elements in place, so the returned reference
  // stays valid.
  return lines.emplace(&button, std::move(line)).first->second;
}

void StageNameLabel::Update() {
  if (!text) return;
  const StageButtonScript* chosen = Chosen();
  text->SetText(chosen ? NameOf(*chosen) : std::string());
}

}  // namespace game

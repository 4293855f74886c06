#pragma once
// A UI test bed: a runtime with Input and the UI system, engine types registered, scenes read from JSON text
// through the real loader, and a target component whose methods note their calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/type_registry.h"
#include "engine/core/api.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/loaders/register_engine_types.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

// Stands in for the game's components: every method notes "Name argument".
struct Target : engine::Behaviour {
  std::vector<std::string> calls;
  void MoveHori(float v) { calls.push_back("MoveHori " + std::to_string(v).substr(0, 4)); }
  void JumpButton(bool down) { calls.push_back(std::string("JumpButton ") + (down ? "true" : "false")); }
  void Continue() { calls.push_back("Continue"); }
  void SetWorld(std::string w) { calls.push_back("SetWorld " + w); }
  void Stage(int n) { calls.push_back("Stage " + std::to_string(n)); }
  static void Describe(engine::TypeBuilder<Target>& t) {
    t.Method("MoveHori", &Target::MoveHori)
        .Method("JumpButton", &Target::JumpButton)
        .Method("Continue", &Target::Continue)
        .Method("SetWorld", &Target::SetWorld)
        .Method("Stage", &Target::Stage);
  }
};

// A menu: three buttons in a column at the centre (Continue, World, Stage3), a disabled one to the right of World
// (Locked), a button under a picture (Under, Cover), and one that hides Locked (Hider). Screen rectangles:
//   Continue (260, 100, 120, 40)   World (260, 160, 120, 40) with its Icon inside   Stage3 (260, 220, 120, 40)
//   Locked (460, 160, 120, 40)     Under/Cover (60, 160, 120, 40)                   Hider (20, 20, 40, 40)
inline constexpr const char* kMenuScene = R"({"objects":[
  {"name":"Hero","components":[{"type":"UITestTarget"}]},
  {"name":"Menu","components":[{"type":"Canvas"}],"children":[
    {"name":"Continue","position":[0,60],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
      {"type":"UIButton","target":"Hero","method":"Continue"}]},
    {"name":"World","components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
      {"type":"UIButton","target":"Hero","method":"SetWorld","argument":"Mountain"}],"children":[
      {"name":"Icon","position":[-40,0],"components":[{"type":"RectTransform","size":[20,20]},{"type":"UIImage"}]}]},
    {"name":"Stage3","position":[0,-60],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
      {"type":"UIButton","target":"Hero","method":"Stage","argument":"3"}]},
    {"name":"Locked","position":[200,0],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
      {"type":"UIButton","target":"Hero","method":"Continue","interactable":false}]},
    {"name":"Under","position":[-200,0],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"},
      {"type":"UIButton","target":"Hero","method":"Continue"}]},
    {"name":"Cover","position":[-200,0],"components":[{"type":"RectTransform","size":[120,40]},{"type":"UIImage"}]},
    {"name":"Hider","position":[20,-20],"components":[
      {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"size":[40,40]},{"type":"UIImage"},
      {"type":"UIButton","target":"Menu/Locked","method":"SetActive","argument":"false"}]}
  ]}]})";

class UIScene : public ::testing::Test {
 protected:
  UIScene() {
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Global().Register<Target>("UITestTarget");
  }

  // Builds the scene's objects as the scene loader does; throws ContentError like it.
  void Load(const std::string& text) {
    auto scene = rt.loader.PrepareSceneText("Test", "scenes/Test.json", text);
    engine::Instantiator builder(rt.objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt.objects.loadedScene(), nullptr);
    builder.ResolveReferences();
    rt.objects.BringToLife(builder.batch());
    scenes_.push_back(std::move(scene));
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Frame(1.0f / 60);
  }
  engine::GameObject& Object(const char* name) {
    engine::GameObject* go = rt.objects.Find(name);
    if (!go) throw std::runtime_error(std::string("no object ") + name);
    return *go;
  }
  std::vector<std::string>& Calls(const char* target = "Hero") { return Object(target).GetComponent<Target>()->calls; }
  // Presses and lets go at a point, each taken at the next frame.
  void Tap(engine::Vec2 at, int pointer = 0) {
    in.PointerDown(pointer, at);
    Step();
    in.PointerUp(pointer, at);
    Step();
  }

  engine::Runtime rt;
  engine::Input& in = rt.AddSystem(std::make_unique<engine::Input>());
  engine::UISystem& ui = rt.AddSystem(std::make_unique<engine::UISystem>());

 private:
  std::vector<std::unique_ptr<engine::PreparedScene>> scenes_;
};

}  // namespace ui_test

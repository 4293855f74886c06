// What the browser check (tests/web/browser_check.mjs) asks the game running in the page, through
// Module.ccall("pokko_probe", ...): which scene is on and how many frames have run, and where an object is, in the
// world and, for a UI element, on the screen (logical pixels, y down). It only reads. Only the page's build has it.
//   pokko_probe("scene")                     {"scene":"MainMenu","frame":412}
//   pokko_probe("object MenuCanvas/Menu/X")  {"found":true,"world":[x,y],"screen":[x,y,w,h],"drawn":true}
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/api.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_system.h"

namespace {

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
  return text;
}

// "Name" or "Name/Child/Grandchild": the first active object of that name, then the path below it.
engine::GameObject* ObjectAt(std::string_view path) {
  size_t slash = path.find('/');
  engine::GameObject* root = engine::FindObject(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  engine::Transform* below = root->transform().Find(path.substr(slash + 1));
  return below ? &below->gameObject() : nullptr;
}

std::string Answer(std::string_view question) {
  if (!engine::Runtime::HasCurrent()) return R"({"error":"the game is not running"})";
  engine::Runtime& rt = engine::Runtime::Current();
  if (question == "scene") {
    int index = rt.scenes.activeBuildIndex();
    const auto& list = rt.scenes.sceneList();
    std::string scene = index >= 0 && index < static_cast<int>(list.size()) ? list[index] : "";
    return R"({"scene":")" + scene + R"(","frame":)" + std::to_string(rt.time.frameCount) + "}";
  }
  if (question.starts_with("object ")) {
    engine::GameObject* object = ObjectAt(question.substr(7));
    if (!object) return R"({"found":false})";
    engine::Vec3 at = object->transform().position();
    std::string answer = R"({"found":true,"world":[)" + Number(at.x) + "," + Number(at.y) + "]";
    if (auto rect = engine::GameUI().ScreenRectOf(*object)) {
      answer += R"(,"screen":[)" + Number(rect->x) + "," + Number(rect->y) + "," + Number(rect->w) + "," +
                Number(rect->h) + "]";
      // Drawn: its own picture is switched on (hidden on-screen controls keep their place but draw nothing).
      bool drawn = object->activeInHierarchy();
      for (const auto& c : object->components())
        if (dynamic_cast<const engine::UIGraphic*>(c.get()) && !c->isActiveAndEnabled()) drawn = false;
      answer += std::string(R"(,"drawn":)") + (drawn ? "true" : "false");
    }
    return answer + "}";
  }
  return R"({"error":"asked what it cannot answer"})";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* pokko_probe(const char* question) {
  static std::string answer;
  answer = Answer(question ? question : "");
  return answer.c_str();
}

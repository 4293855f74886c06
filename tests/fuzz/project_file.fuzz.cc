// libFuzzer target: any bytes as the project file end in a scene list and layers that a launch opens, or a
// content error.
#include "engine/content/content_error.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("project.json", data, size);
  engine::Runtime rt(content.root());
  try {
    rt.LoadProject();
    game::AddPlaySystems(rt);
    rt.scenes.LoadSceneNow(rt.scenes.sceneList().front());
    rt.Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

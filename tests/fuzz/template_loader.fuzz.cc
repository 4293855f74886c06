// libFuzzer target: any bytes as a template (prefab) file end in a template whose copy builds and runs a frame,
// or a content error.
#include "engine/content/content_error.h"
#include "engine/core/api.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("prefabs/FuzzThing.json", data, size);
  auto rt = content.Runtime();
  try {
    const engine::Prototype& prototype = rt->loader.Prefab("FuzzThing");
    engine::Instantiate(engine::PrefabRef{&prototype}, engine::Vec2{1, 2});
    for (int i = 0; i < 3; ++i) rt->Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

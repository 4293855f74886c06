// libFuzzer target: any bytes as a Tiled stage end in a stage that is built and played for a few frames (its
// ground, zones and template instances in the physics), or a content error.
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/core/api.h"
#include "engine/loaders/tiled_map.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("stages/fuzz.tmj", data, size);
  auto rt = content.Runtime();
  try {
    engine::GameObject& stage = rt->objects.CreateDormant("Stage", rt->objects.loadedScene());
    stage.AddComponent<engine::TiledMap>().map = rt->assets.Get<engine::TiledMapAsset>("stages/fuzz.tmj");
    rt->objects.BringToLife({stage.id()});
    for (int i = 0; i < 3; ++i) rt->Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

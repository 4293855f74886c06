// libFuzzer target: any bytes as an animator controller end in a controller or a content error.
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/render/animator_controller.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("animators/fuzz.json", data, size);
  engine::AssetCache cache(content.root());
  try {
    engine::AnimatorController::Parse(cache, "animators/fuzz.json", cache.ReadText("animators/fuzz.json"));
  } catch (const engine::ContentError&) {
  }
  return 0;
}

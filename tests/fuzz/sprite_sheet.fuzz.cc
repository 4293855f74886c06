// libFuzzer target: any bytes as a sprite sheet's frame list end in a sheet or a content error.
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/render/sprite_sheet.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("sprites/fuzz.json", data, size);
  engine::AssetCache cache(content.root());
  try {
    cache.Get<engine::SpriteSheet>("sprites/fuzz.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}

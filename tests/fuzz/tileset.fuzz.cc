// libFuzzer target: any bytes as a Tiled tileset end in a small stage drawn and made solid with it, or a content
// error.
#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/loaders/tiled_map.h"
#include "tests/fuzz/fuzz_content.h"

namespace {

// Two rows of tiles from the fuzzed tileset, the lower one for ground.
constexpr const char* kMap = R"({"orientation":"orthogonal","infinite":false,"width":3,"height":2,"tilewidth":16,
  "tileheight":16,"tilesets":[{"firstgid":1,"source":"tilesets/fuzz.tsj"}],
  "layers":[{"type":"tilelayer","name":"Ground","width":3,"height":2,"data":[0,5,9,1,2,3]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  static bool mapWritten = (content.Write("stages/fuzz-tileset.tmj", reinterpret_cast<const uint8_t*>(kMap),
                                          std::char_traits<char>::length(kMap)),
                            true);
  (void)mapWritten;
  content.Write("stages/tilesets/fuzz.tsj", data, size);
  auto rt = content.Runtime();
  try {
    engine::GameObject& stage = rt->objects.CreateDormant("Stage", rt->objects.loadedScene());
    stage.AddComponent<engine::TiledMap>().map = rt->assets.Get<engine::TiledMapAsset>("stages/fuzz-tileset.tmj");
    rt->objects.BringToLife({stage.id()});
    rt->Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

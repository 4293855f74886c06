// libFuzzer target: any bytes given to the scene loader end in a scene or a content error, never a crash.
// Build with: CXX=clang++ cmake -B build-fuzz -DPOKKO_FUZZ=ON -DPOKKO_TESTS=OFF && cmake --build build-fuzz
// Run: build-fuzz/fuzz_scene_loader -max_total_time=60
#include <cstdint>
#include <string>

#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "game/register_all.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = (game::RegisterAll(), true);
  (void)registered;
  engine::Runtime rt("/nonexistent-content");
  rt.layers.SetNames({"Default", "Ground"});
  try {
    auto scene = rt.loader.PrepareSceneText("Fuzz", "scenes/Fuzz.json",
                                            std::string(reinterpret_cast<const char*>(data), size));
    engine::Instantiator builder(rt.objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt.objects.loadedScene(), nullptr);
    builder.ResolveReferences();
    rt.objects.BringToLife(builder.batch());
    rt.Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

// libFuzzer target: any bytes as a scene file end in a scene that builds and runs a frame, or a content error.
#include "engine/content/content_error.h"
#include "engine/content/content_loader.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("scenes/Fuzz.json", data, size);
  auto rt = content.Runtime();
  try {
    auto scene = rt->loader.PrepareScene("Fuzz", "scenes/Fuzz.json");
    engine::Instantiator builder(rt->objects);
    for (const auto& r : scene->roots) builder.Build(*r, rt->objects.loadedScene(), nullptr);
    builder.ResolveReferences();
    rt->objects.BringToLife(builder.batch());
    for (int i = 0; i < 3; ++i) rt->Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

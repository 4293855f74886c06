// libFuzzer target: any bytes as a replay file end in a replay that plays, or a replay error naming its line.
#include "engine/content/content_error.h"
#include "engine/input/input.h"
#include "tests/fuzz/fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Content& content = fuzz::Content::Get();
  content.Write("fuzz.replay", data, size);
  engine::Runtime rt;
  auto& input = rt.AddSystem(std::make_unique<engine::Input>());
  try {
    input.StartReplay(content.root() / "fuzz.replay");
    for (int i = 0; i < 40 && !input.replayDone(); ++i) rt.Frame(1.0f / 60);
  } catch (const engine::ContentError&) {
  }
  return 0;
}

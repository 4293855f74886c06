#include "engine/core/runtime.h"

#include <algorithm>


#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/core/game_object.h"
#include "engine/store/memory_store.h"

namespace engine {

namespace {
Runtime* current = nullptr;
constexpr uint64_t kEffectsStream = 0x9E3779B97F4A7C15ull;  // another stream from the same seed
}

Runtime::Runtime(std::filesystem::path contentRoot, uint64_t seed)
    : assets(std::move(contentRoot)), random(seed), effectsRandom(seed ^ kEffectsStream) {
  previous_ = current;
  current = this;
  store_ = std::make_unique<MemoryStore>();
  scenes.AddLoadedListener([this](const std::string&, int) { sceneAwaitsStep_ = true; });
}

Runtime::~Runtime() {
  // Objects go first, while the systems they use are still there.
  objects.DestroyAll();
  scheduler.Clear();
  systems_.clear();
  current = previous_;
}

Runtime& Runtime::Current() { return *current; }
bool Runtime::HasCurrent() { return current != nullptr; }

void Runtime::SetCover(const void* by, bool on) {
  if (on) covers_.insert(by);
  else covers_.erase(by);
}

void Runtime::SetStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
Store& Runtime::store() { return *store_; }

void Runtime::LoadProject() {
  const std::string file = "project.json";
  nlohmann::json doc = ParseContentJson(file, assets.ReadText(file));
  // A missing key, a non-list or a non-string entry throws; an empty list passes, which is why
  // scenes are checked separately.
  auto strings = [&](const char* key) {
    std::vector<std::string> out;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) throw ContentError(file, key, "expected a list of names");
    for (const auto& n : *it) {
      if (!n.is_string()) throw ContentError(file, key, "expected a list of names");
      out.push_back(n.get<std::string>());
    }
    return out;
  };
  std::vector<std::string> sceneList = strings("scenes");
  // The first scene is the one a launch opens.
  if (sceneList.empty()) throw ContentError(file, "scenes", "the scene list is empty");
  scenes.SetSceneList(std::move(sceneList));
  if (!layers.SetNames(strings("layers")))
    throw ContentError(file, "layers", "at most " + std::to_string(Layers::kMax) + " layers");
}

void Runtime::Frame(float realDeltaTime) {
  time.frameCount++;
  time.realDeltaTime = realDeltaTime;
  time.realTime += realDeltaTime;
  double scaled = std::min(realDeltaTime, GameTime::kMaxFrameTime) * std::max(time.timeScale, 0.0f);

  for (auto& s : systems_) s->BeginFrame();
  if (covered()) {
    time.deltaTime = 0;
    for (auto& s : systems_) s->Render();
    for (auto& s : systems_) s->EndFrame();
    return;
  }

  // New components start before their first fixed step.
  objects.RunStarts();
  fixedAccumulator_ += scaled;
  int steps = 0;
  const double step = time.fixedDeltaTime;
  // A scene that has just come in sees one physics step before its first Update, whatever the phase of the step
  // clock (grounded, overlaps and trigger contacts are then as physics sets them up): the step is taken now and
  // paid back by the next frames (the accumulator goes below zero), so physics and game time keep together.
  // While time stands still it waits for time to run.
  const bool owedStep = sceneAwaitsStep_ && time.timeScale > 0;
  sceneAwaitsStep_ = sceneAwaitsStep_ && !owedStep;
  while ((fixedAccumulator_ + 1e-7 >= step || (owedStep && steps == 0)) && steps < GameTime::kMaxFixedStepsPerFrame) {
    fixedTime_ += step;
    time.inFixedStep = true;
    time.fixedTime = static_cast<float>(fixedTime_);
    time.time = time.fixedTime;
    time.deltaTime = time.fixedDeltaTime;
    objects.ForEach([](GameObject& go) { go.transform().MarkStepStart(); });
    objects.FixedUpdateAll();
    for (auto& s : systems_) s->AfterFixedUpdate(time.fixedDeltaTime);
    objects.ForEach([](GameObject& go) { go.transform().MarkStepEnd(); });
    fixedAccumulator_ -= step;
    ++steps;
  }
  if (steps == GameTime::kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
  time.inFixedStep = false;
  time.renderBlend = static_cast<float>(std::clamp(fixedAccumulator_ / step, 0.0, 1.0));

  scaledTime_ += scaled;
  time.time = static_cast<float>(scaledTime_);
  time.deltaTime = static_cast<float>(scaled);

  objects.RunStarts();
  objects.UpdateAll();
  scheduler.RunDue();
  for (auto& s : systems_) s->Animate(time.deltaTime);
  objects.FlushDestroyed();
  scenes.ApplyPending();
  for (auto& s : systems_) s->Render();
  for (auto& s : systems_) s->EndFrame();
}

GameTime& Time() { return Runtime::Current().time; }
RandomSource& Random() { return Runtime::Current().random; }
RandomSource& EffectsRandom() { return Runtime::Current().effectsRandom; }
AppServices& App() { return Runtime::Current().app; }
Layers& GameLayers() { return Runtime::Current().layers; }
GameObject* ResolveObject(ObjectId id) { return Runtime::HasCurrent() ? Runtime::Current().objects.Get(id) : nullptr; }

}  // namespace engine

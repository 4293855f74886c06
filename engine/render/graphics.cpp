#include "engine/render/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/host.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_event_listener.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/gui.h"
#include "engine/render/particle_system.h"
#include "engine/render/png_output.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// The steady clock never goes backwards, so a change of the system's time does not upset the
// redraw schedule.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Something that moves in real time, so the picture changes while game time stands still.
bool RealTimeAnimating(const ObjectRegistry& objects) {
  // Only animators of this registry count; one belonging to another must not keep this picture
  // redrawing.
  for (const Animator* a : Animator::Live())
    if (a->useUnscaledTime && &a->gameObject().registry() == &objects && a->isActiveAndEnabled()) return true;
  return false;
}
}  // namespace

Graphics::Graphics(WindowOptions options)
    : window_(std::move(options)),
      context_(std::make_unique<RenderContext>(window_.sdlRenderer())),
      timer_(window_.headless()) {
  // A page's frames come from the browser at the display's rate: nothing to pace there.
  if (!window_.headless() && !host::FramesPacedByHost())
    pacer_ = std::make_unique<FramePacer>(window_.RefreshRate(), window_.vsyncClaimed());
}

Graphics::~Graphics() {
  // The context and the texture copies are released here, while the renderer is still there:
  // window_ is a member and goes only after this body.
  context_.reset();
  Texture::ReleaseGpuCopies(window_.sdlRenderer());
}

Graphics* Graphics::Current() { return Runtime::HasCurrent() ? Runtime::Current().GetSystem<Graphics>() : nullptr; }

void Graphics::AddEventListener(SdlEventListener& listener, bool first) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
  if (first) listeners_.insert(listeners_.begin(), &listener);
  else listeners_.push_back(&listener);
}

void Graphics::RemoveEventListener(SdlEventListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

int Graphics::AddScreenPass(int order, ScreenPass pass) {
  int id = nextPassId_++;
  // upper_bound gives the place after equal orders: a new pass of order 0 among 0, 0, 1100 becomes
  // the third.
  auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Pass& p) { return o < p.order; });
  passes_.insert(at, Pass{id, order, std::move(pass)});
  return id;
}

void Graphics::RemoveScreenPass(int id) {
  passes_.erase(std::remove_if(passes_.begin(), passes_.end(), [id](const Pass& p) { return p.id == id; }), passes_.end());
}

void Graphics::RequestScreenshot(std::filesystem::path file) { screenshotFile_ = std::move(file); }

float Graphics::RealFrameSeconds() {
  float seconds = timer_.RealFrameSeconds();
  return hidden_ ? 0 : seconds;
}

void Graphics::BeginFrame() {
  // Idling sleeps until an event or the next redraw; a page's frame must never sleep (it would hold up the
  // browser), and frames there cost nothing while nothing is drawn.
  if (!window_.headless() && !host::FramesPacedByHost()) {
    if (double wait = schedule_.IdleWait(SteadySeconds()); wait > 0) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
      // Time spent hidden is not game time; the next frame measures from here.
      if (hidden_) timer_.Restart();
    }
  }
  eventsThisFrame_ = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    eventsThisFrame_ = true;
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      App().Quit();
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) window_.ToggleFullscreen();
    // A listener may remove itself (or another) while being called.
    std::vector<SdlEventListener*> now = listeners_;
    for (SdlEventListener* l : now)
      if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end() && l->OnSdlEvent(event)) break;
  }
  hidden_ = window_.hiddenFromView();
}

void Graphics::Animate(float dt) {
  Runtime::Current().objects.ForEach([dt](GameObject& go) {
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    for (const auto& c : go.components())
      if (c->isActiveAndEnabled())
        if (auto* particles = dynamic_cast<ParticleSystem*>(c.get())) particles->Simulate(dt);
  });
}

void Graphics::DrawWorld(ObjectRegistry& objects, const CameraView& view) {
  struct Item {
    const Drawable* drawable;
    int order;
    float z;
    uint64_t made;
  };
  std::vector<Item> items;
  objects.ForEach([&](GameObject& go) {
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    for (const auto& c : go.components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* d = dynamic_cast<const Drawable*>(c.get()))
        items.push_back({d, d->sortingOrder, go.transform().position().z, d->creationOrder()});
    }
  });
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.made < b.made;
  });
  // What a later opaque band across the whole view covers is left out of everything drawn before it.
  std::vector<RowSpan> hidden(items.size());
  RowSpan covered;
  for (size_t i = items.size(); i-- > 0;) {
    hidden[i] = covered;
    if (std::optional<RowSpan> rows = items[i].drawable->OpaqueRows(*context_, view)) covered = covered.JoinedWith(*rows);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    context_->HideRows(hidden[i]);
    items[i].drawable->Draw(*context_, view);
  }
  context_->HideRows({});
  drawnLastFrame_ = static_cast<int>(items.size());
}

void Graphics::RunPasses(bool afterGui) {
  // Copied: a pass may add or remove passes.
  std::vector<Pass> now = passes_;
  for (const Pass& p : now)
    if ((p.order >= kGuiPassOrder) == afterGui) p.draw(*context_);
}

bool Graphics::WorthDrawing() {
  // The order of these tests matters: a pending screenshot forces a frame even in a capture-only
  // run or a hidden window, and the schedule is asked only for a real window.
  if (screenshotPending()) return true;
  if (drawOnlyCaptured_) return false;
  if (window_.headless()) return true;
  Runtime& rt = Runtime::Current();
  // A time scale of 0 is not enough to call the picture still, since animators on unscaled time go
  // on moving.
  bool still = rt.time.timeScale == 0 && !RealTimeAnimating(rt.objects);
  return schedule_.ShouldDraw({SteadySeconds(), hidden_, still, eventsThisFrame_});
}

void Graphics::DiscardFrame() {
  // The overlay pass still runs: OnGUI code keeps state of its own (a fade's alpha moves in it).
  gui::BeginPass();
  // No DrawCommands follows, so what the GUI code collects here is not drawn.
  Runtime::Current().objects.GuiAll();
}

void Graphics::Render() {
  if (!WorthDrawing()) return DiscardFrame();
  ++framesDrawn_;
  Runtime& rt = Runtime::Current();
  SDL_Renderer* renderer = window_.sdlRenderer();
  context_->SetOutputScale(window_.OutputScale());
  context_->ResetCounts();

  // The camera's sky under everything, black bars around the game where the window's shape differs; a window
  // larger than the game gets one picture at the game's size, scaled once.
  Camera* camera = Camera::Main();
  Color sky = camera ? camera->backgroundColor : Color::Black();
  context_->BeginFrame(context_->outputScale() > 1, sky);

  DrawWorld(rt.objects, camera ? camera->View() : CameraView{});
  RunPasses(false);
  gui::BeginPass();
  rt.objects.GuiAll();
  gui::DrawCommands(*context_);
  context_->ShowPicture();
  RunPasses(true);

  if (screenshotPending()) TakeScreenshot();
  if (pacer_) pacer_->WaitForFrameTime();
  SDL_RenderPresent(renderer);
  context_->EndFrame();
}

void Graphics::TakeScreenshot() {
  std::filesystem::path file = std::move(screenshotFile_);
  screenshotFile_.clear();
  screenshotError_.clear();
  SDL_Renderer* renderer = window_.sdlRenderer();
  // Read the whole output, letterbox bars included: the logical size would limit reading to its viewport.
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  int w = 0, h = 0;
  window_.OutputSize(w, h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    screenshotError_ = SDL_GetError();
  } else if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
    screenshotError_ = SDL_GetError();
  } else {
    screenshotError_ = SavePng(shot, file);
  }
  SDL_FreeSurface(shot);
  SDL_RenderSetLogicalSize(renderer, RenderContext::kWidth, RenderContext::kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
  if (!screenshotError_.empty()) Log("screenshot " + file.string() + " failed: " + screenshotError_);
}

}  // namespace engine

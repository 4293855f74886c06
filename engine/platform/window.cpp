#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/log.h"

namespace engine {

namespace {
std::runtime_error SdlFailure(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

int SoftwareDriverIndex() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software") return i;
  }
  return -1;
}

// The renderer `choice` asks for on `window`, or null with SDL's error.
SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const RendererChoice& choice, bool vsync) {
  SDL_Renderer* renderer = nullptr;
  if (choice.kind == RendererChoice::Kind::Software) {
    // Into the window's own surface, shown by the windowing system's blit (SDL would otherwise show that surface
    // through an OpenGL texture). SDL_FRAMEBUFFER_ACCELERATION in the environment still has the last word.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // By index: SDL_RENDER_DRIVER would otherwise win over the software flag.
    renderer = SDL_CreateRenderer(window, SoftwareDriverIndex(), SDL_RENDERER_SOFTWARE);
  } else {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  }
  // The software renderer, chosen here or named by SDL_RENDER_DRIVER, would imitate vsync with millisecond sleeps
  // in every present, 16 ms apart at 60 Hz; the frame pacer keeps the display's time more evenly.
  SDL_RendererInfo info;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software")
    SDL_RenderSetVSync(renderer, 0);
  return renderer;
}
}  // namespace

Window::Window(WindowOptions options) : options_(std::move(options)) {
  if (options_.headless) {
    // A driver already named in the environment (offscreen, x11 under Xvfb) wins; the dummy one needs nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  if (options_.width <= 0 || options_.height <= 0) {
    options_.width = options_.headless ? kLogicalWidth : 2 * kLogicalWidth;
    options_.height = options_.headless ? kLogicalHeight : 2 * kLogicalHeight;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlFailure("SDL video");
  // Pixel art: nearest filtering for every texture made from now on.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");

  Uint32 flags = options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw SdlFailure("SDL window");
  }
  const RendererChoice choice = options_.renderer.value_or(RendererChoice{});
  std::string why = choice.reason;
  if (options_.headless && !options_.renderer) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    renderer_ = CreateChosenRenderer(window_, choice, options_.vsync && !options_.headless);
    if (!renderer_ && !options_.headless && choice.kind == RendererChoice::Kind::Gpu) {
      why = "no accelerated renderer (" + std::string(SDL_GetError()) + ")";
      renderer_ = CreateChosenRenderer(window_, {RendererChoice::Kind::Software, why}, false);
    }
  }
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw SdlFailure("SDL renderer");
  }
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!options_.headless) {
    SDL_SetWindowMinimumSize(window_, kLogicalWidth / 2, kLogicalHeight / 2);
    Log("Renderer: " + rendererName() + (vsyncClaimed() ? " (vsync)" : "") + (why.empty() ? "" : ": " + why));
  }
}

std::string Window::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::ToggleFullscreen() {
  if (options_.headless) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::vsyncClaimed() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

double Window::RefreshRate() const {
  SDL_DisplayMode mode;
  return SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
}

bool Window::hiddenFromView() const {
  // A headless window is created hidden, so it is left out here; otherwise such a run would count
  // as out of view all the time.
  return !options_.headless && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

void Window::OutputSize(int& width, int& height) const {
  // Falling back to the logical size makes OutputScale come out as 1.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    width = kLogicalWidth;
    height = kLogicalHeight;
  }
}

float Window::OutputScale() const {
  int w = 0, h = 0;
  OutputSize(w, h);
  // Letterboxing fits the picture to the tighter side: 1920x1200 gives 3 across and 3.33 down, so
  // the scale is 3.
  float sx = static_cast<float>(w) / kLogicalWidth, sy = static_cast<float>(h) / kLogicalHeight;
  return sx < sy ? sx : sy;
}

}  // namespace engine

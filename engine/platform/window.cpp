/*
 * Brings up SDL video, a window and its renderer in that order, and takes them down in reverse.
 * Headless and visible runs share this path and differ in driver, flags and default size. Drawing
 * is in 640x360 logical pixels, which SDL scales to the real output; the size queries at the end
 * report that scaling.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {
std::runtime_error SdlFailure(const char* what) { return std::runtime_error(std::string(what) + ": " + SDL_GetError()); }
}  // namespace

Window::Window(WindowOptions options) : options_(std::move(options)) {
  if (options_.headless) {
    // A driver already named in the environment (offscreen, x11 under Xvfb) wins; the dummy one needs nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  // One missing dimension replaces both: 800x0 in a visible run becomes 1280x720, not 800 wide.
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
  Uint32 rendererFlags = options_.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (!options_.headless && options_.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  // Without an accelerated renderer a visible run still draws, through the software one and
  // without asking for vsync.
  if (!renderer_ && !options_.headless) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // The destructor does not run when a constructor throws, so the window and the subsystem are
  // released here.
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw SdlFailure("SDL renderer");
  }
  SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (!options_.headless) SDL_SetWindowMinimumSize(window_, kLogicalWidth / 2, kLogicalHeight / 2);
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

/*
 * Keeps at most one debug window in a file-level pointer and draws it with Dear ImGui over the
 * finished picture. The constructor hooks the window into Graphics as an event listener and a late
 * screen pass, and the destructor unhooks it. Events go through OnSdlEvent to ImGui, then to
 * TakesPointer, which decides whether the game beneath still gets them. Draw builds the ImGui
 * frame, runs the open panels and stores the window's rectangle in area_. The next presses are
 * tested against that rectangle, so hit testing follows the last frame drawn.
 */
#include "engine/render/debug_window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "engine/core/runtime.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {
std::unique_ptr<DebugWindow> current;
}

// Unformatted, so a percent sign in a panel's text is printed as it is and not read as a format.
void DebugPanel::Text(const std::string& text) { ImGui::TextUnformatted(text.c_str()); }
bool DebugPanel::Button(const std::string& label) { return ImGui::Button(label.c_str()); }
bool DebugPanel::SliderFloat(const std::string& label, float& value, float min, float max) {
  return ImGui::SliderFloat(label.c_str(), &value, min, max);
}
bool DebugPanel::InputInt(const std::string& label, int& value) { return ImGui::InputInt(label.c_str(), &value); }
bool DebugPanel::Checkbox(const std::string& label, bool& value) { return ImGui::Checkbox(label.c_str(), &value); }
void DebugPanel::Separator() { ImGui::Separator(); }

DebugWindow& DebugWindow::Open(Graphics& graphics) {
  // A second call returns the window already there and ignores its argument. The constructor is
  // private, which is why std::make_unique cannot be used here.
  if (!current) current.reset(new DebugWindow(graphics));
  return *current;
}

void DebugWindow::Close() { current.reset(); }

DebugWindow* DebugWindow::Current() { return current.get(); }

void DebugWindow::AddPanel(std::string title, Panel draw) {
  if (current) current->panels_.emplace_back(std::move(title), std::move(draw));
}

bool DebugWindow::HasPanel(const std::string& title) const {
  for (const auto& panel : panels_)
    if (panel.first == title) return true;
  return false;
}

DebugWindow::DebugWindow(Graphics& graphics) : graphics_(graphics) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(graphics.window().sdlWindow());
  ImGui_ImplSDLRenderer_Init(graphics.window().sdlRenderer());
  graphics.AddEventListener(*this, /*first=*/true);  // before the game's input, so it can keep presses from it
  // Order 1100 runs after Graphics has shown the game's picture, so the window lies over the world
  // and the OnGUI overlay. The lambda holds this, so the pass must be removed before the window
  // dies.
  passId_ = graphics.AddScreenPass(Graphics::kGuiPassOrder + 100, [this](RenderContext&) { Draw(); });
}

DebugWindow::~DebugWindow() {
  // Unhooks first, which needs the graphics still alive, so no pass or event reaches ImGui once it
  // is gone. The two backends then shut down before the context they live in.
  graphics_.RemoveScreenPass(passId_);
  graphics_.RemoveEventListener(*this);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugWindow::OnSdlEvent(const SDL_Event& event) {
  // Key repeats are skipped, or holding F12 would flip the window on and off. The key press itself
  // is not taken, so later listeners hear it too.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) shown_ = !shown_;
  if (!shown_) {
    // Presses held when the window is hidden are forgotten, so their later motion and release go
    // to the game.
    held_.clear();
    return false;
  }
  ImGui_ImplSDL2_ProcessEvent(&event);
  return TakesPointer(event);
}

// Mouse events come in the game's logical pixels (the renderer scales them), fingers as fractions of them. The
// game takes only the left button, so only its presses are held here.
bool DebugWindow::TakesPointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // A finger's copy is the finger's; the other buttons never reach the game.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      // erase returns how many entries it removed, so a release is taken exactly when its press
      // was, wherever the pointer is by then.
      if (event.type == SDL_MOUSEBUTTONUP) return held_.erase(kMouse) > 0;
      if (!area_.Contains(static_cast<float>(event.button.x), static_cast<float>(event.button.y))) return false;
      held_.insert(kMouse);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Motion without a held press passes on, so the game still sees the mouse hover over the
      // window.
      return event.motion.which != SDL_TOUCH_MOUSEID && held_.count(kMouse) > 0;
    case SDL_FINGERDOWN: {
      // On a 640 x 360 logical screen a finger at (0.25, 0.5) lands on (160, 180), the units area_
      // is kept in.
      const float x = event.tfinger.x * Window::kLogicalWidth, y = event.tfinger.y * Window::kLogicalHeight;
      if (!area_.Contains(x, y)) return false;
      held_.insert(static_cast<long>(event.tfinger.fingerId));
      return true;
    }
    case SDL_FINGERMOTION:
      return held_.count(static_cast<long>(event.tfinger.fingerId)) > 0;
    case SDL_FINGERUP:
      return held_.erase(static_cast<long>(event.tfinger.fingerId)) > 0;
    default:
      return false;
  }
}

void DebugWindow::Draw() {
  if (!shown_) return;
  SDL_Renderer* renderer = graphics_.window().sdlRenderer();
  // ImGui draws in window pixels, not in the game's letterboxed logical screen.
  int logicalW = 0, logicalH = 0;
  // The logical size is remembered here and put back after ImGui has drawn; otherwise the game's
  // next drawing would lose its scaling.
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  SDL_RenderSetLogicalSize(renderer, 0, 0);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  Runtime& rt = Runtime::Current();
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::Begin("Debug (F12)");
  // Must be read between Begin and End, while this window is ImGui's current one.
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  const GameTime& t = rt.time;
  ImGui::Text("frame %ld   %.2f ms   game time %.2f s", t.frameCount, t.realDeltaTime * 1000.0f, t.time);
  ImGui::Text("scene %s (%d)   objects %zu", rt.scenes.activeName().c_str(), rt.scenes.activeBuildIndex(),
              rt.objects.liveCount());
  ImGui::SliderFloat("time scale", &rt.time.timeScale, 0.0f, 2.0f);
  DebugPanel panel;
  // A panel's function runs only while its header is open, so game code cannot count on it being
  // called each frame.
  for (auto& [title, draw] : panels_)
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) draw(panel);
  ImGui::End();

  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
  // The window's place in the pixels pointer events arrive in.
  float left = 0, top = 0, right = 0, bottom = 0;
  // Has to follow the restored logical size, since SDL converts with the current setting. In a
  // 1280 x 720 window over a 640 x 360 screen, the corner (10, 10) becomes (5, 5).
  SDL_RenderWindowToLogical(renderer, static_cast<int>(at.x), static_cast<int>(at.y), &left, &top);
  SDL_RenderWindowToLogical(renderer, static_cast<int>(at.x + size.x), static_cast<int>(at.y + size.y), &right,
                            &bottom);
  area_ = {left, top, right - left, bottom - top};
}

}  // namespace engine

#pragma once
// The developer's debug window (Dear ImGui), allowed by --debug and shown with F12. It shows the frame's timing,
// the scene and the object count, lets the time scale be changed, and draws the panels that game code adds.
// While it is shown, a press that begins over it is its own to the end (a slider dragged out of it included): the
// game beneath takes no pointer input from it.
// Game code never touches ImGui: panels are written with the small widget set of DebugPanel.
//   auto& debug = engine::DebugWindow::Open(graphics);           // the app, when --debug is given
//   engine::DebugWindow::AddPanel("Progress", [](engine::DebugPanel& p) {
//     p.Text("coins: " + std::to_string(coins));
//     if (p.Button("Add 100 coins")) coins += 100;
//   });
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/sdl_event_listener.h"
#include "engine/render/rect.h"

namespace engine {

class Graphics;

// The widgets a panel may use; each returns true when the player changed the value or pressed the button.
class DebugPanel {
 public:
  void Text(const std::string& text);
  bool Button(const std::string& label);
  bool SliderFloat(const std::string& label, float& value, float min, float max);
  bool InputInt(const std::string& label, int& value);
  bool Checkbox(const std::string& label, bool& value);
  void Separator();
};

class DebugWindow : public SdlEventListener {
 public:
  using Panel = std::function<void(DebugPanel&)>;

  // Creates the window for this run (once) and hooks it into the graphics' events and drawing.
  static DebugWindow& Open(Graphics& graphics);
  // The window of this run, or null when --debug was not given.
  static DebugWindow* Current();
  // Closes the window of this run (before the graphics go).
  static void Close();
  // Adds a panel to the window of this run; does nothing without one.
  static void AddPanel(std::string title, Panel draw);

  ~DebugWindow() override;
  bool shown() const { return shown_; }
  bool HasPanel(const std::string& title) const;
  void SetShown(bool on) { shown_ = on; }

  // Takes the pointer events of presses that began over the window.
  bool OnSdlEvent(const SDL_Event& event) override;

 private:
  explicit DebugWindow(Graphics& graphics);
  void Draw();
  bool TakesPointer(const SDL_Event& event);

  static constexpr long kMouse = -1;  // in held_, beside the fingers' ids

  Graphics& graphics_;
  int passId_ = 0;
  bool shown_ = false;
  std::vector<std::pair<std::string, Panel>> panels_;
  Rect area_;               // where the window was drawn last, in the game's logical pixels (as pointer events)
  std::set<long> held_;     // the mouse (kMouse) and the fingers whose press began over the window

};

}  // namespace engine

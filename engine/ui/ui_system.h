#pragma once
// The UI: lays out every canvas, hands pointer presses to buttons and on-screen controls, moves the keyboard and
// gamepad selection between buttons, and draws it all over the world (a screen pass of Graphics).
//
//   auto& ui = rt.AddSystem(std::make_unique<engine::UISystem>());   // after Graphics and Input
//   engine::GameUI().ScreenRectOf(object)                            // where an element is on the screen
//
// Each frame, in BeginFrame (after Input has taken the frame's events):
// - pointers: a press goes to the topmost element under it that takes presses (an image, a button, a control)
//   and from there to the nearest UIButton or OnScreenButton at or above it; a button clicks when the pointer is
//   released over the button it was pressed on; on-screen controls are held while a pointer is on them.
// - on-screen controls read their bound keys and gamepad controls.
// - while no on-screen control is shown (menus, pause and game over screens), the virtual buttons NavUp, NavDown,
//   NavLeft, NavRight (arrows, d-pad, left stick) move the selection to the nearest interactable button that way
//   (the first press selects the first button), and Submit (Enter, Space, pad A) clicks the selected one. The
//   selected button is framed and highlighted while keys or a pad are in use, not while a pointer is.
// - focus: while a UIModal is shown, only the buttons inside the topmost one take part (ui_modal.h), and one of
//   them is always chosen, so Enter works whatever came before: a button pressed with a pointer becomes the
//   choice; when the chosen button goes (hidden, disabled) the modal's last choice, its `firstSelected` or its
//   first button takes over; and a screen that comes back on top after a dialog over it has closed gets back the
//   button it had. Outside modals a pointer press elsewhere lets go of the choice (the HUD in play).
// Drawing order is hierarchy order under each canvas; canvases by sorting order.
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/system.h"
#include "engine/render/rect.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class GameObject;
class Input;
struct InputEvent;
class RenderContext;
class UIButton;
class OnScreenButton;
class Canvas;
class UIModal;

class UISystem : public System {
 public:
  static constexpr int kScreenPassOrder = 0;

  UISystem() = default;

  // The screen the UI lays out for, in logical pixels. By default the renderer's logical screen (640x360);
  // tests and tools may set any shape.
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  Vec2 screenSize() const;
  CanvasFit fit() const { return CanvasFit::ForScreen(screenSize()); }

  // The element's rectangle on the screen (logical pixels, y down), laid out now; nothing when it is not shown
  // under a canvas.
  std::optional<Rect> ScreenRectOf(const GameObject& element);

  UIButton* selected() const;
  void Select(UIButton* button);

  void BeginFrame() override;
  // Draws every canvas (Graphics calls this as a screen pass).
  void Draw(RenderContext& ctx);

 private:
  // One laid-out element. The component pointers are what the element had at layout; the object is looked up
  // by id again before they are used after game code may have run.
  struct Node {
    ObjectId id;
    Rect screen;
    int parent = -1;  // index of the parent node
    bool takesPresses = false;
    UIButton* button = nullptr;
    OnScreenButton* control = nullptr;
    UIModal* modal = nullptr;
    bool isHandler() const { return button || control; }
  };
  struct Track {             // one pointer that is down
    ObjectId pressed;        // the button it went down on
    ObjectId control;        // the on-screen control it holds
  };

  std::vector<Node> LayOut();
  void LayOutTree(GameObject& go, const Rect& parentLocal, const UIMapping& parentMap, int parent,
                  const CanvasFit& fit, std::vector<Node>& out);
  int HandlerAt(const std::vector<Node>& nodes, Vec2 point) const;
  void HandlePointer(const std::vector<Node>& nodes, const InputEvent& e);
  void Navigate(const std::vector<Node>& nodes, Input& input);
  // The button of the modal at node `modal` to choose when nothing valid is chosen: its last choice, its
  // firstSelected or its first button, among `ids` (the buttons that can be chosen now); -1 when it has none.
  int FallbackChoice(const std::vector<Node>& nodes, int modal, const std::vector<ObjectId>& ids) const;
  // The index of the topmost shown UIModal, or -1; whether node `i` lies inside node `ancestor`.
  static int TopModal(const std::vector<Node>& nodes);
  static bool Inside(const std::vector<Node>& nodes, int i, int ancestor);
  void AttachToGraphics();
  GameObject* Live(ObjectId id) const;
  UIButton* ButtonOf(ObjectId id) const;
  OnScreenButton* ControlOf(ObjectId id) const;
  UIButton* ButtonOf(const Node& n) const;
  OnScreenButton* ControlOf(const Node& n) const;

  std::optional<Vec2> screenSize_;
  std::map<int, Track> tracks_;
  ObjectId selected_;
  ObjectId topModal_;                  // the topmost UIModal seen last frame
  std::unordered_map<ObjectId, ObjectId> lastChoice_;  // each shown modal's last valid choice, kept while it is shown
  bool focusShown_ = true;             // keys or a pad are in use (not a pointer): the choice is framed
  bool attached_ = false;
};

// The running game's UI; added to the current runtime on first use when the app has not added one (so call it
// from components and tests, not from another system's frame hooks).
UISystem& GameUI();

}  // namespace engine

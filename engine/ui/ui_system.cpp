#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_button.h"
#include "engine/render/graphics.h"
#include "engine/render/render_context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_navigation.h"
#include "engine/ui/ui_progress_bar.h"

namespace engine {

namespace {

// Returns the first match in component order that is active and enabled, or null; disabled
// components of the type are passed over.
template <typename C>
C* LiveComponent(const GameObject& go) {
  for (const auto& c : go.components())
    if (auto* typed = dynamic_cast<C*>(c.get()); typed && typed->isActiveAndEnabled()) return typed;
  return nullptr;
}

// A nested canvas is already reached through the tree of the outer one, so starting from it as
// well would list its elements twice.
bool UnderAnotherCanvas(const Canvas& canvas) {
  for (Transform* t = canvas.transform().parent(); t; t = t->parent())
    if (LiveComponent<Canvas>(t->gameObject())) return true;
  return false;
}

}  // namespace

// --- layout -----------------------------------------------------------------------------------------------

Vec2 UISystem::screenSize() const {
  // A size that was set wins over the renderer's, and the reference size serves when there is no
  // renderer.
  if (screenSize_) return *screenSize_;
  if (Graphics* g = Graphics::Current())
    return {static_cast<float>(g->context().width()), static_cast<float>(g->context().height())};
  return {CanvasFit::kReferenceWidth, CanvasFit::kReferenceHeight};
}

std::vector<UISystem::Node> UISystem::LayOut() {
  std::vector<Node> nodes;
  if (!Runtime::HasCurrent()) return nodes;
  ObjectRegistry& registry = Runtime::Current().objects;
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::Live())
    if (&c->gameObject().registry() == &registry && c->isActiveAndEnabled() && !UnderAnotherCanvas(*c))
      canvases.push_back(c);
  // The stable sort keeps canvases with equal `sortingOrder` in the order `Canvas::Live` gave
  // them.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  CanvasFit f = fit();
  Rect whole{0, 0, f.canvasSize.x, f.canvasSize.y};
  for (Canvas* c : canvases) LayOutTree(c->gameObject(), whole, UIMapping{}, -1, f, nodes);
  return nodes;
}

void UISystem::LayOutTree(GameObject& go, const Rect& parentLocal, const UIMapping& parentMap, int parent,
                          const CanvasFit& f, std::vector<Node>& out) {
  // Returning here leaves out the whole subtree, so hidden elements are neither drawn nor hit.
  if (!go.activeInHierarchy() || go.isDestroyed()) return;
  // One look at the object's components.
  Node node;
  node.id = go.id();
  node.parent = parent;
  const RectTransform* rect = nullptr;
  UIProgressBar* bar = nullptr;
  Vec2 native;
  for (const auto& c : go.components()) {
    Component* p = c.get();
    // A RectTransform is used before the enabled check; the other components count only while
    // active and enabled.
    if (auto* r = dynamic_cast<RectTransform*>(p)) {
      rect = r;
      continue;
    }
    if (!p->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<UIGraphic*>(p)) {
      if (g->raycastTarget) node.takesPresses = true;
      // With several graphics on one object, the last one that reports a size decides.
      if (Vec2 n = g->NativeSize(); n.x > 0 && n.y > 0) native = n;
    } else if (auto* b = dynamic_cast<UIButton*>(p)) {
      node.button = b;
    } else if (auto* o = dynamic_cast<OnScreenButton*>(p)) {
      node.control = o;
    } else if (auto* pb = dynamic_cast<UIProgressBar*>(p)) {
      bar = pb;
    } else if (auto* m = dynamic_cast<UIModal*>(p)) {
      node.modal = m;
    }
  }
  // A button or control takes presses even without a graphic, or with one whose `raycastTarget` is
  // off.
  if (node.isHandler()) node.takesPresses = true;

  Rect local = parentLocal;
  UIMapping map = parentMap;
  // The canvas itself covers the whole canvas; every element below is placed in its parent.
  if (parent >= 0) {
    UIAnchors a;
    if (rect) {
      a = rect->Anchors();
    } else {
      // Without a RectTransform the element fills its parent, shifted by its local position, so a
      // plain grouping object passes the parent's area on.
      a.anchorMin = {0, 0};
      a.anchorMax = {1, 1};
      a.size = {0, 0};
      a.position = go.transform().localPosition().xy();
    }
    // One axis is enough to test, since `native` is stored only when both are positive.
    if (native.x > 0) a.size = native;
    local = PlaceInParent(parentLocal, a);
    Vec3 s = go.transform().localScale();
    // The scale goes into the map and not into `local`: children are placed in the unscaled
    // rectangle, and nested scales multiply on the way to the screen.
    if (s.x != 1 || s.y != 1)
      map = parentMap.ScaledAbout({local.x + a.pivot.x * local.w, local.y + a.pivot.y * local.h}, {s.x, s.y});
  }
  node.screen = f.ToScreen(map.Apply(local));
  // Taken before the push, this is the node's own index, which the children store as their parent.
  int index = static_cast<int>(out.size());
  out.push_back(node);

  // The fill must be set before the children are laid out, so that a fill below the bar shows the
  // value in this same pass.
  if (bar) bar->ApplyFill();
  for (ObjectId child : go.transform().children())
    if (GameObject* c = go.registry().Get(child)) LayOutTree(*c, local, map, index, f, out);
}

std::optional<Rect> UISystem::ScreenRectOf(const GameObject& element) {
  // Each call lays out every canvas again, so the answer is current but not cheap to ask for in a
  // loop.
  for (const Node& n : LayOut())
    if (n.id == element.id()) return n.screen;
  return std::nullopt;
}

// --- lookups ----------------------------------------------------------------------------------------------

GameObject* UISystem::Live(ObjectId id) const {
  if (!Runtime::HasCurrent()) return nullptr;
  GameObject* go = Runtime::Current().objects.Get(id);
  return go && go->activeInHierarchy() && !go->isDestroyed() ? go : nullptr;
}

UIButton* UISystem::ButtonOf(ObjectId id) const {
  GameObject* go = Live(id);
  return go ? LiveComponent<UIButton>(*go) : nullptr;
}

OnScreenButton* UISystem::ControlOf(ObjectId id) const {
  GameObject* go = Live(id);
  return go ? LiveComponent<OnScreenButton>(*go) : nullptr;
}

UIButton* UISystem::ButtonOf(const Node& n) const {
  // The object is looked up by id before the stored pointer is followed, since a click earlier in
  // the frame may have destroyed it.
  return n.button && Live(n.id) && n.button->isActiveAndEnabled() ? n.button : nullptr;
}

OnScreenButton* UISystem::ControlOf(const Node& n) const {
  return n.control && Live(n.id) && n.control->isActiveAndEnabled() ? n.control : nullptr;
}

UIButton* UISystem::selected() const { return ButtonOf(selected_); }

// Keeping the id lets `selected` return null once the button is gone, hidden or disabled.
void UISystem::Select(UIButton* button) { selected_ = button ? button->objectId() : ObjectId{}; }

// --- the frame --------------------------------------------------------------------------------------------

void UISystem::AttachToGraphics() {
  // `BeginFrame` calls this every frame, so the pass is added once, as soon as Graphics exists.
  if (attached_) return;
  Graphics* g = Graphics::Current();
  if (!g) return;
  // Graphics and the UI live and die with the runtime, so the pass is never taken back.
  g->AddScreenPass(kScreenPassOrder, [this](RenderContext& ctx) { Draw(ctx); });
  attached_ = true;
}

int UISystem::HandlerAt(const std::vector<Node>& nodes, Vec2 p) const {
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    if (!nodes[i].takesPresses || !nodes[i].screen.Contains(p.x, p.y)) continue;
    // The topmost element under the pointer takes the press; it goes to the nearest handler at or above it.
    for (int j = i; j >= 0; j = nodes[j].parent)
      if (nodes[j].isHandler()) return j;
    // An element with no handler above it swallows the press; the search does not go on to what
    // lies beneath.
    return -1;
  }
  return -1;
}

void UISystem::HandlePointer(const std::vector<Node>& nodes, const InputEvent& e) {
  int hit = HandlerAt(nodes, e.position);
  ObjectId hitId = hit >= 0 ? nodes[hit].id : ObjectId{};
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      // A button pressed becomes the choice, so Enter goes on from it; a press beside the buttons of a modal
      // keeps the choice (Navigate keeps one there anyway), outside modals it lets go.
      const int modal = TopModal(nodes);
      if (ButtonOf(hitId)) {
        selected_ = hitId;
        // Kept now: the click may hide the button (and its screen's other buttons) before Navigate sees it.
        if (modal >= 0 && Inside(nodes, hit, modal)) lastChoice_[nodes[modal].id] = hitId;
      } else if (modal < 0) {
        selected_ = {};
      }
      // A pointer that never reported going up lets go of what it held first.
      if (auto old = tracks_.find(e.pointer); old != tracks_.end()) {
        ObjectId held = old->second.control;
        tracks_.erase(old);
        if (OnScreenButton* control = ControlOf(held)) control->PointerLeave(e.pointer);
      }
      Track t;
      if (OnScreenButton* control = ControlOf(hitId)) {
        t.control = hitId;
        tracks_[e.pointer] = t;
        control->PointerEnter(e.pointer);
      } else {
        if (ButtonOf(hitId)) t.pressed = hitId;
        tracks_[e.pointer] = t;
      }
      return;
    }
    case InputEvent::Kind::PointerMove: {
      auto it = tracks_.find(e.pointer);
      if (it == tracks_.end() || ButtonOf(it->second.pressed)) return;
      // A finger sliding over the controls takes its hold along.
      ObjectId now = ControlOf(hitId) ? hitId : ObjectId{};
      ObjectId before = it->second.control;
      if (now == before) return;
      it->second.control = now;
      if (OnScreenButton* old = ControlOf(before)) old->PointerLeave(e.pointer);
      if (OnScreenButton* control = ControlOf(now)) control->PointerEnter(e.pointer);
      return;
    }
    case InputEvent::Kind::PointerUp: {
      auto it = tracks_.find(e.pointer);
      if (it == tracks_.end()) return;
      Track t = it->second;
      tracks_.erase(it);
      if (OnScreenButton* control = ControlOf(t.control)) control->PointerLeave(e.pointer);
      if (UIButton* button = ButtonOf(t.pressed); button && hitId == t.pressed) button->Click();
      return;
    }
    default:
      return;
  }
}

int UISystem::TopModal(const std::vector<Node>& nodes) {
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
    if (nodes[i].modal) return i;
  return -1;
}

bool UISystem::Inside(const std::vector<Node>& nodes, int i, int ancestor) {
  for (; i >= 0; i = nodes[i].parent)
    if (i == ancestor) return true;
  return false;
}

int UISystem::FallbackChoice(const std::vector<Node>& nodes, int modal, const std::vector<ObjectId>& ids) const {
  auto indexOf = [&ids](ObjectId id) {
    for (int i = 0; i < static_cast<int>(ids.size()); ++i)
      if (id && ids[i] == id) return i;
    return -1;
  };
  if (auto last = lastChoice_.find(nodes[modal].id); last != lastChoice_.end())
    if (int i = indexOf(last->second); i >= 0) return i;
  if (GameObject* first = nodes[modal].modal->firstSelected.Get())
    if (int i = indexOf(first->id()); i >= 0) return i;
  return ids.empty() ? -1 : 0;  // ids are in hierarchy order: the modal's first button
}

void UISystem::Navigate(const std::vector<Node>& nodes, Input& input) {
  const int modal = TopModal(nodes);
  const ObjectId modalId = modal >= 0 ? nodes[modal].id : ObjectId{};
  // A modal that is no longer shown forgets its choice: shown again, it starts from its first button.
  std::erase_if(lastChoice_, [&nodes](const auto& entry) {
    return std::none_of(nodes.begin(), nodes.end(), [&](const Node& n) { return n.modal && n.id == entry.first; });
  });
  if (modalId != topModal_) {
    // A screen or dialog has just come up, or come back on top: it takes the choice it had, or its first one.
    topModal_ = modalId;
    if (modal >= 0) selected_ = {};
  }
  std::vector<ObjectId> ids;
  std::vector<Rect> rects;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i)
    if (UIButton* b = ButtonOf(nodes[i]); b && b->interactable && (modal < 0 || Inside(nodes, i, modal))) {
      ids.push_back(nodes[i].id);
      rects.push_back(nodes[i].screen);
    }
  int current = -1;
  for (int i = 0; i < static_cast<int>(ids.size()); ++i)
    if (ids[i] == selected_) current = i;
  // Inside a modal a button is always chosen while there is one to choose.
  if (modal >= 0 && current < 0) current = FallbackChoice(nodes, modal, ids);
  static const struct {
    const char* button;
    Vec2 direction;
  } kMoves[] = {{"NavUp", {0, -1}}, {"NavDown", {0, 1}}, {"NavLeft", {-1, 0}}, {"NavRight", {1, 0}}};
  for (const auto& move : kMoves) {
    if (!input.GetButtonDown(move.button) || ids.empty()) continue;
    if (current < 0) {
      current = 0;
      continue;
    }
    if (int next = NearestInDirection(rects[current], move.direction, rects, current); next >= 0) current = next;
  }
  selected_ = current >= 0 ? ids[current] : ObjectId{};
  if (modal >= 0 && current >= 0) lastChoice_[modalId] = selected_;
  if (input.GetButtonDown("Submit"))
    if (UIButton* b = ButtonOf(selected_)) b->Click();
}

void UISystem::BeginFrame() {
  AttachToGraphics();
  // Not GameInput(): adding a system while the runtime walks its systems would pull the list from under it.
  Input* found = Runtime::HasCurrent() ? Runtime::Current().GetSystem<Input>() : nullptr;
  if (!found) return;
  // Under a platform screen no press reaches the game, and one begun before it came up does not finish later.
  if (Runtime::Current().covered()) {
    tracks_.clear();
    return;
  }
  Input& input = *found;
  input.EnsureFrameTaken();
  std::vector<Node> nodes = LayOut();

  for (const InputEvent& e : input.frameEvents())
    if (e.isPointer()) HandlePointer(nodes, e);

  bool controlsShown = false;
  for (const Node& n : nodes)
    if (OnScreenButton* control = ControlOf(n)) {
      controlsShown = true;
      input.NoteOnScreenControl(control->gameObject().name());
      control->ReadBindings(input);
    }

  // Keys move the selection only where no on-screen control claims them.
  if (controlsShown) selected_ = {};
  else Navigate(nodes, input);
  focusShown_ = input.lastDevice() != Input::Device::Pointer;

  // Pressed looks follow the pointers that hold a button down.
  for (const Node& n : nodes)
    if (UIButton* b = ButtonOf(n)) {
      b->selectedLook = focusShown_ && n.id == selected_;
      b->pressedLook = false;
    }
  for (const auto& p : input.pointers()) {
    auto it = tracks_.find(p.id);
    if (it == tracks_.end() || !p.down) continue;
    UIButton* b = ButtonOf(it->second.pressed);
    int hit = HandlerAt(nodes, p.position);
    if (b && hit >= 0 && nodes[hit].id == it->second.pressed) b->pressedLook = true;
  }
}

// --- drawing ----------------------------------------------------------------------------------------------

void UISystem::Draw(RenderContext& ctx) {
  CanvasFit f = fit();
  std::vector<Node> nodes = LayOut();
  const Node* selectedNode = nullptr;
  for (const Node& n : nodes) {
    // Drawing runs no game code, so the layout's components are still the object's.
    GameObject* go = Live(n.id);
    if (!go) continue;
    Color tint = Color::White();
    if (n.button) tint = n.button->Tint();
    if (n.control) tint = Multiply(tint, n.control->Tint());
    for (const auto& c : go->components())
      if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->isActiveAndEnabled())
        g->DrawUI(ctx, UIDrawArgs{n.screen, tint, f.scale});
    if (n.id == selected_) selectedNode = &n;
  }
  // A frame around the selected button, so keyboard and gamepad players see where they are.
  if (UIButton* b = selectedNode && focusShown_ ? ButtonOf(selectedNode->id) : nullptr) {
    Rect r = selectedNode->screen;
    float w = std::max(1.0f, 2 * f.scale);
    Color c = b->selectedColor;
    ctx.FillRect({r.x - w, r.y - w, r.w + 2 * w, w}, c);
    ctx.FillRect({r.x - w, r.Bottom(), r.w + 2 * w, w}, c);
    ctx.FillRect({r.x - w, r.y, w, r.h}, c);
    ctx.FillRect({r.Right(), r.y, w, r.h}, c);
  }
}

UISystem& GameUI() {
  Runtime& rt = Runtime::Current();
  // The system is created only when the runtime has none, so repeated calls return the same one.
  if (UISystem* ui = rt.GetSystem<UISystem>()) return *ui;
  return rt.AddSystem(std::make_unique<UISystem>());
}

}  // namespace engine

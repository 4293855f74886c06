#include "game/pickups/tut_sign.h"

#include "engine/content/content_error.h"
#include "engine/content/type_info.h"
#include "engine/core/api.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/pickups/sign_lessons.h"
#include "game/state/tags.h"

namespace game {

namespace {
const std::string kKeys = "Keys", kTouch = "Touch", kPad = "Pad";

// Shows the child of `parent` named `name` and removes its siblings: a sign teaches one thing all stage long.
void KeepOnly(engine::GameObject* parent, const std::string& name) {
  if (!parent) return;
  for (engine::ObjectId id : parent->transform().children()) {
    engine::GameObject* child = parent->registry().Get(id);
    if (!child) continue;
    if (child->name() == name) child->SetActive(true);
    else engine::Destroy(child);
  }
}

// The picture for the device pressed last; before any press, a finger on a touch screen, else the keyboard.
const std::string& DeviceShown() {
  const engine::Input& input = engine::GameInput();
  switch (input.lastDevice()) {
    case engine::Input::Device::Pointer: return kTouch;
    case engine::Input::Device::Gamepad: return kPad;
    case engine::Input::Device::Keyboard: return kKeys;
    case engine::Input::Device::None: break;
  }
  return input.hasTouchScreen() ? kTouch : kKeys;
}
}  // namespace

void TutSign::Describe(engine::TypeBuilder<TutSign>& t) {
  t.Field("bubble", &TutSign::bubble)
      .Field("contents", &TutSign::contents)
      .Field("readTime", &TutSign::readTime)
      .Field("teaches", &TutSign::teaches)
      .Field("lessons", &TutSign::lessons)
      .Field("controls", &TutSign::controls)
      .Field("twice", &TutSign::twice);
}

void TutSign::OnFieldsLoaded() {
  if (!lessons::Find(teaches))
    throw engine::ContentError("", "TutSign > teaches", "'" + teaches + "' is not one of " + lessons::Names());
}

void TutSign::Start() {
  const lessons::Lesson* lesson = lessons::Find(teaches);
  if (!lesson) return;  // checked when loaded
  KeepOnly(lessons.Get(), std::string(lesson->name));
  KeepOnly(controls.Get(), *lesson->control);
  if (engine::GameObject* c = controls.Get())
    if (engine::Transform* t = c->transform().Find(*lesson->control)) control = &t->gameObject();
  if (engine::GameObject* mark = twice.Get()) mark->SetActive(lesson->twice);
  ShowDevice();
}

// While the bubble is up it follows the player's hands: a pad picked up mid-stage shows the pad's button.
void TutSign::Update() {
  const engine::GameObject* c = contents.Get();
  if (c && c->activeSelf() && DeviceShown() != device) ShowDevice();
}

void TutSign::ShowDevice() {
  device = DeviceShown();
  engine::GameObject* shown = control.Get();
  if (!shown) return;
  for (engine::ObjectId id : shown->transform().children())
    if (engine::GameObject* picture = shown->registry().Get(id)) picture->SetActive(picture->name() == device);
}

void TutSign::OnTriggerEnter(const engine::Collision& other) {
  if (!other.CompareTag(tags::kPlayer)) return;
  const engine::GameObject* b = bubble.Get();
  if (!b || !b->activeSelf()) shownAt = engine::Time().time;  // a bubble still up keeps its time
  ++visits;
  ShowDevice();
  if (engine::GameObject* bb = bubble.Get()) bb->SetActive(true);
  if (engine::GameObject* c = contents.Get()) c->SetActive(true);
}

void TutSign::OnTriggerExit(const engine::Collision& other) {
  // Any collider of the hero leaving hides the bubble, even while another is still inside.
  if (!other.CompareTag(tags::kPlayer)) return;
  // With readTime 2.5, leaving after 1 s gives a wait of 1.5 s; leaving after 3 s gives -0.5 and
  // hides at once.
  const float left = readTime - (engine::Time().time - shownAt);
  if (left <= 0) Hide();
  else engine::StartRoutine(*this, HideAfter(left, visits));
}

engine::Routine TutSign::HideAfter(float wait, int visit) {
  co_await engine::Wait(wait);
  if (visit == visits) Hide();
}

void TutSign::Hide() {
  if (engine::GameObject* c = contents.Get()) c->SetActive(false);
  if (engine::GameObject* b = bubble.Get()) b->SetActive(false);
}

}  // namespace game

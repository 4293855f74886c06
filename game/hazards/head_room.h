#pragma once
// Head room over a hero who stands on something that rises (a lift, a stomper climbing back to where it hangs):
// whether lifting him by `rise` would push his head into the ground above him. What rises waits instead of
// crushing him, until he steps off or the way up is clear.
namespace engine {
class GameObject;
}

namespace game {

inline constexpr float kRiderHeight = 1.45f;  // the hero's height with a little room above his head

// A line from the middle of the hero (his position is his feet) up to the top of his head after the lift, against
// the ground layer.
bool HeadRoomTooShort(const engine::GameObject& hero, float rise);

}  // namespace game

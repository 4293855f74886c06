#pragma once
// Particles in world space: emitted from the object's position, then on their own (moving the object later does
// not drag them). Square particles unless a sprite is set. Random values come from engine::Random(), so runs with
// the same seed look the same. Simulated by Graphics in the animation phase, in scaled game time.
//   auto* trail = go.GetComponent<engine::ParticleSystem>(); trail->Play(); ... trail->Stop();
// Content: {"type": "ParticleSystem", "burstCount": 12, "emissionRate": 0, "lifetime": 0.5,
//           "startSpeedMin": 1, "startSpeedMax": 3, "direction": 90, "spread": 360, "gravity": [0, -9.8],
//           "startColor": [1, 0.8, 0.2, 1], "endColor": [1, 0.2, 0, 0], "startSize": 0.25, "endSize": 0.05}
// A negative x scale on the object mirrors `direction`.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {

template <typename T>
class TypeBuilder;
struct Sprite;

class ParticleSystem : public Drawable {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& t);

  bool playOnAwake = false;
  float duration = 0;         // seconds of emission after Play; 0: until Stop
  float emissionRate = 10;    // particles per second while emitting
  int burstCount = 0;         // particles at once on Play
  float lifetime = 1;         // seconds
  float startSpeedMin = 1, startSpeedMax = 2;  // units per second
  float direction = 90;       // degrees, 0 right, 90 up
  float spread = 360;         // degrees, centred on direction
  float shapeRadius = 0;      // particles start inside this circle around the object
  Vec2 gravity;               // units per second squared
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.125f, endSize = 0.125f;  // world units
  const Sprite* sprite = nullptr;
  int maxParticles = 200;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
  };

  void Play();
  void Stop();   // stops emitting; living particles fade out
  void Clear();  // removes every particle at once
  bool isPlaying() const { return emitting_; }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `dt` seconds of game time: emits, moves, ages.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Draw(RenderContext& ctx, const CameraView& view) const override;

 private:
  void Emit(int count);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0;     // seconds since Play
  float emitCarry_ = 0;    // fractional particles owed
};

}  // namespace engine

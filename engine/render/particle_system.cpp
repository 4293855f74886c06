/*
 * Emits, moves and draws particles that keep their own world position and velocity once born. Play
 * starts emission with a burst; each Simulate step then ages and moves the living particles before
 * adding newly due ones through Emit, so a new one does not move until the next step. Draw only
 * reads the list, working out colour and size from age. Emission and living particles are separate
 * state: Stop ends the first, Clear empties the second, and OnDisable does both.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/core/transform.h"
#include "engine/platform/random.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"

namespace engine {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
      .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
      .Field("direction", &ParticleSystem::direction)
      .Field("spread", &ParticleSystem::spread)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("sprite", &ParticleSystem::sprite)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("sortingOrder", &ParticleSystem::sortingOrder)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
  // Play while already emitting does nothing, so the burst is not repeated; Stop first to restart.
  if (emitting_) return;
  emitting_ = true;
  emitTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  const Transform& t = transform();
  Vec2 from = t.position().xy();
  // Mirrored left to right: a direction of 30 becomes 150, while 90 stays straight up.
  float aim = t.lossyScale().x < 0 ? 180 - direction : direction;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    RandomSource& random = EffectsRandom();
    Particle p;
    p.position = shapeRadius > 0 ? from + random.InsideUnitCircle() * shapeRadius : from;
    float angle = (aim + (spread > 0 ? random.Range(-spread / 2, spread / 2) : 0)) * kDegToRad;
    float speed = startSpeedMax > startSpeedMin ? random.Range(startSpeedMin, startSpeedMax) : startSpeedMin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    // Kept above zero because Draw divides age by lifetime.
    p.lifetime = lifetime > 0 ? lifetime : 0.0001f;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  size_t kept = 0;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // Survivors move down in order; kept never passes the particle being read, so nothing unread
    // is overwritten.
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!emitting_) return;
  float span = dt;
  if (duration > 0 && emitTime_ + dt >= duration) {
    // The last step emits only for the time left: with duration 1, emitTime_ 0.75 and dt 0.5, span
    // is 0.25.
    span = duration - emitTime_;
    emitting_ = false;
  }
  emitTime_ += dt;
  emitCarry_ += emissionRate * (span > 0 ? span : 0);
  // Whole particles are emitted and the fraction is carried: at rate 10 and dt 0.25, 2.5 are owed,
  // so 2 now and 3 next step. Those Emit turns away at maxParticles are not owed again.
  int due = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleSystem::Draw(RenderContext& ctx, const CameraView& view) const {
  const float k = view.PixelsPerUnit();
  const Rect screen{0, 0, static_cast<float>(ctx.width()), static_cast<float>(ctx.height())};
  for (const Particle& p : particles_) {
    float f = Clamp(p.age / p.lifetime, 0, 1);
    Color c{Lerp(startColor.r, endColor.r, f), Lerp(startColor.g, endColor.g, f), Lerp(startColor.b, endColor.b, f),
            Lerp(startColor.a, endColor.a, f)};
    float size = Lerp(startSize, endSize, f) * k;
    if (size <= 0 || c.a <= 0) continue;
    Vec2 at = view.WorldToPixel(p.position);
    if (sprite) {
      Vec2 art = sprite->SizeInUnits() * k;
      // The particle's size sets the width and the art's shape the height: art of 2 by 1 units at
      // size 16 draws 16 by 8.
      float aspect = art.x > 0 ? art.y / art.x : 1;
      Rect dst{at.x - size / 2, at.y - size * aspect / 2, size, size * aspect};
      if (dst.Overlaps(screen)) ctx.DrawSprite(*sprite, dst, c);
    } else {
      Rect dst{std::round(at.x - size / 2), std::round(at.y - size / 2), std::max(1.0f, std::round(size)),
               std::max(1.0f, std::round(size))};
      if (dst.Overlaps(screen)) ctx.FillRect(dst, c);
    }
  }
}

}  // namespace engine

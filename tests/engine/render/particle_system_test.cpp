// Particles: bursts, steady emission, lifetimes, world space, gravity, scaled time, and the same picture from the
// same seed.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

using engine::ParticleSystem;

// Tests of a particle system driven mostly without drawing. AddParticles makes a silent system
// inside a runtime, the test sets its fields and calls Play, and Advance then steps the simulation
// by hand so that counts, positions and velocities can be compared with worked values. Bursts
// appear in Play itself, so the fields must be set before it. The last test lets whole frames move
// the system instead, to cover time scale and the drawn pixels.
ParticleSystem& AddParticles(engine::Runtime& rt) {
  auto& ps = rt.objects.Create("sparks").AddComponent<ParticleSystem>();
  ps.emissionRate = 0;
  ps.lifetime = 1;
  return ps;
}

// Takes whole steps until the time is covered: 1.01 s at 0.02 makes 51 steps, or 1.02 s, and 0 s
// makes none. The 1e-4 margin keeps float error in t from adding a step.
void Advance(ParticleSystem& ps, float seconds, float step = 0.02f) {
  for (float t = 0; t < seconds - 1e-4f; t += step) ps.Simulate(step);
}

TEST(ParticleSystemTest, EmissionAndLifetime) {
  struct Case {
    const char* name;
    int burst;
    float rate, duration, lifetime;
    float runFor;
    size_t alive;
    bool playing;
  };
  // Expected counts follow from rate and time: 10 a second for a duration of 0.5 s gives 5, and 10
  // a second with a lifetime of 0.5 s settles at 5. A duration of 0 sets no end, so the system
  // goes on playing.
  const Case cases[] = {
      {"burst on play", 12, 0, 0, 1, 0, 12, true},
      {"burst lives out its lifetime", 12, 0, 0, 1, 1.01f, 0, true},
      {"rate per second", 0, 10, 0, 5, 1, 10, true},
      {"emission ends after the duration", 0, 10, 0.5f, 5, 1, 5, false},
      {"old ones die while new ones come", 0, 10, 0, 0.5f, 2, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Runtime rt;
    auto& ps = AddParticles(rt);
    ps.burstCount = c.burst;
    ps.emissionRate = c.rate;
    ps.duration = c.duration;
    ps.lifetime = c.lifetime;
    ps.Play();
    Advance(ps, c.runFor);
    // One particle of slack, since an emission or a death may fall on either side of a step. The
    // sizes are cast because they are unsigned.
    EXPECT_NEAR(static_cast<double>(ps.particles().size()), static_cast<double>(c.alive), 1.0);
    EXPECT_EQ(ps.isPlaying(), c.playing);
  }
}

TEST(ParticleSystemTest, StopEndsEmissionAndParticlesLiveOn) {
  engine::Runtime rt;
  auto& ps = AddParticles(rt);
  ps.emissionRate = 50;
  ps.Play();
  Advance(ps, 0.2f);
  size_t before = ps.particles().size();
  ps.Stop();
  // The oldest particle is now about 0.4 s old with a lifetime of 1, so none has died and an equal
  // count means none was added.
  Advance(ps, 0.2f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particles().size(), before);
  EXPECT_TRUE(ps.IsAlive());
  ps.gameObject().SetActive(false);  // switching off clears
  EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, WorldSpaceWithGravity) {
  engine::Runtime rt;
  auto& ps = AddParticles(rt);
  ps.transform().SetPosition(engine::Vec3{2, 3, 0});
  ps.burstCount = 1;
  // Equal limits and zero spread take chance out of the velocity, which starts as exactly 2 along
  // x.
  ps.startSpeedMin = ps.startSpeedMax = 2;
  ps.direction = 0;
  ps.spread = 0;
  ps.gravity = {0, -10};
  ps.lifetime = 5;
  ps.Play();
  ps.transform().SetPosition(engine::Vec3{50, 50, 0});  // the particle stays where it was emitted
  // After 1 s the fall is 10 / 2 = 5. Stepping can miss that by about 10 * 0.01 / 2 = 0.05, within
  // the 0.1 allowed below; the default step of 0.02 would use up the whole tolerance.
  Advance(ps, 1, 0.01f);
  const auto& p = ps.particles().at(0);
  EXPECT_NEAR(p.position.x, 2 + 2, 1e-3f);
  EXPECT_NEAR(p.velocity.y, -10, 1e-3f);
  EXPECT_NEAR(p.position.y, 3 - 5, 0.1f);
}

TEST(ParticleSystemTest, MirroredObjectMirrorsTheDirection) {
  engine::Runtime rt;
  auto& ps = AddParticles(rt);
  ps.transform().SetLocalScale(engine::Vec3{-1, 1, 1});
  ps.burstCount = 1;
  ps.direction = 0;
  ps.spread = 0;
  ps.Play();
  // No Advance is needed, as the burst already has its velocity when Play returns.
  EXPECT_LT(ps.particles().at(0).velocity.x, 0);
}

TEST(ParticleSystemTest, SameSeedSameParticles) {
  auto positions = [](uint64_t seed) {
    engine::Runtime rt({}, seed);
    auto& ps = AddParticles(rt);
    ps.burstCount = 5;
    ps.shapeRadius = 1;
    ps.Play();
    Advance(ps, 0.3f);
    std::vector<float> out;
    // Flattened to x, y pairs, so comparing two vectors checks the number of particles as well as
    // their exact places.
    for (const auto& p : ps.particles()) out.insert(out.end(), {p.position.x, p.position.y});
    return out;
  };
  EXPECT_EQ(positions(7), positions(7));
  EXPECT_NE(positions(7), positions(8));
}

TEST(ParticleSystemTest, ParticlesLeaveTheGamesRandomNumbersAsTheyWere) {
  engine::Runtime rt({}, 7);
  // A twin of the runtime's generator with the same seed; if particles drew from the shared one,
  // the two sequences would part.
  engine::RandomSource untouched(7);
  auto& ps = AddParticles(rt);
  ps.burstCount = 20;
  ps.shapeRadius = 1;
  ps.Play();
  Advance(ps, 0.3f);
  // With no particles, the comparison below would pass without proving anything.
  ASSERT_FALSE(ps.particles().empty());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::Random().Range(0, 1 << 30), untouched.Range(0, 1 << 30));
}

class ParticleDrawingTest : public RenderScene {};

TEST_F(ParticleDrawingTest, MovesInScaledTimeAndDraws) {
  auto& ps = AddParticles(rt);
  ps.burstCount = 1;
  ps.startSpeedMin = ps.startSpeedMax = 0;
  ps.startSize = ps.endSize = 1;
  // The same colour at both ends, and likewise size, keeps the centre pixel pure red at any age.
  ps.startColor = ps.endColor = {1, 0, 0, 1};
  ps.lifetime = 0.5f;
  ps.Play();
  rt.time.timeScale = 0;
  // 60 frames are a full second, twice the lifetime, so only the zero time scale keeps the
  // particle alive.
  for (int i = 0; i < 60; ++i) rt.Frame(1.0f / 60);
  EXPECT_EQ(Shoot().At(320, 180), kRed);  // frozen time: the particle is still there
  rt.time.timeScale = 1;
  // 40 frames are about 0.67 s of scaled time, past the 0.5 s lifetime.
  for (int i = 0; i < 40; ++i) rt.Frame(1.0f / 60);
  EXPECT_EQ(Shoot().At(320, 180), kSky);
}

}  // namespace
}  // namespace render_test

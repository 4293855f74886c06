/*
 * Computes a note's loudness from time alone, with no state between calls, so samples may be asked
 * for in any order.
 */
#include "audio_common/envelope.h"

#include <algorithm>

namespace audio {

namespace {

// Falls from 1 to 0 as x goes from 0 to 1, passing 0.125 halfway, and stays at the ends outside
// that range.
double CubicFall(double x) {
  const double r = 1.0 - std::clamp(x, 0.0, 1.0);
  return r * r * r;
}

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 0.0)),
      decay_(std::max(decay, 0.0)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 0.0)) {}

// The strict comparisons skip a stage of zero length, so it is never divided by.
double Envelope::Held(double t) const {
  if (t < 0.0) return 0.0;
  if (t < attack_) return t / attack_;
  const double sinceAttack = t - attack_;
  if (sinceAttack < decay_) return sustain_ + (1.0 - sustain_) * CubicFall(sinceAttack / decay_);
  return sustain_;
}

double Envelope::Level(double t, double releaseTime) const {
  if (t < releaseTime) return Held(t);
  if (release_ <= 0.0) return 0.0;
  // The fade starts from the level reached at releaseTime, so a note let go during its attack does
  // not jump.
  return Held(releaseTime) * CubicFall((t - releaseTime) / release_);
}

double Envelope::ReleaseGain(double t, double releaseTime) const {
  if (t < releaseTime) return 1.0;
  if (release_ <= 0.0) return 0.0;
  return CubicFall((t - releaseTime) / release_);
}

double Envelope::EndTime(double releaseTime) const {
  // A percussive envelope (no sustain) is silent once its decay is over.
  if (sustain_ <= 0.0) return std::min(releaseTime, attack_ + decay_) + release_;
  return releaseTime + release_;
}

}  // namespace audio

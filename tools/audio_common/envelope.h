#pragma once

namespace audio {

// Attack-decay-sustain-release amplitude envelope as a pure function of time, which
// suits offline rendering: a note knows its release time before it is rendered.
// Attack rises linearly; decay and release follow a cubic curve that sounds close to
// an exponential fade but lands exactly on its target, so notes end on true silence.
class Envelope {
 public:
  Envelope(double attack, double decay, double sustain, double release);

  // Level in [0, 1] at time t after the note started, released at releaseTime.
  double Level(double t, double releaseTime) const;

  // The release fade alone: 1 until releaseTime, then falling to 0.
  double ReleaseGain(double t, double releaseTime) const;

  // When the sound has faded completely for a note released at releaseTime.
  double EndTime(double releaseTime) const;

 private:
  double Held(double t) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

}  // namespace audio

/*
 * Renders a Song into one loop of interleaved stereo samples. PlanVoices turns the row-based
 * events into voices with frame positions, RenderVoice adds them to a dry bus and two effect
 * sends, and AddEffect runs a send through its effect and mixes the result back. The buffers can
 * be longer than the loop so that late releases and effect tails have room; WrapIntoLoop then
 * folds that excess onto the start. Plans point at instruments inside the Song, so it must outlive
 * them.
 */
#include "music/song_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "audio_common/ping_pong_delay.h"
#include "audio_common/reverb.h"
#include "audio_common/signal_ops.h"
#include "music/voice.h"

namespace music {

namespace {

struct Timing {
  double framesPerRow;
  double swingFrames;

  // At 6000 frames per row and half a row of swing, row 1 starts at 9000 and row 2 at 12000. Even
  // or odd is judged by the row in the whole song, not in its pattern.
  double RowFrame(size_t row) const {
    return static_cast<double>(row) * framesPerRow + (row % 2 == 1 ? swingFrames : 0.0);
  }
};

// Turns the event list into voices: a new note (or a release) on a melodic channel
// ends the notes sounding there; drum hits ring out on their own, and a hit ends an
// earlier hit of the same drum. Anything still sounding is released at the loop end.
std::vector<VoicePlan> PlanVoices(const Song& song, const Timing& timing, double sampleRate, size_t loopFrames,
                                  int soloChannel) {
  std::vector<VoicePlan> plans;
  std::vector<std::vector<size_t>> sounding(song.channels.size());
  const double secondsPerRow = timing.framesPerRow / sampleRate;

  auto releaseAt = [&](size_t planIndex, double frame) {
    VoicePlan& plan = plans[planIndex];
    plan.releaseSeconds = std::max(0.0, (frame - static_cast<double>(plan.startFrame)) / sampleRate);
  };

  for (const NoteEvent& event : song.events) {
    if (soloChannel >= 0 && event.channel != soloChannel) continue;
    const Channel& channel = song.channels[static_cast<size_t>(event.channel)];
    const double frame = std::round(timing.RowFrame(event.row));
    std::vector<size_t>& open = sounding[static_cast<size_t>(event.channel)];
    // A melodic note that follows a sounding one (no rest between) may glide from it.
    const std::optional<int> previousNote =
        open.size() == 1 && !channel.IsKit() ? std::optional<int>(plans[open.front()].notes.front()) : std::nullopt;
    // Closing old voices comes before the new ones are added, or a note would end itself;
    // previousNote is read earlier still, since open is emptied here.
    if (!channel.IsKit() || event.release) {
      for (size_t index : open) releaseAt(index, frame);
      open.clear();
    } else {
      std::erase_if(open, [&](size_t index) {
        if (plans[index].instrument != &song.instruments[static_cast<size_t>(event.instrument)]) return false;
        releaseAt(index, frame);
        return true;
      });
    }
    if (event.release) continue;

    const Instrument& instrument = song.instruments[static_cast<size_t>(event.instrument)];
    VoicePlan plan;
    plan.instrument = &instrument;
    plan.velocity = event.velocity;
    plan.startFrame = static_cast<size_t>(frame);
    plan.releaseSeconds = static_cast<double>(loopFrames - plan.startFrame) / sampleRate;
    plan.secondsPerRow = secondsPerRow;
    // Moving from 60 to 64 gives -4: the voice starts four semitones low and slides up to its own
    // pitch.
    if (previousNote && event.notes.size() == 1) plan.glideFrom = *previousNote - event.notes.front();
    // An arpeggio takes the whole chord in one voice, and a fixed-pitch instrument would just
    // stack identical pitches. Otherwise the chord 60, 64, 67 becomes three voices.
    const bool oneVoice = instrument.arpStep > 0.0 || instrument.fixedHz || event.notes.size() <= 1;
    const std::vector<int> notes = event.notes.empty() ? std::vector<int>{60} : event.notes;
    const size_t voices = oneVoice ? 1 : notes.size();
    for (size_t v = 0; v < voices; ++v) {
      plan.notes = oneVoice ? notes : std::vector<int>{notes[v]};
      plan.seed = static_cast<unsigned>(plans.size() * 2654435761u + 12345u);
      open.push_back(plans.size());
      plans.push_back(plan);
    }
  }
  return plans;
}

void AddEffect(std::vector<float>& mix, const std::vector<float>& send, double level, auto&& effect) {
  for (size_t i = 0; i + 1 < send.size(); i += 2) {
    float left = 0.0f;
    float right = 0.0f;
    effect.Process(send[i], send[i + 1], left, right);
    mix[i] += static_cast<float>(left * level);
    mix[i + 1] += static_cast<float>(right * level);
  }
}

}  // namespace

RenderedSong RenderSong(const Song& song, double sampleRate, const RenderOptions& options) {
  const double framesPerRow = sampleRate * 60.0 / (song.bpm * song.rowsPerBeat);
  // The cap of 0.9 keeps an odd row ahead of the even row after it, so events sorted by row are
  // also in frame order.
  const Timing timing{framesPerRow, std::clamp(song.swing, 0.0, 0.9) * framesPerRow};
  // Swing only delays odd rows, so the loop length is a whole number of rows.
  const auto loopFrames = static_cast<size_t>(std::llround(static_cast<double>(song.totalRows) * framesPerRow));

  const std::vector<VoicePlan> plans = PlanVoices(song, timing, sampleRate, loopFrames, options.soloChannel);
  size_t voicesEnd = loopFrames;
  // RenderVoice writes straight into the buses, so they have to reach the end of the last voice as
  // well as the loop.
  for (const VoicePlan& plan : plans) voicesEnd = std::max(voicesEnd, plan.startFrame + VoiceLengthFrames(plan, sampleRate));

  const auto echoFrames = static_cast<size_t>(std::llround(song.echo.beats * 60.0 / song.bpm * sampleRate));
  audio::PingPongDelay echo(echoFrames, song.echo.feedback, song.echo.damping, song.echo.width);
  audio::Reverb reverb(song.reverb.room, song.reverb.damping, song.reverb.width, sampleRate);
  // The effects run side by side on separate sends, so room for the longer tail is enough.
  const double effectTail = std::max(echo.DecaySeconds(sampleRate), reverb.DecaySeconds());
  const size_t totalFrames = voicesEnd + static_cast<size_t>(effectTail * sampleRate);

  Buses buses;
  buses.dry.assign(totalFrames * 2, 0.0f);
  buses.echo.assign(totalFrames * 2, 0.0f);
  buses.reverb.assign(totalFrames * 2, 0.0f);
  for (const VoicePlan& plan : plans) RenderVoice(plan, sampleRate, buses);

  AddEffect(buses.dry, buses.echo, song.echo.level, echo);
  AddEffect(buses.dry, buses.reverb, song.reverb.level, reverb);
  audio::RemoveDc(buses.dry, 2, sampleRate);

  RenderedSong result;
  result.stereo = audio::WrapIntoLoop(buses.dry, loopFrames, 2);
  // Follows the fold, because tail sound added onto the start can raise the peak.
  if (options.peakDb) audio::NormalisePeak(result.stereo, *options.peakDb);
  result.frames = loopFrames;
  result.seconds = static_cast<double>(loopFrames) / sampleRate;
  result.tailSeconds = static_cast<double>(totalFrames - loopFrames) / sampleRate;
  return result;
}

}  // namespace music

// The music, rendered note by note and bar by bar; the loop's tail is folded back onto its
// start so the last beat rings on into the first without a click.
#include "scene/content/BackgroundMusic.h"

#include <cstddef>
#include <vector>

#include "platform/audio/Synth.h"

namespace GameSounds {

using namespace Synth;

namespace {

// Eight bars at 112 beats a minute in A minor: pad chords, a bouncing bass, a small
// pentatonic tune and a light beat.
constexpr double kBeat = 60.0 / 112.0;
constexpr double kEighth = kBeat / 2;
constexpr int kBars = 8;

std::size_t LoopLength(int rate) { return static_cast<std::size_t>(kBars * 4 * kBeat * rate); }

void AddBarTo(std::vector<float>& b, int rate, int bar) {
  struct Chord {
    int bass;
    int notes[3];
  };
  const Chord am{45, {57, 60, 64}}, f{41, {53, 57, 60}}, c{48, {55, 60, 64}}, g{43, {55, 59, 62}};
  const Chord bars[kBars] = {am, f, c, g, am, f, c, g};
  // The tune, an eighth note a step, 0 a rest; four bars, played twice.
  const int tune[32] = {69, 0, 72, 74, 76, 0, 74, 72, 69, 0, 67, 69, 72, 0, 0, 0,
                        76, 0, 79, 76, 74, 0, 72, 74, 76, 0, 74, 72, 74, 0, 0, 0};
  const int bassSteps[8] = {0, 0, 12, 0, 0, 12, 0, 7};

  const double t0 = bar * 4 * kBeat;
  const Chord& ch = bars[bar];
  for (int n : ch.notes)
    AddTone(b, rate, t0, 4 * kBeat + 0.25, {MidiToHz(static_cast<float>(n)), 0.055f, Wave::Bell, 0.12f, 0, 0.3f});
  for (int s = 0; s < 8; ++s)
    AddTone(b, rate, t0 + s * kEighth, kEighth * 0.95,
            {MidiToHz(static_cast<float>(ch.bass + bassSteps[s])), 0.2f, Wave::Triangle, 0.004f, 0.16f, 0.03f});
  for (int s = 0; s < 8; ++s) {
    const int note = tune[(bar % 4) * 8 + s];
    if (note == 0) continue;
    // The second time round, the tune climbs an octave in its last two bars.
    const int lift = (bar >= 6) ? 12 : 0;
    AddTone(b, rate, t0 + s * kEighth, kEighth * 1.8,
            {MidiToHz(static_cast<float>(note + lift)), 0.085f, Wave::SoftSquare, 0.006f, 0.18f, 0.04f});
  }
  for (int beat = 0; beat < 4; ++beat) {
    const double t = t0 + beat * kBeat;
    if (beat % 2 == 0) {
      AddSweep(b, rate, t, 0.3, 125, 44, 0.5f, 0.09f);
    } else {
      AddNoise(b, rate, t, 0.18, 0.2f, 0.001f, 0.06f, 4000, false, 61 + bar * 4 + beat);
      AddSweep(b, rate, t, 0.1, 210, 160, 0.12f, 0.035f);
    }
    AddNoise(b, rate, t + kEighth, 0.05, 0.07f, 0.0005f, 0.015f, 5000, true, 97 + bar * 4 + beat);
  }
}

}  // namespace

MusicLoopSynthesis::MusicLoopSynthesis(int rate) : rate_(rate), samples_(LoopLength(rate), 0.0f) {}

bool MusicLoopSynthesis::AddBar() {
  if (bar_ >= kBars) return false;
  AddBarTo(samples_, rate_, bar_++);
  return bar_ < kBars;
}

AudioClip MusicLoopSynthesis::Finish() {
  while (AddBar()) {
  }
  // The last notes ring on past the loop's length; that tail goes onto its start.
  FoldLoop(samples_, LoopLength(rate_));
  return Synth::Finish(std::move(samples_), rate_, 0.75f);
}

AudioClip MusicLoop(int rate) { return MusicLoopSynthesis(rate).Finish(); }

}  // namespace GameSounds

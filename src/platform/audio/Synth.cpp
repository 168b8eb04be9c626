// The game's sounds, built from tones, sweeps and noise bursts laid into sample buffers.
// Music events are rendered note by note; the loop's tail is folded back onto its start
// so the last beat rings on into the first without a click.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace Synth {
namespace {

constexpr float kTwoPi = 6.28318530717959f;

enum class Wave { Sine, Triangle, SoftSquare, Bell };

float Shape(Wave w, float phase) {  // phase in cycles, 0..1
  const float x = kTwoPi * phase;
  switch (w) {
    case Wave::Sine:
      return std::sin(x);
    case Wave::Triangle:
      return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
    case Wave::SoftSquare:
      return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5) * 0.8f;
    case Wave::Bell:
      return std::sin(x) * 0.75f + std::sin(2 * x) * 0.25f;
  }
  return 0;
}

struct Tone {
  float freq = 440;
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0;  // time constant of the exponential fall; 0 holds the level
  float release = 0.02f;
};

void Ensure(std::vector<float>& buf, std::size_t size) {
  if (buf.size() < size) buf.resize(size, 0.0f);
}

void AddTone(std::vector<float>& buf, int rate, double start, double dur, const Tone& t) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(dur * rate);
  Ensure(buf, first + count);
  float phase = 0;
  const float step = t.freq / static_cast<float>(rate);
  for (std::size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(rate);
    float env = time < t.attack ? time / t.attack : 1.0f;
    if (t.decay > 0 && time >= t.attack) env *= std::exp(-(time - t.attack) / t.decay);
    const float left = static_cast<float>(dur) - time;
    if (t.release > 0 && left < t.release) env *= std::max(0.0f, left / t.release);
    buf[first + i] += t.amp * env * Shape(t.wave, phase);
    phase += step;
    if (phase >= 1) phase -= 1;
  }
}

// A sine whose pitch glides exponentially from f0 to f1: drums and booms.
void AddSweep(std::vector<float>& buf, int rate, double start, double dur, float f0, float f1, float amp, float decay) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(dur * rate);
  Ensure(buf, first + count);
  float phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(rate);
    const float f = f0 * std::pow(f1 / f0, time / static_cast<float>(dur));
    const float env = std::min(1.0f, time / 0.002f) * std::exp(-time / decay);
    buf[first + i] += amp * env * std::sin(kTwoPi * phase);
    phase += f / static_cast<float>(rate);
    if (phase >= 1) phase -= 1;
  }
}

// Noise through a low-pass at `cutoff`; `bright` keeps only what the filter removed.
void AddNoise(std::vector<float>& buf, int rate, double start, double dur, float amp, float attack, float decay,
              float cutoff, bool bright, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(dur * rate);
  Ensure(buf, first + count);
  Noise noise(seed);
  LowPass lp(cutoff, rate);
  for (std::size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(rate);
    float env = time < attack ? time / attack : std::exp(-(time - attack) / decay);
    const float left = static_cast<float>(dur) - time;
    if (left < 0.01f) env *= std::max(0.0f, left / 0.01f);
    const float n = noise.Next();
    const float f = lp.Process(n);
    buf[first + i] += amp * env * (bright ? n - f : f);
  }
}

AudioClip Finish(std::vector<float> samples, int rate, float peak = 0.9f) {
  float m = 0;
  for (float s : samples) m = std::max(m, std::fabs(s));
  if (m > peak)
    for (float& s : samples) s *= peak / m;
  AudioClip c;
  c.sampleRate = rate;
  c.samples = std::move(samples);
  return c;
}

// Cuts the buffer to `length` samples and folds what rang on past the end back onto the
// start: played in a loop, every note's tail continues over the seam.
void FoldLoop(std::vector<float>& buf, std::size_t length) {
  Ensure(buf, length);
  for (std::size_t i = length; i < buf.size(); ++i) buf[i % length] += buf[i];
  buf.resize(length);
}

}  // namespace

LowPass::LowPass(float cutoff, int sampleRate) {
  const float rc = 1.0f / (kTwoPi * cutoff);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  a_ = dt / (rc + dt);
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

AudioClip Shot(int rate) {
  std::vector<float> b;
  AddSweep(b, rate, 0, 0.35, 170, 42, 0.8f, 0.11f);
  AddNoise(b, rate, 0, 0.2, 0.55f, 0.001f, 0.045f, 1800, false, 11);
  return Finish(std::move(b), rate, 0.8f);
}

AudioClip Hit(int rate) {
  std::vector<float> b;
  AddSweep(b, rate, 0, 0.16, 240, 90, 0.6f, 0.04f);
  AddNoise(b, rate, 0, 0.1, 0.4f, 0.001f, 0.02f, 3000, false, 23);
  return Finish(std::move(b), rate, 0.6f);
}

AudioClip CriticalHit(int rate) {
  std::vector<float> b;
  AddSweep(b, rate, 0, 0.2, 260, 80, 0.65f, 0.05f);
  AddNoise(b, rate, 0, 0.12, 0.45f, 0.001f, 0.03f, 3500, false, 29);
  AddTone(b, rate, 0.01, 0.35, {880, 0.2f, Wave::Bell, 0.002f, 0.1f, 0.05f});
  AddTone(b, rate, 0.01, 0.35, {1320, 0.12f, Wave::Sine, 0.002f, 0.08f, 0.05f});
  return Finish(std::move(b), rate, 0.7f);
}

AudioClip Purchase(int rate) {
  std::vector<float> b;
  AddTone(b, rate, 0, 0.3, {MidiToHz(88), 0.35f, Wave::Bell, 0.003f, 0.15f, 0.05f});
  AddTone(b, rate, 0.09, 0.38, {MidiToHz(95), 0.35f, Wave::Bell, 0.003f, 0.18f, 0.06f});
  return Finish(std::move(b), rate, 0.5f);
}

AudioClip Coin(int rate) {
  std::vector<float> b;
  AddTone(b, rate, 0, 0.07, {MidiToHz(83), 0.25f, Wave::SoftSquare, 0.002f, 0, 0.01f});
  AddTone(b, rate, 0.06, 0.22, {MidiToHz(88), 0.25f, Wave::SoftSquare, 0.002f, 0.08f, 0.04f});
  return Finish(std::move(b), rate, 0.45f);
}

AudioClip Click(int rate) {
  std::vector<float> b;
  AddTone(b, rate, 0, 0.04, {1200, 0.3f, Wave::Sine, 0.001f, 0.01f, 0.01f});
  AddNoise(b, rate, 0, 0.03, 0.2f, 0.0005f, 0.006f, 6000, true, 31);
  return Finish(std::move(b), rate, 0.4f);
}

AudioClip Overheat(int rate) {
  std::vector<float> b;
  AddNoise(b, rate, 0, 1.1, 0.5f, 0.04f, 0.45f, 5000, false, 41);
  AddNoise(b, rate, 0, 1.1, 0.25f, 0.04f, 0.3f, 3000, true, 43);
  for (int i = 0; i < 3; ++i)
    AddTone(b, rate, 0.12 * i, 0.12, {MidiToHz(76 - 5 * i), 0.16f, Wave::SoftSquare, 0.004f, 0, 0.02f});
  return Finish(std::move(b), rate, 0.7f);
}

AudioClip Cooling(int rate) {
  std::vector<float> b;
  AddNoise(b, rate, 0, 0.6, 0.35f, 0.05f, 0.25f, 6000, true, 47);
  AddSweep(b, rate, 0, 0.5, 500, 1400, 0.12f, 0.25f);
  return Finish(std::move(b), rate, 0.5f);
}

AudioClip NitroLoop(int rate) {
  // A steady rushing hiss with a slow flutter; one second long, its ends faded into each
  // other so the loop has no seam.
  const auto length = static_cast<std::size_t>(rate);
  const auto overlap = static_cast<std::size_t>(rate / 5);
  std::vector<float> b(length + overlap, 0.0f);
  Noise noise(53);
  LowPass lp(2400, rate), lp2(600, rate);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float n = noise.Next();
    const float flutter = 0.8f + 0.2f * std::sin(kTwoPi * 7 * t);
    b[i] = (lp.Process(n) * 0.7f + lp2.Process(n) * 0.5f) * flutter;
  }
  for (std::size_t i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    b[i] = b[i] * w + b[length + i] * (1 - w);
  }
  b.resize(length);
  return Finish(std::move(b), rate, 0.4f);
}

AudioClip LevelUp(int rate) {
  std::vector<float> b;
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(b, rate, 0.08 * i, 0.4, {MidiToHz(notes[i]), 0.25f, Wave::Triangle, 0.003f, 0.15f, 0.05f});
  return Finish(std::move(b), rate, 0.55f);
}

AudioClip MusicLoop(int rate) {
  // Eight bars at 112 beats a minute in A minor: pad chords, a bouncing bass, a small
  // pentatonic tune and a light beat.
  constexpr double kBeat = 60.0 / 112.0;
  constexpr double kEighth = kBeat / 2;
  constexpr int kBars = 8;
  const double loopSeconds = kBars * 4 * kBeat;
  const auto length = static_cast<std::size_t>(loopSeconds * rate);
  std::vector<float> b(length, 0.0f);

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

  for (int bar = 0; bar < kBars; ++bar) {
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
  FoldLoop(b, length);
  return Finish(std::move(b), rate, 0.75f);
}

}  // namespace Synth

ClipLibrary SynthesizeGameClips(int rate) {
  ClipLibrary lib;
  lib.Add("Audio/Shot", Synth::Shot(rate));
  lib.Add("Audio/Hit", Synth::Hit(rate));
  lib.Add("Audio/CriticalHit", Synth::CriticalHit(rate));
  lib.Add("Audio/Purchase", Synth::Purchase(rate));
  lib.Add("Audio/Coin", Synth::Coin(rate));
  lib.Add("Audio/Click", Synth::Click(rate));
  lib.Add("Audio/Overheat", Synth::Overheat(rate));
  lib.Add("Audio/Cooling", Synth::Cooling(rate));
  lib.Add("Audio/Nitro", Synth::NitroLoop(rate));
  lib.Add("Audio/LevelUp", Synth::LevelUp(rate));
  lib.Add("Audio/BackMusic1", Synth::MusicLoop(rate));
  // The names the panels use for the same sounds.
  lib.AddAlias("Audio/Upgrade", "Audio/Purchase");
  lib.AddAlias("Audio/Cash", "Audio/Coin");
  return lib;
}

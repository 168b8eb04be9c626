// Synth: tones, sweeps and noise bursts laid into sample buffers, and the finishing steps
// that turn a buffer into a clip or a seamless loop.
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace Synth {
namespace {

// Only ever grows, filling with silence: the Add functions mix with += and must keep the layers
// already there.
void Ensure(std::vector<float>& buf, std::size_t size) {
  if (buf.size() < size) buf.resize(size, 0.0f);
}

}  // namespace

float Shape(Wave w, float phase) {
  const float x = kTwoPi * phase;
  switch (w) {
    case Wave::Sine:
      return std::sin(x);
    case Wave::Triangle:
      // Starts at its trough: phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
      return 4.0f * std::fabs(phase - std::floor(phase + 0.5f)) - 1.0f;
    case Wave::SoftSquare:
      // The first three odd harmonics of a square wave, which leaves its edges rounded; a quarter
      // cycle in, the value is about 0.69.
      return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5) * 0.8f;
    case Wave::Bell:
      return std::sin(x) * 0.75f + std::sin(2 * x) * 0.25f;
  }
  return 0;
}

void AddTone(std::vector<float>& buf, int rate, double start, double dur, const Tone& t) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(dur * rate);
  Ensure(buf, first + count);
  float phase = 0;
  const float step = t.freq / static_cast<float>(rate);
  for (std::size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(rate);
    // With attack 0 the first test is false even at time 0, so nothing is divided by zero.
    float env = time < t.attack ? time / t.attack : 1.0f;
    if (t.decay > 0 && time >= t.attack) env *= std::exp(-(time - t.attack) / t.decay);
    const float left = static_cast<float>(dur) - time;
    // The release lies inside `dur`, not after it: a 0.5 s tone with release 0.02 starts fading at
    // 0.48 s.
    if (t.release > 0 && left < t.release) env *= std::max(0.0f, left / t.release);
    buf[first + i] += t.amp * env * Shape(t.wave, phase);
    phase += step;
    // Wrapping keeps the phase small, so float precision holds over long tones; one subtraction is
    // enough while freq stays below rate.
    if (phase >= 1) phase -= 1;
  }
}

void AddSweep(std::vector<float>& buf, int rate, double start, double dur, float f0, float f1, float amp, float decay) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(dur * rate);
  Ensure(buf, first + count);
  float phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float time = static_cast<float>(i) / static_cast<float>(rate);
    // Equal times give equal pitch ratios: from 200 to 50 Hz, the halfway point is 100 Hz. Both
    // ends must be above zero.
    const float f = f0 * std::pow(f1 / f0, time / static_cast<float>(dur));
    // The 2 ms rise avoids a click at the start; decay must be above zero.
    const float env = std::min(1.0f, time / 0.002f) * std::exp(-time / decay);
    buf[first + i] += amp * env * std::sin(kTwoPi * phase);
    phase += f / static_cast<float>(rate);
    if (phase >= 1) phase -= 1;
  }
}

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
    // The last 10 ms fade to silence, because the exponential alone may still be audible where the
    // burst is cut.
    if (left < 0.01f) env *= std::max(0.0f, left / 0.01f);
    const float n = noise.Next();
    const float f = lp.Process(n);
    buf[first + i] += amp * env * (bright ? n - f : f);
  }
}

AudioClip Finish(std::vector<float> samples, int rate, float peak) {
  float m = 0;
  for (float s : samples) m = std::max(m, std::fabs(s));
  // Quieter buffers keep their level, and silence never reaches the division by m.
  if (m > peak)
    for (float& s : samples) s *= peak / m;
  AudioClip c;
  c.sampleRate = rate;
  c.samples = std::move(samples);
  return c;
}

void FoldLoop(std::vector<float>& buf, std::size_t length) {
  Ensure(buf, length);
  // The modulo lets a tail longer than the loop wrap repeatedly: with length 4, sample 9 lands on
  // 1. Writes stay below `length`, so no tail sample is altered before it is read. A non-empty
  // buffer needs a nonzero length.
  for (std::size_t i = length; i < buf.size(); ++i) buf[i % length] += buf[i];
  buf.resize(length);
}

LowPass::LowPass(float cutoff, int sampleRate) {
  const float rc = 1.0f / (kTwoPi * cutoff);
  const float dt = 1.0f / static_cast<float>(sampleRate);
  // The share of the gap to the input closed per sample: between 0 and 1 for a positive cutoff,
  // nearer 1 as it rises.
  a_ = dt / (rc + dt);
}

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880; fractional notes work too.
float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace Synth

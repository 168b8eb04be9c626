// The game's sound effects, built from the engine's tones, sweeps and noise bursts.
#include "scene/content/SoundEffects.h"

#include <cmath>
#include <vector>

#include "platform/audio/Synth.h"

namespace GameSounds {

using namespace Synth;

// Each function starts from an empty sample buffer, layers sweeps, tones and noise into it at the
// given rate, then moves the buffer into Finish with a level for the whole clip. NitroLoop is the
// exception: it computes its samples itself and blends the buffer's tail into its head before
// finishing. No function here depends on another.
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
  // The ring that tells a critical hit from Hit: 880 and 1320 Hz stand 2:3, a pure fifth.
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
  // Starts at 0.06 s, before the first note's 0.07 s are over, so the step up from note 83 to 88
  // has no gap.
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
  // Three falling alarm notes, 76, 71 and 66, starting at 0, 0.12 and 0.24 s. The step equals the
  // note length, so they follow end to end.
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
  // A fifth of a second beyond the loop's end, kept as blending material: at 44100 samples a
  // second, 8820 extra.
  const auto overlap = static_cast<std::size_t>(rate / 5);
  std::vector<float> b(length + overlap, 0.0f);
  Noise noise(53);
  LowPass lp(2400, rate), lp2(600, rate);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float n = noise.Next();
    // Swings between 0.6 and 1.0. Seven whole cycles fit the one-second loop, so the flutter is in
    // the same phase at both ends; a fractional rate would jump at the seam.
    const float flutter = 0.8f + 0.2f * std::sin(kTwoPi * 7 * t);
    b[i] = (lp.Process(n) * 0.7f + lp2.Process(n) * 0.5f) * flutter;
  }
  // At i = 0 the head is purely b[length], the natural successor of the last kept sample; it then
  // fades to the original head. This must run before the resize drops the tail.
  for (std::size_t i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    b[i] = b[i] * w + b[length + i] * (1 - w);
  }
  b.resize(length);
  return Finish(std::move(b), rate, 0.4f);
}

AudioClip LevelUp(int rate) {
  std::vector<float> b;
  // A rising major chord, C E G C. Notes start 0.08 s apart but last 0.4 s, so they ring together.
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(b, rate, 0.08 * i, 0.4, {MidiToHz(notes[i]), 0.25f, Wave::Triangle, 0.003f, 0.15f, 0.05f});
  return Finish(std::move(b), rate, 0.55f);
}

}  // namespace GameSounds

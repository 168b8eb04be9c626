// Synth: the building blocks sounds are synthesized from: oscillator shapes, tones with
// an attack, decay and release, pitch sweeps, filtered noise bursts, and the steps that
// finish a buffer into a clip or a seamless loop. The game's own clips are written with
// these on the game side; the engine holds no sound of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Synth {

constexpr float kTwoPi = 6.28318530717959f;

enum class Wave { Sine, Triangle, SoftSquare, Bell };

// One cycle of the wave, at `phase` in cycles (0..1).
float Shape(Wave w, float phase);

struct Tone {
  float freq = 440;
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  float attack = 0.005f;
  float decay = 0;  // time constant of the exponential fall; 0 holds the level
  float release = 0.02f;
};

// Each adds into `buf` from `start` seconds for `dur` seconds at `rate` samples a second,
// growing the buffer as needed.
void AddTone(std::vector<float>& buf, int rate, double start, double dur, const Tone& t);
// A sine whose pitch glides exponentially from f0 to f1: drums and booms.
void AddSweep(std::vector<float>& buf, int rate, double start, double dur, float f0, float f1, float amp, float decay);
// Noise through a low-pass at `cutoff`; `bright` keeps only what the filter removed.
void AddNoise(std::vector<float>& buf, int rate, double start, double dur, float amp, float attack, float decay,
              float cutoff, bool bright, std::uint32_t seed);

// The clip of the samples at `rate`, scaled down to `peak` if anything is louder.
AudioClip Finish(std::vector<float> samples, int rate, float peak = 0.9f);
// Cuts the buffer to `length` samples and folds what rang on past the end back onto the
// start: played in a loop, every note's tail continues over the seam.
void FoldLoop(std::vector<float>& buf, std::size_t length);

// Deterministic white noise, so every start-up makes the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// A one-pole low-pass: `cutoff` in Hz.
class LowPass {
 public:
  LowPass(float cutoff, int sampleRate);
  float Process(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_;
  float y_ = 0;
};

float MidiToHz(float note);

}  // namespace Synth

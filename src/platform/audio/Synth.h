// Synth: the building blocks of the game's synthesized sounds: oscillators, noise,
// envelopes and a one-pole filter, and the recipes of each clip.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace Synth {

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

// The clips, each at `rate` samples per second.
AudioClip Shot(int rate);
AudioClip Hit(int rate);
AudioClip CriticalHit(int rate);
AudioClip Purchase(int rate);
AudioClip Coin(int rate);
AudioClip Click(int rate);
AudioClip Overheat(int rate);
AudioClip Cooling(int rate);
AudioClip NitroLoop(int rate);
AudioClip LevelUp(int rate);
// The background music: a loop whose end runs seamlessly into its start.
AudioClip MusicLoop(int rate);

}  // namespace Synth

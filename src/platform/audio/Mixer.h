// Mixer: plays the scene's sound sources from the clip library. The main thread tells it
// once a frame what every source wants (Update); the audio device pulls samples from it
// (Render). The caller serialises the two, for example under the device's lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"

class Scene;

// What one sound source wants this frame.
struct SourceState {
  std::uint64_t key = 0;  // stable for the source's life
  const AudioClip* clip = nullptr;
  float volume = 1;  // 0 when muted
  bool loop = false;
  bool playing = false;
  int playCount = 0;  // grows with every Play(): each one starts the clip from its beginning
};

// The states of the scene's active sound sources; `missing` collects clip names the library
// does not have (each source's name once, so the caller can log them).
void CollectSources(const Scene& scene, const ClipLibrary& clips, std::vector<SourceState>& out,
                    std::vector<std::string>* missing = nullptr);

class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  static constexpr int kMaxVoicesPerSource = 4;  // overlapping shots of one cannon

  explicit Mixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

  void Update(const std::vector<SourceState>& sources);
  // Adds nothing to, but overwrites, `frames` stereo frames (left, right interleaved).
  void Render(float* out, int frames);

  int rate() const { return rate_; }
  int activeVoices() const;
  float masterVolume = 0.8f;

 private:
  struct Voice {
    bool active = false;
    std::uint64_t key = 0;
    const AudioClip* clip = nullptr;
    double position = 0;  // in clip samples
    float gain = 0;       // now, ramping towards target
    float target = 0;
    bool loop = false;
    bool stopping = false;  // fading out, then free
    std::uint64_t started = 0;
  };
  struct Known {
    int playCount = 0;
    bool seen = false;
  };

  void Start(const SourceState& s);
  bool Sounding(std::uint64_t key) const;
  void StopVoices(std::uint64_t key, bool loopsOnly);

  int rate_;
  std::array<Voice, kMaxVoices> voices_{};
  std::map<std::uint64_t, Known> known_;
  std::uint64_t starts_ = 0;
};

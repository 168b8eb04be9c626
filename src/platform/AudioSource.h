// AudioSource: plays a sound clip by name (our synthesized sounds), once or looping, at a
// volume. The audio backend reads the playing sources; without one the game is silent.
#pragma once

#include <string>

#include "platform/Component.h"

class AudioSource : public Behaviour<AudioSource> {
 public:
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  int playCount() const { return playCount_; }

  void Awake() override;

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

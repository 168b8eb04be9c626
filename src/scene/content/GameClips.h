// GameClips: every sound and music loop of the game under the clip names the scene's
// sound sources use ("Audio/Overheat", "Audio/BackMusic1"). The front end that starts an
// audio backend synthesizes this library and hands it over; the engine plays whatever
// library it is given.
#pragma once

#include "platform/audio/AudioClip.h"
#include "scene/content/BackgroundMusic.h"

// Every clip of the game, synthesized at `sampleRate`.
ClipLibrary SynthesizeGameClips(int sampleRate = 22050);

// The same library made a step at a time, for a page that must not hold its one thread for
// long: the first step makes every short sound (the shot among them), each later one a bar
// of the music, the last one finishes the music. Clips appear in the library as they are
// made and stay where they are, so a mixer may play from it while it grows; the result is
// the same to the sample as SynthesizeGameClips.
class GameClipSynthesis {
 public:
  explicit GameClipSynthesis(int sampleRate = 22050);
  // One step; true once the library is complete.
  bool Step();
  bool done() const { return done_; }
  // Whether the short sounds are in (after the first step).
  bool effectsReady() const { return effects_; }
  const ClipLibrary& clips() const { return clips_; }
  ClipLibrary Take() { return std::move(clips_); }

 private:
  int rate_;
  ClipLibrary clips_;
  GameSounds::MusicLoopSynthesis music_;
  bool effects_ = false;
  bool done_ = false;
};

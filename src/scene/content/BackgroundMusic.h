// BackgroundMusic: the game's music, a loop whose end runs seamlessly into its start,
// synthesized at `rate` samples a second, whole or a bar at a time.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace GameSounds {

AudioClip MusicLoop(int rate);

// The same loop made bar by bar, so a page can spread the work over several short tasks;
// the bars are added in the same order, so the result is the same to the sample.
class MusicLoopSynthesis {
 public:
  explicit MusicLoopSynthesis(int rate);
  // Adds the next bar; false once every bar is in.
  bool AddBar();
  // Every bar in (any left are added first), the loop's tail folded onto its start.
  AudioClip Finish();

 private:
  int rate_;
  int bar_ = 0;
  std::vector<float> samples_;
};

}  // namespace GameSounds

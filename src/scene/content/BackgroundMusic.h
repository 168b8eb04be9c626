// BackgroundMusic: the game's music, a loop whose end runs seamlessly into its start,
// synthesized at `rate` samples a second.
#pragma once

#include "platform/audio/AudioClip.h"

namespace GameSounds {

AudioClip MusicLoop(int rate);

}  // namespace GameSounds
